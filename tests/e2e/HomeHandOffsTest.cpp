// The task companion and the letters and mailing hand-off on the real
// shell: a click on the actions picture of the home menu and command 1076
// (F6) of the documents menu, with stand-ins for the companion, the letters
// editor and the mailing tool.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ScratchDir.h"
#include "ShellSession.h"

namespace {

const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";
const char kKemrech[] = "C:\\kprofile\\kemrech.ini";
const char kKemttx[] = "C:\\kprofile\\kemttx.ini";
const char kSearchHandOff[] = "C:\\tmp\\recherch.inf";
const char kCompanionLog[] = "M:\\mivora\\Net6.0\\KemTask.log";
const char kCompanionCaption[] = "KeM Actions - les t\xE2" "ches du cabinet dentaire";
const char kMailingOpen[] = "L'application est d\xE9j\xE0 ouverte, Veuillez d'abord fermer Kem Mailing et r\xE9"
                            "essayez \xE0 nouveau.";
const int kHomeViewId = 2000;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool WaitForVisible(HWND hwnd, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    while (!::IsWindowVisible(hwnd)) {
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        ::Sleep(50);
    }
    return true;
}

// Clicks the middle of the actions picture. In the demo practice the menu
// picture (320 high) starts 10 pixels down the view and the actions picture
// (110 high) lies 5 pixels under it, both centred.
void ClickActionsPicture(HWND hwndFrame)
{
    HWND hwndView = ::GetDlgItem(hwndFrame, kHomeViewId);
    ASSERT_NE(hwndView, nullptr);
    // The view places its hot zone as it paints.
    ::RedrawWindow(hwndView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rc = {};
    ::GetClientRect(hwndView, &rc);
    const LPARAM lParam = MAKELPARAM(rc.right / 2, 10 + 320 + 5 + 110 / 2);
    ::PostMessageA(hwndView, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    ::PostMessageA(hwndView, WM_LBUTTONUP, 0, lParam);
}

// Clicks the actions picture; the companion's first START line once it is
// there.
std::string ClickForCompanionStart(HWND hwndFrame)
{
    ClickActionsPicture(hwndFrame);
    EXPECT_TRUE(e2e::WaitForLogLine(kCompanionLog, "START", 10000));
    return FirstLogLine(kCompanionLog, "START");
}

class HomeHandOffs : public e2e::CEndToEndTest {
protected:
    void SetUp() override
    {
        e2e::CEndToEndTest::SetUp();
        ::DeleteFileA(kKemrech);
        ::DeleteFileA(kKemttx);
    }
};

TEST_F(HomeHandOffs, TaskCompanionStartsWithTheUserThenOnlyComesForward)
{
    CShellSession shell;
    WriteIni(kFrameIni, "SESSION", "UserCode", "3");
    HWND hwndFrame = shell.StartAndWaitForFrame();
    ASSERT_NE(hwndFrame, nullptr);

    std::string start = ClickForCompanionStart(hwndFrame);
    EXPECT_TRUE(Contains(start, "M:\\mivora\\Net6.0\\KemTask.exe\" 3 cwd=M:\\kem\\user1")) << start;
    EXPECT_EQ("3", ReadIniValue(kKemrech, "RECHERCHE", "KeMActions_User"));

    HWND hwndCompanion = e2e::WaitForWindow(nullptr, kCompanionCaption, 10000);
    ASSERT_NE(hwndCompanion, nullptr);
    ::ShowWindow(hwndCompanion, SW_HIDE);
    ::DeleteFileA(kKemrech);
    ClickActionsPicture(hwndFrame);
    EXPECT_TRUE(WaitForVisible(hwndCompanion, 10000));
    ASSERT_TRUE(shell.Barrier());
    EXPECT_EQ(1u, e2e::CountProcesses("KemTask.exe"));
    EXPECT_FALSE(FileExists(kKemrech));
}

TEST_F(HomeHandOffs, TaskCompanionOnTheUserDirectorysDriveAsWritten)
{
    CShellSession shell;
    WriteIni(kFrameIni, "DIRECTORIES", "UserDir", "m:\\kem\\user1");
    HWND hwndFrame = shell.StartAndWaitForFrame();
    ASSERT_NE(hwndFrame, nullptr);

    std::string start = ClickForCompanionStart(hwndFrame);
    EXPECT_TRUE(Contains(start, "m:\\mivora\\Net6.0\\KemTask.exe\" 1 cwd=m:\\kem\\user1")) << start;
    // The user code goes to drive C whatever the install drive.
    EXPECT_EQ("1", ReadIniValue(kKemrech, "RECHERCHE", "KeMActions_User"));
}

// A practice whose documents menu reaches the letters.
DemoPracticeOptions WithoutBanner()
{
    DemoPracticeOptions options;
    options.withBanner = false;
    return options;
}

TEST_F(HomeHandOffs, LettersEditorGetsThePatientThroughTheSearchFile)
{
    CShellSession shell(WithoutBanner());
    WriteIni(kFrameIni, "SESSION", "Multi", "1");
    ASSERT_NE(shell.StartAndWaitForFrame("MENU=IMPDOC PAT=2"), nullptr);
    ASSERT_TRUE(ShowsMenu(shell, "IMPDOC"));

    shell.PressKey(VK_F6);
    const std::string log = CShellSession::LogOf("kemedit");
    ASSERT_TRUE(e2e::WaitForLogLine(log, "START", 10000));
    std::string start = FirstLogLine(log, "START");
    // Started by the shell itself, not as the button's KEMEDIT.EXE.
    EXPECT_TRUE(Contains(start, "M:\\mivora\\kemedit.exe\" 4 cwd=M:\\kem\\user1")) << start;
    EXPECT_EQ(std::string("\x02\0\0\0M1OO", 8), ReadWholeFile(kSearchHandOff));
}

TEST_F(HomeHandOffs, MailingToolGetsThePatientThenNeverASecondCopy)
{
    CShellSession shell(WithoutBanner());
    WriteIni(kFrameIni, "SESSION", "Network", "1");
    WriteIni(kFrameIni, "SESSION", "Edition", "1500");
    WriteIni(kKemttx, "COURRIER", "LETTER_USING_WORD", "0");
    WriteIni(kKemttx, "COURRIER", "LETTER_USING_KEMTXT", "1");
    ASSERT_NE(shell.StartAndWaitForFrame("PAT=1"), nullptr);
    shell.PressKey(VK_F7);
    ASSERT_TRUE(ShowsMenu(shell, "IMPDOC"));

    shell.PressKey(VK_F6);
    const std::string log = CShellSession::LogOf("kemmail");
    ASSERT_TRUE(e2e::WaitForLogLine(log, "START", 10000));
    std::string start = FirstLogLine(log, "START");
    EXPECT_TRUE(Contains(start, "M:\\mivora\\kemmail.exe")) << start;
    EXPECT_TRUE(Contains(start, "cwd=M:\\kem\\user1")) << start;
    EXPECT_EQ("marie.dupont@exemple.fr", ReadIniValue(kKemrech, "RECHERCHE", "EMAIL"));
    EXPECT_EQ("1", ReadIniValue(kKemrech, "RECHERCHE", "NUMPAT"));
    EXPECT_EQ("M:\\kem\\user1", ReadIniValue(kKemrech, "RECHERCHE", "PATIENTPATH"));
    EXPECT_EQ("M:\\kem\\user1\\radio", ReadIniValue(kKemrech, "RECHERCHE", "RADIOPATH"));
    EXPECT_EQ("1", ReadIniValue(kKemrech, "RECHERCHE", "RESEAU"));
    EXPECT_EQ("0", ReadIniValue(kKemrech, "RECHERCHE", "MULTI"));
    EXPECT_EQ("1", ReadIniValue(kKemrech, "RECHERCHE", "USER"));
    EXPECT_EQ("1500", ReadIniValue(kKemrech, "RECHERCHE", "KemVersion"));

    ASSERT_NE(e2e::WaitForWindow(nullptr, "Kem Mailing", 10000), nullptr);
    ::DeleteFileA(kKemrech);
    for (int nPress = 0; nPress < 2; ++nPress) {
        shell.PressKey(VK_F6);
        HWND hwndBox = shell.WaitForMessageBox("Mivora", 10000);
        ASSERT_NE(hwndBox, nullptr) << nPress;
        EXPECT_EQ(kMailingOpen, e2e::MessageBoxText(hwndBox));
        ASSERT_TRUE(e2e::AnswerMessageBox(hwndBox, IDOK));
        ASSERT_TRUE(e2e::WaitUntilGone(hwndBox, 10000));
    }
    ASSERT_TRUE(shell.Barrier());
    EXPECT_EQ(1u, e2e::CountProcesses("kemmail.exe"));
    EXPECT_FALSE(FileExists(kKemrech));
}

}  // namespace
