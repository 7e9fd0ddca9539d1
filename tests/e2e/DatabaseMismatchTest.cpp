// A database of the wrong version: the countdown warning, then the exit.
#include <gtest/gtest.h>

#include <string>

#include "ScratchDir.h"
#include "ShellSession.h"

namespace {

const char kMismatchText[] =
    "La base de données de KEM est corrompue ou la version est incorrecte.\nLa Version attendue est KEM 13.00 ou "
    "VPLUS 2.0.\n\n10 sec restantes pour la fermeture...";

DemoPracticeOptions WrongVersion()
{
    DemoPracticeOptions options;
    options.versionText = "KEM V14.00";
    options.startCode = "AB1";  // never asked on a mismatch
    return options;
}

// The countdown dialog: a caption-less dialog that carries its text.
HWND WaitForCountdown(DWORD dwTimeoutMs = 20000)
{
    return e2e::WaitForWindow("#32770", kMismatchText, dwTimeoutMs);
}

}  // namespace

TEST(DatabaseMismatch, CountdownOverTheFrameThenTheExitCleanUp)
{
    CShellSession shell(WrongVersion());
    ASSERT_TRUE(WriteWholeFile("c:\\tmp\\left-over.txt", "x"));
    shell.StartStandIn("eclaim.exe", "--hidden");  // visible, it would stop the start
    ASSERT_NE(e2e::WaitForWindow(nullptr, "EClaim", 10000), nullptr);

    shell.Start();
    HWND hwndDialog = WaitForCountdown();
    ASSERT_NE(hwndDialog, nullptr);
    EXPECT_NE(FindShellFrame(), nullptr);
    HWND hwndButton = ::GetDlgItem(hwndDialog, IDOK);
    ASSERT_NE(hwndButton, nullptr);
    char szButton[32] = {};
    ::GetWindowTextA(hwndButton, szButton, sizeof szButton);
    EXPECT_STREQ(szButton, "Fermer");

    ::Sleep(1000);  // let it paint, for the picture
    e2e::SavePicture(nullptr, e2e::BinDir() + "\\..\\countdown-dialog.png");

    e2e::AnswerMessageBox(hwndDialog, IDOK);
    EXPECT_TRUE(shell.WaitForExit(15000));
    EXPECT_EQ(e2e::WaitForMessageBox("Mivora", 0), nullptr);  // no start code asked, no reminder
    EXPECT_FALSE(FileExists("c:\\tmp\\left-over.txt"));
    EXPECT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("eclaim"), "WM_COMMAND 8001", 5000));
}

TEST(DatabaseMismatch, EscapeClosesTheCountdown)
{
    CShellSession shell(WrongVersion());
    shell.Start();
    HWND hwndDialog = WaitForCountdown();
    ASSERT_NE(hwndDialog, nullptr);
    e2e::PostKey(::GetDlgItem(hwndDialog, IDOK), VK_ESCAPE);
    EXPECT_TRUE(shell.WaitForExit(8000));
}

TEST(DatabaseMismatch, CountdownClosesByItselfAfterAboutElevenSeconds)
{
    CShellSession shell(WrongVersion());
    shell.Start();
    ASSERT_NE(WaitForCountdown(), nullptr);
    DWORD dwShown = ::GetTickCount();
    ASSERT_TRUE(shell.WaitForExit(30000));
    DWORD dwElapsed = ::GetTickCount() - dwShown;
    EXPECT_GT(dwElapsed, 8000u);
    EXPECT_LT(dwElapsed, 20000u);
}

TEST(DatabaseMismatch, MissingParameterFileIsReportedThenTreatedAsMismatch)
{
    CShellSession shell;
    ASSERT_TRUE(::DeleteFileA("M:\\kem\\user1\\param"));
    shell.Start();
    HWND hwndError = e2e::WaitForMessageBox("Erreur", 20000);
    ASSERT_NE(hwndError, nullptr);
    EXPECT_NE(e2e::MessageBoxText(hwndError).find("param"), std::string::npos);
    e2e::AnswerMessageBox(hwndError, IDOK);
    // The practitioner number was never read: the card is asked for first.
    HWND hwndCard = e2e::WaitForMessageBox("Mivora", 20000);
    ASSERT_NE(hwndCard, nullptr);
    e2e::AnswerMessageBox(hwndCard, IDOK);
    HWND hwndDialog = WaitForCountdown();
    ASSERT_NE(hwndDialog, nullptr);
    e2e::AnswerMessageBox(hwndDialog, IDOK);
    EXPECT_TRUE(shell.WaitForExit(15000));
}
