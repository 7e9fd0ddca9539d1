// Record round trips and failures of the data-file library on real files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "harness/ScratchDir.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"

namespace {

// Holds one scratch folder, one CKemFileIO, and m_file, which owns the handle OpenWith opens. The
// partly-there test closes m_file before each new OpenWith.
class KemFileTest : public ::testing::Test {
protected:
    // A file of these bytes, opened read-write as the shell opens it.
    HANDLE OpenWith(const std::string& name, const std::string& bytes)
    {
        EXPECT_TRUE(WriteWholeFile(m_dir.File(name), bytes));
        m_file.Attach(m_io.OpenAnyFile(m_dir.File(name).c_str(), true, true));
        EXPECT_TRUE(m_file.IsValid());
        // Returns the raw handle, which stays owned by m_file.
        return m_file;
    }
    std::string Bytes(const std::string& name) { return ReadWholeFile(m_dir.File(name)); }

    // The text of the CFExeption the call throws, or "(none)".
    static std::string ThrownText(const std::function<void()>& call)
    {
        // Catches the pointer, copies its text and deletes it. It returns "(none)" when nothing is
        // thrown, so any expected message then fails to match.
        try {
            call();
        } catch (CFExeption* pError) {
            std::string text = pError->GetErrorText().Str();
            pError->Delete();
            return text;
        }
        return "(none)";
    }

    CScratchDir m_dir;
    CKemFileIO m_io;
    CAutoHandle m_file;
};

// Extends head to size with fill, matching a fixed-width field on disk.
std::string Padded(const std::string& head, size_t size, char fill = '\0')
{
    std::string bytes = head;
    bytes.resize(size, fill);
    return bytes;
}

}  // namespace

TEST_F(KemFileTest, OpenAnyFileGivesTheInvalidHandleForAMissingFile)
{
    EXPECT_EQ(INVALID_HANDLE_VALUE, m_io.OpenAnyFile(m_dir.File("absent").c_str(), true, true));
    // A missing folder fails the same way as a missing file.
    EXPECT_EQ(INVALID_HANDLE_VALUE, m_io.OpenAnyFile(m_dir.File("absent\\param").c_str(), true, true));
}

TEST_F(KemFileTest, OpenAnyFileIsSharedByOtherWorkstations)
{
    ASSERT_TRUE(WriteWholeFile(m_dir.File("param"), "abcdef"));
    CAutoHandle first(m_io.OpenAnyFile(m_dir.File("param").c_str(), true, true));
    // Both opens succeed at once, so the sharing allows another handle on the same file.
    CAutoHandle second(m_io.OpenAnyFile(m_dir.File("param").c_str(), true, true));
    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    char buffer[3] = {};
    DWORD nRead = 0;
    ASSERT_TRUE(::ReadFile(first, buffer, 3, &nRead, nullptr));
    EXPECT_EQ(std::string("abc"), std::string(buffer, nRead));  // starts at position 0
}

TEST_F(KemFileTest, CreateAnyFileEmptiesAnExistingFile)
{
    ASSERT_TRUE(WriteWholeFile(m_dir.File("event.txt"), "old content"));
    CAutoHandle file(m_io.CreateAnyFile(m_dir.File("event.txt").c_str(), true));
    ASSERT_TRUE(file.IsValid());
    DWORD nWritten = 0;
    ASSERT_TRUE(::WriteFile(file, "new", 3, &nWritten, nullptr));
    // A second handle opens while the created one is still open. After the close, only "new" is
    // left, so the old content was truncated.
    CAutoHandle other(m_io.OpenAnyFile(m_dir.File("event.txt").c_str(), true, true));
    EXPECT_TRUE(other.IsValid());
    file.Close();
    EXPECT_EQ("new", Bytes("event.txt"));
}

TEST_F(KemFileTest, CreateAnyFileThrowsNamingTheFileItCannotCreate)
{
    std::string path = m_dir.File("absent\\event.txt");
    std::string text = ThrownText([&] { m_io.CreateAnyFile(path.c_str(), true); });
    // The folder is missing, so the system code is 3, path not found.
    EXPECT_NE(std::string::npos, text.find("Impossible de créer le fichier " + path)) << text;
    EXPECT_NE(std::string::npos, text.find("(code 3)")) << text;
}

TEST_F(KemFileTest, CreateNewFileLeavesAnExistingFileAsItIs)
{
    CAutoHandle created(m_io.CreateNewFile(m_dir.File("datacheck.dat").c_str(), true));
    ASSERT_TRUE(created.IsValid());
    DWORD nWritten = 0;
    ASSERT_TRUE(::WriteFile(created, "kept", 4, &nWritten, nullptr));

    // A second CreateNewFile on an existing file gives an invalid handle rather than a throw, and
    // leaves the content untouched.
    CAutoHandle second(m_io.CreateNewFile(m_dir.File("datacheck.dat").c_str(), true));
    EXPECT_FALSE(second.IsValid());
    created.Close();
    EXPECT_EQ("kept", Bytes("datacheck.dat"));

    std::string path = m_dir.File("absent\\datacheck.dat");
    // A missing folder, however, throws.
    std::string text = ThrownText([&] { m_io.CreateNewFile(path.c_str(), true); });
    EXPECT_NE(std::string::npos, text.find("Impossible de créer le fichier " + path)) << text;
}

TEST_F(KemFileTest, ParamRecordsRoundTripAtTheirOffsets)
{
    HANDLE h = OpenWith("param", "");
    tagStructSuperAdmin admin;
    // Filling with spaces sets every byte, so memcmp can compare the whole structure, padding
    // included.
    std::memset(&admin, ' ', sizeof admin);
    std::memcpy(admin.szVersion, "KEM V15.00", 10);
    m_io.SetSuperAdmin(h, 0, &admin);
    m_io.SetParam(h, 22, "ABC");
    m_io.SetParam(h, 24, "XYZ");

    std::string bytes = Bytes("param");
    // Param records are 256 bytes at number × 256, counted from 0. Writing record 24 makes the
    // file 25 × 256 = 6400 bytes. The version lies 4 bytes into record 0.
    ASSERT_EQ(25u * 256u, bytes.size());
    EXPECT_EQ("KEM V15.00", bytes.substr(4, 10));
    EXPECT_EQ(Padded("ABC", 256), bytes.substr(22 * 256, 256));

    tagStructSuperAdmin readBack;
    m_io.GetSuperAdmin(h, 0, &readBack);
    EXPECT_EQ(0, std::memcmp(&admin, &readBack, sizeof admin));
    char szText[256];
    m_io.GetParam(h, 24, szText);
    EXPECT_STREQ("XYZ", szText);
    m_io.GetParam(h, 23, szText);  // never written: the gap reads as empty
    EXPECT_STREQ("", szText);
}

TEST_F(KemFileTest, GetParamTerminatesAFullRecord)
{
    // Record 1 is 256 'P' bytes with no terminator, and only 255 come back, so the last byte gives
    // way to the terminator.
    HANDLE h = OpenWith("param", std::string(256, '\0') + std::string(256, 'P'));
    char szText[256];
    m_io.GetParam(h, 1, szText);
    EXPECT_EQ(std::string(255, 'P'), std::string(szText));
}

TEST_F(KemFileTest, ParCpamRecordsCountFromOne)
{
    // Parcpam records are 400 bytes and counted from 1: record n starts at (n − 1) × 400, so two
    // records make 800 bytes.
    HANDLE h = OpenWith("parcpam", "");
    unsigned char record[400];
    for (unsigned n = 1; n <= 2; ++n) {
        std::memset(record, static_cast<int>('0' + n), sizeof record);
        m_io.SetParCpam(h, n, record);
    }
    std::string bytes = Bytes("parcpam");
    ASSERT_EQ(800u, bytes.size());
    EXPECT_EQ(std::string(400, '1'), bytes.substr(0, 400));
    EXPECT_EQ(std::string(400, '2'), bytes.substr(400, 400));
    m_io.GetParCpam(h, 2, record);
    EXPECT_EQ(std::string(400, '2'), std::string(reinterpret_cast<char*>(record), 400));
}

TEST_F(KemFileTest, IdentiteRecordsHoldTheEmailAt403)
{
    // Identite records are 512 bytes counted from 1. Record 3 starts at 1024, with its 50-byte
    // zero-padded email 403 bytes in, and the file becomes 1536 bytes.
    HANDLE h = OpenWith("identite", "");
    tagStructIdentiteV12 record = {};
    std::strcpy(record.szEmail, "dupont@exemple.fr");
    m_io.SetIdentite(h, 3, &record);
    std::string bytes = Bytes("identite");
    ASSERT_EQ(3u * 512u, bytes.size());
    EXPECT_EQ(Padded("dupont@exemple.fr", 50), bytes.substr(2 * 512 + 403, 50));

    tagStructIdentiteV12 readBack;
    m_io.GetIdentite(h, 3, &readBack);
    EXPECT_STREQ("dupont@exemple.fr", readBack.szEmail);
}

TEST_F(KemFileTest, LastrecKeepsTheOpaqueBytesAndTheDateAt12)
{
    // Lastrec records are 16 bytes counted from 0: 12 opaque bytes, then a 4-byte date. Record 30
    // starts at 480, and the file becomes 31 × 16 = 496 bytes.
    HANDLE h = OpenWith("lastrec", "");
    tagStructLastrec record;
    std::memcpy(record.bOpaque, "0123456789AB", 12);
    record.lDate = 20240315;
    m_io.SetLastrec(h, 30, &record);  // extends the empty file
    std::string bytes = Bytes("lastrec");
    ASSERT_EQ(31u * 16u, bytes.size());
    EXPECT_EQ("0123456789AB", bytes.substr(30 * 16, 12));
    long lDate = 0;
    std::memcpy(&lDate, bytes.data() + 30 * 16 + 12, 4);
    EXPECT_EQ(20240315, lDate);

    tagStructLastrec readBack = {};
    m_io.GetLastrec(h, 30, &readBack);
    EXPECT_EQ(0, std::memcmp(&record, &readBack, sizeof record));
}

TEST_F(KemFileTest, LastrecPastTheEndReadsAsZeros)
{
    // A file of 5 records. Record 31 lies wholly past the end and reads as zeros instead of
    // throwing.
    HANDLE h = OpenWith("lastrec", std::string(16 * 5, 'x'));
    tagStructLastrec record;
    std::memset(&record, 0x55, sizeof record);
    m_io.GetLastrec(h, 31, &record);
    EXPECT_EQ(tagStructLastrec{}.lDate, record.lDate);
    EXPECT_EQ(std::string(12, '\0'), std::string(reinterpret_cast<char*>(record.bOpaque), 12));
}

// Each reader, its file and the record number it is asked for.
struct ReadCase {
    const char* pszFile;
    int nRecord;
    void (*read)(CKemFileIO&, HANDLE, int);
};

// Each entry reads one record into a local. The file name and record number are also the ones the
// expected messages must contain.
const ReadCase kReadCases[] = {
    { "lastrec", 31,
      [](CKemFileIO& io, HANDLE h, int n) { tagStructLastrec r; io.GetLastrec(h, static_cast<unsigned>(n), &r); } },
    { "param", 0, [](CKemFileIO& io, HANDLE h, int n) { tagStructSuperAdmin r; io.GetSuperAdmin(h, n, &r); } },
    { "param", 22, [](CKemFileIO& io, HANDLE h, int n) { char sz[256]; io.GetParam(h, n, sz); } },
    { "parcpam", 2,
      [](CKemFileIO& io, HANDLE h, int n) { unsigned char r[400]; io.GetParCpam(h, static_cast<unsigned>(n), r); } },
    { "identite", 7,
      [](CKemFileIO& io, HANDLE h, int n) {
          tagStructIdentiteV12 r;
          io.GetIdentite(h, static_cast<unsigned>(n), &r);
      } },
};

TEST_F(KemFileTest, EveryReadThrowsOnTheInvalidHandle)
{
    for (const ReadCase& c : kReadCases) {
        std::string text = ThrownText([&] { c.read(m_io, INVALID_HANDLE_VALUE, c.nRecord); });
        // The message carries the record number and file name and says the file is not open.
        std::string expected = "Erreur d'accès à l'enregistrement " + std::to_string(c.nRecord) + " du fichier " +
                               c.pszFile + " : le fichier n'est pas ouvert.";
        EXPECT_EQ(expected, text);
    }
}

TEST_F(KemFileTest, EveryReadThrowsOnARecordOnlyPartlyThere)
{
    for (const ReadCase& c : kReadCases) {
        // The file ends 3 bytes into the record asked for.
        size_t nStart = std::string(c.pszFile) == "lastrec"    ? 16u * c.nRecord
                        : std::string(c.pszFile) == "param"    ? 256u * c.nRecord
                        : std::string(c.pszFile) == "parcpam"  ? 400u * (c.nRecord - 1)
                                                               : 512u * (c.nRecord - 1);
        HANDLE h = OpenWith(c.pszFile, std::string(nStart + 3, 'z'));
        std::string text = ThrownText([&] { c.read(m_io, h, c.nRecord); });
        std::string head = "Erreur de lecture de l'enregistrement " + std::to_string(c.nRecord) + " du fichier ";
        EXPECT_EQ(0u, text.find(head)) << text;
        EXPECT_NE(std::string::npos, text.find(std::string(c.pszFile) + " : enregistrement incomplet (3 octets lus"))
            << text;
        // Closed so that the next OpenWith can reuse m_file.
        m_file.Close();
    }
}

TEST_F(KemFileTest, AFailingReadGivesTheSystemReason)
{
    // Thirty param records, so record 22 is wholly present and only the access can fail. Reading
    // through this handle fails with code 5, access denied.
    ASSERT_TRUE(WriteWholeFile(m_dir.File("param"), std::string(256 * 30, ' ')));
    CAutoHandle writeOnly(m_io.OpenAnyFile(m_dir.File("param").c_str(), false, true));
    std::string text = ThrownText([&] {
        char sz[256];
        m_io.GetParam(writeOnly, 22, sz);
    });
    EXPECT_EQ(0u, text.find("Erreur de lecture de l'enregistrement 22 du fichier ")) << text;
    EXPECT_NE(std::string::npos, text.find("(code 5)")) << text;
}

TEST_F(KemFileTest, RecordNumbersFromOneRejectZero)
{
    HANDLE h = OpenWith("identite", std::string(1024, ' '));
    std::string text = ThrownText([&] {
        tagStructIdentiteV12 r;
        m_io.GetIdentite(h, 0, &r);
    });
    // Record 0 of a file numbered from 1 is rejected as an invalid record number, before any read
    // is attempted.
    EXPECT_EQ("Erreur d'accès à l'enregistrement 0 du fichier identite : numéro d'enregistrement invalide.", text);
}
