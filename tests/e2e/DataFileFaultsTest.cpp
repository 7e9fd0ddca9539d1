// Damaged practice files with the real program: it reports what the shell
// has a message for, goes on through the countdown of a database it cannot
// trust, and ends normally instead of crashing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "ShellSession.h"

namespace {

// Answers the shell's own boxes until the countdown shows, closes it and
// waits for a normal end; gives the texts of the boxes answered.
std::vector<std::string> CloseThroughTheCountdown(CShellSession& shell)
{
    std::vector<std::string> texts;
    HWND hwndDialog = nullptr;
    const DWORD dwStart = ::GetTickCount();
    while (!(hwndDialog = shell.WaitForCountdown(100)) && ::GetTickCount() - dwStart < 30000) {
        if (HWND hwndBox = shell.WaitForMessageBox("Mivora", 0)) {
            texts.push_back(e2e::MessageBoxText(hwndBox));
            e2e::AnswerMessageBox(hwndBox, IDOK);
            EXPECT_TRUE(e2e::WaitUntilGone(hwndBox, 5000));
        }
    }
    EXPECT_NE(hwndDialog, nullptr);
    if (!hwndDialog) return texts;
    e2e::AnswerMessageBox(hwndDialog, IDOK);
    EXPECT_TRUE(shell.WaitForExit(15000));
    EXPECT_EQ(shell.Program().ExitCode(), 0u);
    return texts;
}

}  // namespace

TEST(DataFileFaults, ParameterFileOfRandomBytesIsNoDatabase)
{
    CShellSession shell;
    std::mt19937 generator(12);
    std::string bytes(256 * 30, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    ASSERT_TRUE(WriteWholeFile("M:\\kem\\user1\\param", bytes));
    shell.Start();
    EXPECT_TRUE(CloseThroughTheCountdown(shell).empty());
    EXPECT_TRUE(ReadWholeFile("M:\\kem\\user1\\param") == bytes);
}

TEST(DataFileFaults, UserDirectoryOfThreeHundredCharacters)
{
    CShellSession shell;
    const std::string userDir = "M:\\kem\\" + std::string(293, 'u');
    WriteIni("C:\\kprofile\\KemFrame.ini", "DIRECTORIES", "UserDir", userDir.c_str());
    shell.Start();
    HWND hwndError = shell.WaitForMessageBox("Erreur");
    ASSERT_NE(hwndError, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndError),
              "Impossible d'ouvrir le fichier " + userDir + "\\param.\nNom de fichier trop long. (code 206)");
    e2e::AnswerMessageBox(hwndError, IDOK);
    // No practitioner number could be read either: the card is asked for,
    // and the card reader cannot start in a folder that long.
    std::vector<std::string> texts = CloseThroughTheCountdown(shell);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Veuillez d'abord enregistrer votre carte PS dans la base pour faire la facturation.");
    EXPECT_EQ(texts[1], "Impossible de démarrer le module - M:\\mivora\\cpsreader.exe");
}
