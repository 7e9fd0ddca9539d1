// Modules started from the practice drive's mivora folder: the command line
// and working directory they get, through the button texts too, and the
// message when one cannot start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrameTestSupport.h"
#include "MessageBoxRecorder.h"
#include "harness/ScratchDir.h"

namespace {

class ModuleStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(::CreateDirectoryA(UserDir().c_str(), nullptr));
        ASSERT_TRUE(m_modules.InstallStandIn("KFMODULE.EXE"));
        // F1 keeps a double space in its parameters. F2 is lower case. F3 is neither a menu nor a
        // program. F4 names a program that is not there. Alt5 is the Alt key's module.
        ASSERT_TRUE(WriteWholeFile(UserDir() + "\\menus.ini",
                                   "[MAIN]\r\n"
                                   "F1=KFMODULE.EXE MENU=DOSSIER  TIMG=10\r\n"
                                   "F2=kfmodule.exe\r\n"
                                   "F3=RAPPORT.TXT\r\n"
                                   "F4=MISSING.EXE\r\n"
                                   "Alt5=KFMODULE.EXE ALT\r\n"));
        m_pSettings.reset();  // the earlier file goes back first
        // The settings are written after menus.ini and before the frame, which reads the user
        // folder from them.
        m_pSettings.reset(new kftest::CFrameSettingsFile("[DIRECTORIES]\r\nUserDir=" + UserDir() + "\r\n"));
        m_pFrame.reset(new kftest::CTestFrame);
        ASSERT_TRUE(m_pFrame->CreateWindowForTest());
        m_pFrame->CreateFrameButtons();
        m_pFrame->SetMenuValue("MAIN");
        m_pFrame->CreateMenu(nullptr);
        // Button starts pass this number as the module's first argument.
        m_pFrame->SetPatientNumber(42);
    }

    std::string UserDir() const { return m_scratch.File("user1"); }
    std::string MivoraDir() const { return m_modules.Path(); }
    std::string StartLine(const char* pszBaseName) const
    {
        return kftest::WaitForFirstLine(MivoraDir() + "\\" + pszBaseName + ".log", 20000);
    }
    std::string Expected(const std::string& commandLine) const
    {
        return "START cmdline=" + commandLine + " cwd=" + UserDir();
    }

    CScratchDir m_scratch;
    kftest::CModuleFolder m_modules{ m_scratch.Path() };
    std::unique_ptr<kftest::CFrameSettingsFile> m_pSettings;
    std::unique_ptr<kftest::CTestFrame> m_pFrame;
};

TEST_F(ModuleStartTest, QuotedPathNumberAndTextInTheUserDirectory)
{
    EXPECT_TRUE(m_pFrame->LoadKemModule("KFMODULE.EXE", 1, "MENU=CPSREADER", true, 0));
    // The module's full path comes quoted, then the number, then the text, each separated by a
    // single space.
    EXPECT_EQ(StartLine("KFMODULE"), Expected("\"" + MivoraDir() + "\\KFMODULE.EXE\" 1 MENU=CPSREADER"));
}

TEST_F(ModuleStartTest, NoTextOrEmptyTextLeavesTheNumberAlone)
{
    for (const char* pszText : { static_cast<const char*>(nullptr), "" }) {
        // The first start's log goes once that stand-in has ended, so that
        // the second start's line is its own.
        ASSERT_TRUE(kftest::DeleteOnceFree(MivoraDir() + "\\KFMODULE.log"));
        EXPECT_TRUE(m_pFrame->LoadKemModule("KFMODULE.EXE", 73, pszText, false, 0));
        // Neither null nor empty text leaves a trailing space.
        EXPECT_EQ(StartLine("KFMODULE"), Expected("\"" + MivoraDir() + "\\KFMODULE.EXE\" 73"));
    }
}

TEST_F(ModuleStartTest, ButtonTextStartsItsModuleWithThePatientAndTheRest)
{
    // F1's text gives the module name; the patient number 42 goes in front of the rest, which
    // keeps its double space, and the menu stays MAIN.
    EXPECT_TRUE(m_pFrame->IsSetURL(1071, nullptr));
    EXPECT_EQ(StartLine("KFMODULE"),
              Expected("\"" + MivoraDir() + "\\KFMODULE.EXE\" 42 MENU=DOSSIER  TIMG=10"));
    EXPECT_EQ(std::string(m_pFrame->GetMenuValue()), "MAIN");
}

TEST_F(ModuleStartTest, LowerCaseExecutableWithoutParameters)
{
    EXPECT_TRUE(m_pFrame->OnCommand(1072, 0));
    // The log's name follows the case written in the button text.
    EXPECT_EQ(StartLine("kfmodule"), Expected("\"" + MivoraDir() + "\\kfmodule.exe\" 42"));
}

TEST_F(ModuleStartTest, AltKeyStartsItsModule)
{
    // 32775 is Alt5.
    EXPECT_TRUE(m_pFrame->OnCommand(32775, 0));
    EXPECT_EQ(StartLine("KFMODULE"), Expected("\"" + MivoraDir() + "\\KFMODULE.EXE\" 42 ALT"));
}

TEST_F(ModuleStartTest, AgendaStartsWithTheCurrentPatient)
{
    // InstallStandIn refuses a name that is already taken.
    if (!m_modules.InstallStandIn("AGENDA.EXE")) GTEST_SKIP() << "an AGENDA.EXE of someone else is there";
    m_pFrame->RunAgenda(true, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(StartLine("AGENDA"), Expected("\"" + MivoraDir() + "\\AGENDA.EXE\" 42"));
}

TEST_F(ModuleStartTest, TextThatIsNeitherMenuNorExecutableIsNotCarriedOut)
{
    CMessageBoxRecorder boxes;
    // F3's "RAPPORT.TXT" is neither a MENU= command nor a program.
    EXPECT_FALSE(m_pFrame->IsSetURL(1073, nullptr));
}

TEST_F(ModuleStartTest, MissingModuleIsReportedInFrench)
{
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(m_pFrame->IsSetURL(1074, nullptr));
    std::vector<CMessageBoxRecorder::Box> shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    // The message names the full path the module was looked for at.
    EXPECT_EQ(shown[0].text, "Impossible de d\xE9marrer le module - " + MivoraDir() + "\\MISSING.EXE");
    EXPECT_EQ(shown[0].icon, CMessageBoxRecorder::ICON_INFORMATION);
}

TEST_F(ModuleStartTest, MissingOrTooLongUserDirectoryIsReportedToo)
{
    // Too long to be a working directory, though it exists: Wine would end
    // this process inside the start instead of failing it.
    std::string strLongDir = m_scratch.Path();
    for (char ch : { 'u', 'v', 'w' }) {
        strLongDir += "\\" + std::string(100, ch);
        const std::wstring strDirW = L"\\\\?\\" + std::wstring(strLongDir.begin(), strLongDir.end());
        ASSERT_TRUE(::CreateDirectoryW(strDirW.c_str(), nullptr));
    }
    for (const std::string& strUserDir : { m_scratch.File("nobody"), strLongDir }) {
        // reset(new ...) would build the new object before destroying the old one, and the old
        // destructor would then overwrite the new file; resetting first avoids that.
        m_pSettings.reset();  // the earlier file goes back first
        m_pSettings.reset(new kftest::CFrameSettingsFile("[DIRECTORIES]\r\nUserDir=" + strUserDir + "\r\n"));
        // No window is created; the start fails on the user folder alone.
        kftest::CTestFrame frame;
        CMessageBoxRecorder boxes;
        // On failure the folder length is printed, telling the two cases apart.
        EXPECT_FALSE(frame.LoadKemModule("KFMODULE.EXE", 1, nullptr, true, 0)) << strUserDir.size();
        std::vector<CMessageBoxRecorder::Box> shown = boxes.Take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Impossible de d\xE9marrer le module - " + MivoraDir() + "\\KFMODULE.EXE");
    }
}

}  // namespace
