// Damaged practice files at start: every data and settings file the frame
// reads at construction missing, empty, cut short or filled with random
// bytes, and a user directory longer than any path. The frame always comes
// up with its exit button, what the shell reports is French and names the
// file, the verdict on the database is the one the fault calls for, and the
// damaged file is left exactly as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "checks/BackupReminder.h"
#include "checks/ClosureReminder.h"
#include "Harness.h"
#include "ScratchDir.h"

namespace {

enum class Fault { Missing, Empty, Short, Random };

const char* Name(Fault fault)
{
    switch (fault) {
    case Fault::Missing: return "missing";
    case Fault::Empty: return "empty";
    case Fault::Short: return "short";
    case Fault::Random: return "random bytes";
    }
    return "?";
}

std::string RandomBytes(size_t nSize, unsigned nSeed)
{
    std::mt19937 generator(nSeed);
    std::string bytes(nSize, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Applies the fault and returns what the file holds afterwards (empty for a
// missing file).
std::string Damage(const std::string& path, Fault fault, size_t nShortLength, size_t nRandomLength)
{
    std::string bytes = ReadWholeFile(path);
    switch (fault) {
    case Fault::Missing:
        ::DeleteFileA(path.c_str());
        return std::string();
    case Fault::Empty: bytes.clear(); break;
    case Fault::Short: bytes.resize(std::min(nShortLength, bytes.size())); break;
    case Fault::Random: bytes = RandomBytes(nRandomLength, static_cast<unsigned>(nShortLength + nRandomLength)); break;
    }
    EXPECT_TRUE(WriteWholeFile(path, bytes)) << path;
    return bytes;
}

const Fault kAllFaults[] = { Fault::Missing, Fault::Empty, Fault::Short, Fault::Random };

// What the record functions of the file library report, whole.
std::string NotOpen(long nRecord, const char* pszFile)
{
    return "Erreur d'acc\xE8s \xE0 l'enregistrement " + std::to_string(nRecord) + " du fichier " + pszFile +
           " : le fichier n'est pas ouvert.";
}

std::string Incomplete(long nRecord, const std::string& path, unsigned nRead, unsigned nSize)
{
    return "Erreur de lecture de l'enregistrement " + std::to_string(nRecord) + " du fichier " + path +
           " : enregistrement incomplet (" + std::to_string(nRead) + " octets lus sur " + std::to_string(nSize) +
           ").";
}

const char kDiskWarning[] =
    "Vous travaillez actuellement avec le disque de sauvegarde ou bien votre disque n'est pas reconnu par le "
    "syst\xE8me.\nVeuillez prendre contact avec le service technique avant de continuer.";

using Texts = std::vector<std::string>;

std::string Listed(const Texts& texts)
{
    std::string list;
    for (const std::string& text : texts) list += "\n[" + text + "]";
    return list;
}

}  // namespace

class DataFileFaultTest : public FrameTest {
protected:
    // The frame as the start-up builds and shows it; the exit stays possible.
    void ExpectFrameUp(const std::string& strWhat)
    {
        ASSERT_NE(m_pFrame, nullptr) << strWhat;
        EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd)) << strWhat;
        EXPECT_NE(View(), nullptr) << strWhat;
        CButtonST* pExit = m_pFrame->GetFrameButton(1078);
        ASSERT_NE(pExit, nullptr) << strWhat;
        EXPECT_EQ(pExit->GetURL(), "MENU=EXIT") << strWhat;
    }

    // The texts of the boxes shown since the last look, in their order;
    // every one an information box.
    Texts BoxTexts()
    {
        Texts texts;
        for (const CMessageBoxRecorder::Box& box : m_boxes.Take()) {
            EXPECT_EQ(box.icon, CMessageBoxRecorder::ICON_INFORMATION) << box.text;
            texts.push_back(box.text);
        }
        return texts;
    }

    // The texts of the boxes captioned "Erreur" shown since the last look.
    Texts ErrorTexts()
    {
        Texts texts;
        for (const CMessageBoxRecorder::Box& box : m_boxes.Take()) {
            if (box.caption != "Erreur") continue;
            EXPECT_EQ(box.icon, CMessageBoxRecorder::ICON_INFORMATION) << box.text;
            texts.push_back(box.text);
        }
        return texts;
    }
};

TEST_F(DataFileFaultTest, DatabaseFiles)
{
    const std::string param = UserFile("param");
    const std::string parcpam = UserFile("parcpam");
    struct Case {
        const char* file;
        Fault fault;
        size_t shortLength;    // for Fault::Short
        std::string reported;  // the "Erreur" box; empty: none
        bool databaseOk;
    } cases[] = {
        // The parameter file: without its version record the database is
        // not the expected one.
        { "param", Fault::Missing, 0, NotOpen(0, "param"), false },
        { "param", Fault::Empty, 0, Incomplete(0, param, 0, 40), false },
        { "param", Fault::Short, 20, Incomplete(0, param, 20, 40), false },    // cut inside the version record
        { "param", Fault::Short, 300, Incomplete(22, param, 0, 256), true },   // version read, the codes missing
        { "param", Fault::Random, 0, "", false },                              // readable, of no known version
        // The fund-parameter file only gives the practitioner number.
        { "parcpam", Fault::Missing, 0, NotOpen(2, "parcpam"), true },
        { "parcpam", Fault::Empty, 0, Incomplete(2, parcpam, 0, 400), true },
        { "parcpam", Fault::Short, 500, Incomplete(2, parcpam, 100, 400), true },  // record 2 cut
        { "parcpam", Fault::Random, 0, "", true },
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.file) + " " + Name(c.fault);
        SCOPED_TRACE(what);
        const std::string path = UserFile(c.file);
        const std::string original = ReadWholeFile(path);
        const std::string damaged = Damage(path, c.fault, c.shortLength, 256 * 30);
        CreateFrame();
        ExpectFrameUp(what);
        const Texts expected = c.reported.empty() ? Texts() : Texts{ c.reported };
        const Texts shown = ErrorTexts();
        EXPECT_TRUE(shown == expected) << Listed(shown);
        EXPECT_EQ(m_pFrame->IsDatabaseOk(), c.databaseOk);
        TearDown();
        EXPECT_EQ(FileExists(path), c.fault != Fault::Missing);
        EXPECT_TRUE(ReadWholeFile(path) == damaged) << "the damaged file was written to";
        ASSERT_TRUE(WriteWholeFile(path, original));
    }
}

TEST_F(DataFileFaultTest, SettingsFiles)
{
    const std::string kemDisk = m_strDrive + "\\kem\\kemdisk.dat";
    // Without its user directory (the settings missing, empty or of
    // random bytes), the frame finds no parameter file, no last-use record
    // and no working disk, and has no database.
    const Texts lost = { NotOpen(0, "param"), NotOpen(30, "lastrec"), kDiskWarning };
    struct Case {
        std::string file;
        Texts missing, empty, cut, random;  // the boxes for each fault, in their order
    } cases[] = {
        // Whatever the fault, the working disk is not recognised.
        { kemDisk, { kDiskWarning }, { kDiskWarning }, { kDiskWarning }, { kDiskWarning } },
        { UserFile("fparams.ini"), {}, {}, {}, {} },
        { UserFile("menus.ini"), {}, {}, {}, {} },
        { "C:\\kprofile\\kemconfig.ini", {}, {}, {}, {} },
        { "C:\\kprofile\\KemFrame.ini", lost, lost, {}, lost },
    };
    for (const Case& c : cases) {
        for (Fault fault : kAllFaults) {
            const std::string what = c.file + " " + Name(fault);
            SCOPED_TRACE(what);
            const std::string original = ReadWholeFile(c.file);
            const size_t nHalf = original.size() / 2;
            const std::string damaged = Damage(c.file, fault, nHalf, 2048);
            CreateFrame();
            ExpectFrameUp(what);
            const Texts& expected = fault == Fault::Missing ? c.missing
                                    : fault == Fault::Empty ? c.empty
                                    : fault == Fault::Short ? c.cut
                                                            : c.random;
            Texts shown;
            for (const CMessageBoxRecorder::Box& box : m_boxes.Take()) shown.push_back(box.text);
            EXPECT_TRUE(shown == expected) << Listed(shown);
            // Settings never fail the database check by themselves: only a
            // frame sent to another user directory finds no database there.
            EXPECT_EQ(m_pFrame->IsDatabaseOk(), expected != lost);
            TearDown();
            EXPECT_TRUE(ReadWholeFile(c.file) == damaged) << "the damaged file was written to";
            ASSERT_TRUE(WriteWholeFile(c.file, original));
        }
    }
}

TEST_F(DataFileFaultTest, UserDirectoryLongerThanAnyPath)
{
    std::string userDir = m_strDrive + "\\kem\\" + std::string(300 - m_strDrive.size() - 5, 'u');
    ASSERT_EQ(userDir.size(), 300u);
    WriteIniValue("C:\\kprofile\\KemFrame.ini", "DIRECTORIES", "UserDir", userDir.c_str());
    CreateFrame();
    ExpectFrameUp("user directory of 300 characters");
    EXPECT_EQ(m_pFrame->GetUserDir(), userDir.c_str());
    // No parameter file can be reached there: reported, and no database.
    const Texts shown = ErrorTexts();
    // The system's words follow the library's.
    EXPECT_TRUE(shown == Texts{ "Impossible d'ouvrir le fichier " + userDir +
                                "\\param.\nNom de fichier trop long. (code 206)" })
        << Listed(shown);
    EXPECT_FALSE(m_pFrame->IsDatabaseOk());
}

TEST_F(DataFileFaultTest, IdentityFileForTheLettersOfAPatient)
{
    // Letters or mailing for patient 1: the e-mail address comes from the
    // identity file. A file that cannot give the record is reported and
    // nothing is handed over; a readable one, whatever it holds, is.
    const std::string identity = UserFile("identite");
    const std::string searchFile = "C:\\tmp\\recherch.inf";
    const std::string mailingFile = "C:\\kprofile\\kemrech.ini";
    // The letters key does nothing while the banner is shown.
    WriteIniValue("C:\\kprofile\\KemFrame.ini", "SESSION", "Banner", "0");
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(Name(fault));
        const std::string original = ReadWholeFile(identity);
        const std::string damaged = Damage(identity, fault, 300, 512 * 3);  // short: cut inside patient 1
        CreateFrame("IMPDOC");
        m_boxes.Take();
        m_pFrame->SetPatientNumber(1);
        ::DeleteFileA(searchFile.c_str());
        ::DeleteFileA(mailingFile.c_str());

        ::SendMessageA(m_pFrame->m_hWnd, WM_COMMAND, ID_CMD_F6, 0);
        std::vector<CMessageBoxRecorder::Box> boxes = m_boxes.Take();
        const bool bHandedOver = FileExists(searchFile) || FileExists(mailingFile);
        if (fault == Fault::Random) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(bHandedOver);
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            const std::string expected = fault == Fault::Missing ? NotOpen(1, "identite")
                                         : fault == Fault::Empty ? Incomplete(1, identity, 0, 512)
                                                                 : Incomplete(1, identity, 300, 512);
            EXPECT_EQ(boxes[0].text, expected);
            EXPECT_EQ(boxes[0].icon, CMessageBoxRecorder::ICON_INFORMATION);
            EXPECT_FALSE(bHandedOver);
        }
        TearDown();
        EXPECT_TRUE(ReadWholeFile(identity) == damaged) << "the damaged file was written to";
        ASSERT_TRUE(WriteWholeFile(identity, original));
    }
}

TEST_F(DataFileFaultTest, LastUseRecordFile)
{
    // The date guard reads and records record 30 while the frame is built;
    // the closure reminder reads record 31. A file that cannot give a
    // record is reported; one that reads as no date is given today's date
    // in record 30 (whole) and nothing else.
    const std::string lastUse = UserFile("lastrec");
    const std::string original = ReadWholeFile(lastUse);
    m_boxes.AnswerWith(IDNO);
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(Name(fault));
        // Random bytes whose two dates are no eight-digit numbers: they
        // read as no date, whatever today is.
        std::string random;
        for (unsigned seed = 1; random.empty(); ++seed) {
            random = RandomBytes(16 * 32, seed);
            for (size_t offset : { 16 * 30 + 12, 16 * 31 + 12 }) {
                int32_t date = 0;
                std::memcpy(&date, random.data() + offset, 4);
                if (std::to_string(date).size() == 8) random.clear();
            }
        }
        std::string damaged = Damage(lastUse, fault, 16 * 30 + 10, 0);  // short: cut inside record 30
        if (fault == Fault::Random) {
            ASSERT_TRUE(WriteWholeFile(lastUse, random));
            damaged = random;
        }
        CreateFrame();
        CheckAccountingClosure(m_pFrame->GetFileIO(), m_pFrame->Places(), m_pFrame->GetDateNow(2));
        const Texts shown = BoxTexts();
        TearDown();
        const std::string after = ReadWholeFile(lastUse);
        switch (fault) {
        case Fault::Missing:
            // the guard and the reminder
            EXPECT_TRUE(shown == (Texts{ NotOpen(30, "lastrec"), NotOpen(31, "lastrec") })) << Listed(shown);
            EXPECT_FALSE(FileExists(lastUse));
            break;
        case Fault::Short:
            // the guard; record 31 lies past the end
            EXPECT_TRUE(shown == Texts{ Incomplete(30, lastUse, 10, 16) }) << Listed(shown);
            EXPECT_TRUE(after == damaged);
            break;
        case Fault::Empty:
        case Fault::Random: {
            EXPECT_TRUE(shown.empty()) << Listed(shown);
            // Record 30 whole: its first 12 bytes as they were (zeros past
            // the end), then today; nothing else changed.
            ASSERT_GE(after.size(), 16u * 31);
            std::string expected = damaged;
            if (expected.size() < 16 * 31) expected.resize(16 * 31, '\0');
            int32_t today = 0;
            std::memcpy(&today, after.data() + 16 * 30 + 12, 4);
            EXPECT_EQ(std::to_string(today).size(), 8u);
            expected.replace(16 * 30 + 12, 4, after.substr(16 * 30 + 12, 4));
            EXPECT_TRUE(after == expected);
            break;
        }
        }
        ASSERT_TRUE(original.empty() ? ::DeleteFileA(lastUse.c_str()) || true : WriteWholeFile(lastUse, original));
    }
}

TEST_F(DataFileFaultTest, BackupRecordFile)
{
    // The backup reminder reads the XML record named in kemconfig.ini; one
    // that cannot be read as XML gives the reminder's own message, and the
    // record is never written.
    char szRecord[MAX_PATH] = {};
    ::GetPrivateProfileStringA("SAUVEGARDE", "FILE", "", szRecord, sizeof szRecord, "C:\\kprofile\\kemconfig.ini");
    const std::string record = szRecord;
    ASSERT_FALSE(record.empty()) << "the demo practice names no backup record";
    const std::string original = ReadWholeFile(record);
    ASSERT_FALSE(original.empty());
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(Name(fault));
        const std::string damaged = Damage(record, fault, original.size() / 2, 700);
        CreateFrame();
        m_boxes.Take();
        CheckBackupReminder(m_pFrame->Places(), m_pFrame->GetDateNow(2));
        std::vector<CMessageBoxRecorder::Box> boxes = m_boxes.Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Erreur d'ouverture du fichier de paramètres de sauvegarde.");
        TearDown();
        EXPECT_EQ(FileExists(record), fault != Fault::Missing);
        EXPECT_TRUE(ReadWholeFile(record) == damaged);
        ASSERT_TRUE(WriteWholeFile(record, original));
    }
}
