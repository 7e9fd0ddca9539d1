// The main frame's own commands: Escape, Ctrl+Z, the menu switch 5010 and
// the global memo.
#include <gtest/gtest.h>

#include <string>

#include "ShellSession.h"

// Walks two levels down from MAIN and back: each Escape pops exactly one level, and an Escape in
// MAIN changes nothing and leaves the shell running.
TEST(FrameCommands, EscapeGoesBackOneMenuLevelAtATime)
{
    CShellSession shell;
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    ASSERT_TRUE(ShowsMenu(shell, "MAIN"));
    shell.PressKey(VK_F3);  // no accounts code: the menu opens at once
    ASSERT_TRUE(ShowsMenu(shell, "CMPTNORMAL"));
    shell.PressKey(VK_F2);
    ASSERT_TRUE(ShowsMenu(shell, "CMPTOPDIV"));
    shell.PressKey(VK_ESCAPE);
    EXPECT_TRUE(ShowsMenu(shell, "CMPTNORMAL"));
    shell.PressKey(VK_ESCAPE);
    EXPECT_TRUE(ShowsMenu(shell, "MAIN"));
    shell.PressKey(VK_ESCAPE);  // top level: nothing to go back to
    // The last Escape changes nothing on screen, so the shell must first have handled it;
    // otherwise the check could pass before the key arrives.
    ASSERT_TRUE(shell.Barrier());
    EXPECT_TRUE(ShowsMenu(shell, "MAIN"));
    EXPECT_TRUE(shell.Program().IsRunning());
}

// Started with IMPDOC and PAT=42, the shell answers Escape by starting the patient file for
// patient 42 with MENU=DOSSIER, instead of going back a level.
TEST(FrameCommands, EscapeInADocumentsShellOpensThePatientFile)
{
    CShellSession shell;
    ASSERT_NE(shell.StartAndWaitForFrame("IMPDOC PAT=42"), nullptr);
    ASSERT_TRUE(ShowsMenu(shell, "IMPDOC"));
    shell.PressKey(VK_ESCAPE);
    ASSERT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("PATIENTFILE"), "START", 10000));
    std::string start = e2e::ReadLog(CShellSession::LogOf("PATIENTFILE")).front();
    EXPECT_NE(start.find("PATIENTFILE.EXE\" 42 MENU=DOSSIER"), std::string::npos) << start;
    EXPECT_TRUE(ShowsMenu(shell, "IMPDOC"));  // the menu stays
}

TEST(FrameCommands, CtrlZReturnsToTheMainMenu)
{
    CShellSession shell;
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    shell.PressKey(VK_F2);
    ASSERT_TRUE(ShowsMenu(shell, "DOSSIER"));
    shell.Command(1300);
    EXPECT_TRUE(ShowsMenu(shell, "MAIN"));
    // The second 1300 comes in MAIN, where nothing should change; the barrier makes sure it was
    // handled before the menu is checked again.
    shell.Command(1300);  // in the main menu: left to the frame library
    ASSERT_TRUE(shell.Barrier());
    EXPECT_TRUE(ShowsMenu(shell, "MAIN"));
}

TEST(FrameCommands, MenuSwitchLeavesTheAccountingMenus)
{
    // Both lParam values are tried: 0 locks and 1 reloads, yet each must leave CMPTOPDIV, two
    // levels down, straight for MAIN.
    for (LPARAM lParam : { 0, 1 }) {
        CShellSession shell;
        ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
        shell.PressKey(VK_F3);
        shell.PressKey(VK_F2);
        ASSERT_TRUE(ShowsMenu(shell, "CMPTOPDIV"));
        shell.Command(5010, lParam);
        EXPECT_TRUE(ShowsMenu(shell, "MAIN")) << lParam;
    }
}

TEST(FrameCommands, MenuSwitchLocksWithTheStartCode)
{
    CShellSession shell(WithStartCode("AB1"));
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    // Typing the start code unlocks the module commands; 5010 with 0 locks them again until the
    // code is typed once more.
    shell.Type("AB1");
    ASSERT_TRUE(shell.RunsModuleCommands());
    shell.Command(5010, 0);
    EXPECT_FALSE(shell.RunsModuleCommands());
    shell.Type("AB1");
    EXPECT_TRUE(shell.RunsModuleCommands());
}

TEST(FrameCommands, MenuSwitchReloadAsksTheStartCodeAgain)
{
    CShellSession shell(WithStartCode("AB1"));
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    shell.Type("AB1");
    ASSERT_TRUE(shell.RunsModuleCommands());
    // Command 5010 with lParam 1 locks the module commands too, so the start code must be typed
    // again.
    shell.Command(5010, 1);
    EXPECT_FALSE(shell.RunsModuleCommands());
}

const char kCardFirst[] = "Veuillez d'abord enregistrer votre carte PS dans la base pour faire la facturation.";

TEST(FrameCommands, MenuSwitchWithoutStartCodeChecksTheCard)
{
    DemoPracticeOptions options;
    // An empty number means no card is registered, so the card message and the card reader both
    // come at start.
    options.psNumber = "";  // no card registered
    CShellSession shell(options);
    shell.Start();
    // At start the card is asked for once...
    HWND hwndBox = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndBox, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndBox), kCardFirst);
    e2e::AnswerMessageBox(hwndBox, IDOK);
    ASSERT_NE(shell.WaitForFrame(), nullptr);
    ASSERT_TRUE(shell.Barrier());
    const std::string log = CShellSession::LogOf("cpsreader");
    // One reader process now; the lock without a start code must show the message again and start
    // a second one, giving 2.
    EXPECT_EQ(e2e::CountProcesses("cpsreader.exe"), 1u);
    ASSERT_TRUE(e2e::WaitForLogLine(log, "MENU=CPSREADER", 10000));

    // ...and again at once on the lock without a start code.
    shell.Command(5010, 0);
    hwndBox = shell.WaitForMessageBox("Mivora", 10000);
    ASSERT_NE(hwndBox, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndBox), kCardFirst);
    e2e::AnswerMessageBox(hwndBox, IDOK);
    ASSERT_TRUE(shell.Barrier());
    EXPECT_EQ(e2e::CountProcesses("cpsreader.exe"), 2u);
}

TEST(FrameCommands, GlobalMemoOpensOnlyWithAMemoAndNoOpenMemoTool)
{
    {
        // Without memo.rtf, 32880 must start no memo tool.
        CShellSession shell;  // no memo.rtf
        ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
        shell.Command(32880);
        ASSERT_TRUE(shell.Barrier());
        EXPECT_EQ(e2e::CountProcesses("GlobalMemo.exe"), 0u);
    }
    DemoPracticeOptions options;
    options.withMemo = true;
    CShellSession shell(options);
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    // The memo opens by itself at start, with the memo's path.
    ASSERT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("GlobalMemo"), "M:\\kem\\user1\\memo.rtf", 10000));
    HWND hwndMemo = e2e::WaitForWindow("GlobalMemo", nullptr, 5000);
    ASSERT_NE(hwndMemo, nullptr);
    // The memo tool opened at start is still open, so no second process may appear.
    shell.Command(32880);  // already open: nothing
    ASSERT_TRUE(shell.Barrier());
    EXPECT_EQ(e2e::CountProcesses("GlobalMemo.exe"), 1u);

    ::PostMessageA(hwndMemo, WM_CLOSE, 0, 0);
    ASSERT_TRUE(e2e::WaitForNoWindow("GlobalMemo", nullptr, 5000));
    shell.Command(32880);
    // Both starts write to the same log, so the second one shows as a second START line; it is
    // polled every 20 ms for up to 10 seconds.
    DWORD dwStart = ::GetTickCount();
    while (CountLogLines(CShellSession::LogOf("GlobalMemo"), "START") < 2 && ::GetTickCount() - dwStart < 10000)
        ::Sleep(20);
    EXPECT_EQ(CountLogLines(CShellSession::LogOf("GlobalMemo"), "START"), 2u);
}
