// The task companion and the letters and mailing hand-off in the test
// process: the real frame and view, the click and command 1076 sent to
// them, their message boxes recorded and stand-ins started on the practice
// drive.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "Harness.h"
#include "ScratchDir.h"
#include "TestWindow.h"
#include "framework/AfxHandle.h"
#include "view/ChildView.h"

namespace {

// Fixed profile and temp paths the frame uses; SetUp deletes the two hand-off ini files so each
// test starts without them.
const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";
const char kKemrech[] = "C:\\kprofile\\kemrech.ini";
const char kKemttx[] = "C:\\kprofile\\kemttx.ini";
const char kSearchHandOff[] = "C:\\tmp\\recherch.inf";

class CompanionHandOff : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ::DeleteFileA(kKemrech);
        ::DeleteFileA(kKemttx);
        // Command 1076 does nothing while the banner is shown.
        WriteIniValue(kFrameIni, "SESSION", "Banner", "0");
    }

    // The log a started program writes under the practice drive's mivora folder; waiting for its
    // START line shows that the program ran.
    std::string LogOf(const char* pszBaseName) const { return m_strDrive + "\\mivora\\" + pszBaseName + ".log"; }

    void OpenDocuments(long lPatient)
    {
        // The IMPDOC menu is built, then the patient is set, so that patient number goes into the
        // hand-off files.
        CreateFrame("IMPDOC");
        m_pFrame->SetPatientNumber(lPatient);
    }
    void PressLetters() { ::SendMessageA(m_pFrame->m_hWnd, WM_COMMAND, ID_CMD_F6, 0); }
    void ClickActions()
    {
        // Painting first gives the actions picture its rectangle; the click lands at its centre.
        PaintHomeView();
        const RECT rc = ActionsPictureRect();
        ASSERT_GT(rc.right - rc.left, 0) << "no actions picture";
        ::SendMessageA(View()->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    }
    // The one box shown since the last look.
    CMessageBoxRecorder::Box TakeOneBox()
    {
        std::vector<CMessageBoxRecorder::Box> boxes = m_boxes.Take();
        EXPECT_EQ(1u, boxes.size());
        // With no box shown, an empty box is returned so the caller's field checks fail readably
        // instead of reading from an empty vector.
        return boxes.empty() ? CMessageBoxRecorder::Box{ "", "", CMessageBoxRecorder::ICON_NONE } : boxes.front();
    }
};

TEST_F(CompanionHandOff, CompanionThatCannotStartNamesItsProgramWithTheStopIcon)
{
    // Deleting the companion program makes its start fail, yet KeMActions_User is still written as
    // 1.
    ASSERT_TRUE(::DeleteFileA((m_strDrive + "\\mivora\\Net6.0\\KemTask.exe").c_str()));
    CreateFrame();
    ClickActions();
    CMessageBoxRecorder::Box box = TakeOneBox();
    EXPECT_EQ("Mivora", box.caption);
    EXPECT_EQ("Impossible de d\xE9marrer le module - M:\\mivora\\Net6.0\\KemTask.exe", box.text);
    EXPECT_EQ(CMessageBoxRecorder::ICON_STOP, box.icon);
    EXPECT_EQ("1", ReadIniValue(kKemrech, "RECHERCHE", "KeMActions_User"));
}

TEST_F(CompanionHandOff, OpenCompanionIsOnlyBroughtForward)
{
    // A window with the companion's caption counts as the running companion: it is only shown,
    // with no file written and no process started.
    CTestWindow companion("KeM Actions - les t\xE2" "ches du cabinet dentaire", false);
    CreateFrame();
    ClickActions();
    EXPECT_TRUE(::IsWindowVisible(companion.Get()));
    EXPECT_FALSE(FileExists(kKemrech));
    EXPECT_EQ(0u, e2e::CountProcesses("KemTask.exe"));
}

TEST_F(CompanionHandOff, NoPatientOpensNoIdentityFileAndHandsOverZero)
{
    ASSERT_TRUE(::DeleteFileA(UserFile("identite").c_str()));
    OpenDocuments(0);
    PressLetters();
    // Patient 0 is four zero bytes, then the drive letter M, the user digit 1 and NN for a single
    // user.
    EXPECT_EQ(std::string("\0\0\0\0M1NN", 8), ReadWholeFile(kSearchHandOff));
    EXPECT_TRUE(e2e::WaitForLogLine(LogOf("kemedit"), "START", 10000));

    // LETTER_USING_WORD at 1 sends the second press to the mailing tool, which gets an empty EMAIL
    // and NUMPAT 0.
    WriteIniValue(kKemttx, "COURRIER", "LETTER_USING_WORD", "1");
    PressLetters();
    EXPECT_EQ("", ReadIniValue(kKemrech, "RECHERCHE", "EMAIL"));
    EXPECT_EQ("0", ReadIniValue(kKemrech, "RECHERCHE", "NUMPAT"));
    EXPECT_TRUE(e2e::WaitForLogLine(LogOf("kemmail"), "START", 10000));
}

TEST_F(CompanionHandOff, MissingIdentityFileStopsEverything)
{
    ASSERT_TRUE(::DeleteFileA(UserFile("identite").c_str()));
    // One pass per mailing setting; the TearDown at the end of each pass lets OpenDocuments build
    // a fresh frame.
    for (const char* pszMailing : { "0", "1" }) {
        WriteIniValue(kKemttx, "COURRIER", "LETTER_USING_KEMTXT", pszMailing);
        OpenDocuments(2);
        PressLetters();
        CMessageBoxRecorder::Box box = TakeOneBox();
        EXPECT_EQ("Mivora", box.caption);
        // Record 2 of identite cannot be read, so neither hand-off file is written and no program
        // starts, whichever tool is chosen.
        EXPECT_EQ("Erreur d'acc\xE8s \xE0 l'enregistrement 2 du fichier identite : le fichier n'est pas ouvert.",
                  box.text);
        EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, box.icon);
        EXPECT_FALSE(FileExists(kSearchHandOff));
        EXPECT_FALSE(FileExists(kKemrech));
        EXPECT_EQ(0u, e2e::CountProcesses("kemedit.exe") + e2e::CountProcesses("kemmail.exe"));
        TearDown();
    }
}

TEST_F(CompanionHandOff, SearchFileThatCannotBeCreatedStartsNoEditor)
{
    ASSERT_TRUE(WriteWholeFile(kSearchHandOff, "earlier"));
    // Opening with no sharing keeps the file held, so the view cannot create recherch.inf again.
    CAutoHandle held(::CreateFileA(kSearchHandOff, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.IsValid());
    OpenDocuments(1);
    PressLetters();
    CMessageBoxRecorder::Box box = TakeOneBox();
    EXPECT_EQ("Erreur", box.caption);
    const std::string kText = "Erreur de cr\xE9" "ation du fichier - \\tmp\\Recherch.inf";
    EXPECT_EQ(kText, box.text.substr(0, kText.size()));
    EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, box.icon);
    EXPECT_EQ(0u, e2e::CountProcesses("kemedit.exe"));
}

TEST_F(CompanionHandOff, OpenMailingToolGetsTheMessageEachTimeAndNoSecondCopy)
{
    WriteIniValue(kKemttx, "COURRIER", "LETTER_USING_KEMTXT", "1");
    // A window titled Kem Mailing counts as an open mailing tool: every press shows the message
    // again, and nothing is written or started.
    CTestWindow mailing("Kem Mailing", false);
    OpenDocuments(1);
    PressLetters();
    PressLetters();
    std::vector<CMessageBoxRecorder::Box> boxes = m_boxes.Take();
    ASSERT_EQ(2u, boxes.size());
    for (const CMessageBoxRecorder::Box& box : boxes) {
        EXPECT_EQ("Mivora", box.caption);
        EXPECT_EQ("L'application est d\xE9j\xE0 ouverte, Veuillez d'abord fermer Kem Mailing et r\xE9"
                  "essayez \xE0 nouveau.",
                  box.text);
        EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, box.icon);
    }
    EXPECT_TRUE(::IsWindowVisible(mailing.Get()));
    EXPECT_FALSE(FileExists(kKemrech));
    EXPECT_EQ(0u, e2e::CountProcesses("kemmail.exe"));
}

// An e-mail field holding a line break hands over the address before it:
// the rest of the field never becomes keys or sections of kemrech.ini.
TEST_F(CompanionHandOff, LineBreakInTheEmailFieldWritesNothingMoreThanTheAddress)
{
    std::string identity = ReadWholeFile(UserFile("identite"));
    ASSERT_GE(identity.size(), 512u);
    const std::string field = "a@b.fr\r\n[PIECES]\r\nFICHIER=c:\\x.doc";
    ASSERT_LE(field.size(), 50u);
    // The e-mail field is the 50 bytes at offset 403 of the file; zero padding fills it so no old
    // bytes remain after the new text.
    identity.replace(403, 50, field + std::string(50 - field.size(), '\0'));
    ASSERT_TRUE(WriteWholeFile(UserFile("identite"), identity));
    WriteIniValue(kKemttx, "COURRIER", "LETTER_USING_WORD", "1");
    OpenDocuments(1);
    PressLetters();
    EXPECT_EQ("a@b.fr", ReadIniValue(kKemrech, "RECHERCHE", "EMAIL"));
    EXPECT_EQ(std::string::npos, ReadWholeFile(kKemrech).find("PIECES"));
    EXPECT_TRUE(e2e::WaitForLogLine(LogOf("kemmail"), "START", 10000));
}

// The program paths no longer go through a buffer of MAX_PATH: a user
// directory of 300 characters overwrites nothing, the hand-off files are
// written and the start fails quietly, as a start of a missing program does.
TEST_F(CompanionHandOff, UserDirectoryOf300CharactersStartsNothing)
{
    std::string userDir = "M:\\kem\\";
    userDir += std::string(300 - userDir.size() - 6, 'x') + "\\user9";
    ASSERT_EQ(300u, userDir.size());
    WriteIniValue(kFrameIni, "DIRECTORIES", "UserDir", userDir.c_str());
    // PatientDir stays on the practice drive's user1 folder, apart from the long user directory.
    WriteIniValue(kFrameIni, "DIRECTORIES", "PatientDir", (m_strDrive + "\\kem\\user1").c_str());
    OpenDocuments(1);
    ASSERT_EQ(userDir, std::string(m_pFrame->GetUserDir()));
    m_boxes.Take();  // the start-up's complaints about a database it cannot read

    PressLetters();
    // Patient 1 is the byte 01; M and the digit 9 come from the long directory's drive and last
    // character.
    EXPECT_EQ(std::string("\x01\0\0\0M9NN", 8), ReadWholeFile(kSearchHandOff));
    WriteIniValue(kKemttx, "COURRIER", "LETTER_USING_WORD", "1");
    PressLetters();
    EXPECT_EQ("marie.dupont@exemple.fr", ReadIniValue(kKemrech, "RECHERCHE", "EMAIL"));
    // Both hand-off files were written, yet neither program runs because its start under the long
    // directory fails.
    EXPECT_EQ(0u, e2e::CountProcesses("kemedit.exe") + e2e::CountProcesses("kemmail.exe"));
}

}  // namespace
