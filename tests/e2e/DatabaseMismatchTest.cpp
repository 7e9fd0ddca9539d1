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

struct CPixelCount {
    int nRed = 0, nYellow = 0, nWhite = 0, nTotal = 0;
};

// Counts the pixels of a rectangle of the picture by colour.
CPixelCount CountColours(const e2e::CScreenPixels& pixels, const RECT& rc)
{
    CPixelCount count;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            COLORREF c = pixels.At(x, y);
            int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            ++count.nTotal;
            if (r >= 48 && g <= 40 && b <= 40) ++count.nRed;
            if (r >= 200 && g >= 150 && b <= 90) ++count.nYellow;
            if (r >= 240 && g >= 240 && b >= 240) ++count.nWhite;
        }
    }
    return count;
}

// A red shade behind everything, the yellow warning sign on the left, the
// message in white on the right.
void ExpectCountdownLook(HWND hwndDialog)
{
    e2e::CScreenPixels pixels;
    ASSERT_TRUE(e2e::CaptureSettled(hwndDialog, &pixels));
    const int W = pixels.cx, H = pixels.cy;
    ASSERT_GT(W, 400);
    ASSERT_GT(H, 160);
    const RECT rcPicture = { 10, H / 2 - 75, 160, H / 2 + 75 };
    const RECT rcText = { 170, 0, W - 10, H - 30 };
    const RECT rcBand = { 170, 0, W, 10 };  // above the text, beside the sign
    CPixelCount band = CountColours(pixels, rcBand);
    EXPECT_EQ(band.nRed, band.nTotal);
    CPixelCount picture = CountColours(pixels, rcPicture);
    EXPECT_GT(picture.nYellow, picture.nTotal / 10);
    CPixelCount text = CountColours(pixels, rcText);
    EXPECT_GT(text.nWhite, 200);
    EXPECT_GT(text.nRed, text.nTotal / 2);
    EXPECT_EQ(CountColours(pixels, rcText).nYellow, 0);
}

}  // namespace

TEST(DatabaseMismatch, CountdownOverTheFrameThenTheExitCleanUp)
{
    CShellSession shell(WrongVersion());
    ASSERT_TRUE(WriteWholeFile("c:\\tmp\\left-over.txt", "x"));
    shell.StartStandIn("eclaim.exe", "--hidden");  // visible, it would stop the start
    ASSERT_NE(e2e::WaitForWindow(nullptr, "EClaim", 10000), nullptr);

    shell.StartTracingTexts();
    HWND hwndDialog = shell.WaitForCountdown();
    ASSERT_NE(hwndDialog, nullptr);
    EXPECT_NE(shell.WaitForFrame(0), nullptr);  // shown before it, its owner
    // No caption: the text is painted, not the window's.
    EXPECT_EQ(::GetWindowTextLengthA(hwndDialog), 0);
    EXPECT_TRUE(shell.WaitForDrawnText(kMismatchText));
    ExpectCountdownLook(hwndDialog);

    e2e::AnswerMessageBox(hwndDialog, IDOK);
    // No start code asked, no reminder: nothing more is shown on the way out.
    EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
    EXPECT_FALSE(FileExists("c:\\tmp\\left-over.txt"));
    EXPECT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("eclaim"), "WM_COMMAND 8001", 5000));
}

TEST(DatabaseMismatch, EndsTheDayWhateverKeyTheMenusGiveTheExit)
{
    // F8 starts a module in these menus, and no key leaves.
    CShellSession shell(WrongVersion());
    WriteIni("M:\\kem\\user1\\menus.ini", "MAIN", "F8", "ESTIMATES.EXE");
    ASSERT_TRUE(WriteWholeFile("c:\\tmp\\left-over.txt", "x"));
    shell.Start();
    HWND hwndDialog = shell.WaitForCountdown();
    ASSERT_NE(hwndDialog, nullptr);
    e2e::AnswerMessageBox(hwndDialog, IDOK);
    EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
    EXPECT_FALSE(FileExists("c:\\tmp\\left-over.txt"));
    EXPECT_EQ(e2e::CountProcesses("ESTIMATES.EXE"), 0u);
}

TEST(DatabaseMismatch, EscapeClosesTheCountdown)
{
    CShellSession shell(WrongVersion());
    shell.Start();
    HWND hwndDialog = shell.WaitForCountdown();
    ASSERT_NE(hwndDialog, nullptr);
    e2e::PostKey(::GetDlgItem(hwndDialog, IDOK), VK_ESCAPE);
    EXPECT_TRUE(shell.WaitForExit(8000));
}

TEST(DatabaseMismatch, CountdownClosesByItselfAfterAboutElevenSeconds)
{
    CShellSession shell(WrongVersion());
    shell.Start();
    ASSERT_NE(shell.WaitForCountdown(), nullptr);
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
    HWND hwndError = shell.WaitForMessageBox("Erreur");
    ASSERT_NE(hwndError, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndError),
              "Erreur d'acc\xE8s \xE0 l'enregistrement 0 du fichier param : le fichier n'est pas ouvert.");
    e2e::AnswerMessageBox(hwndError, IDOK);
    // The practitioner number was never read: the card is asked for first.
    HWND hwndCard = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndCard, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndCard),
              "Veuillez d'abord enregistrer votre carte PS dans la base pour faire la facturation.");
    e2e::AnswerMessageBox(hwndCard, IDOK);
    HWND hwndDialog = shell.WaitForCountdown();
    ASSERT_NE(hwndDialog, nullptr);
    e2e::AnswerMessageBox(hwndDialog, IDOK);
    EXPECT_TRUE(shell.WaitForExit(15000));
}
