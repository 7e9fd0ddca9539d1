// The end of the day: F8, Alt+F4, the tools told to close and the
// temporary files.
#include <gtest/gtest.h>

#include <string>

#include "ScratchDir.h"
#include "ShellSession.h"

namespace {

const char* const kTemporaryFiles[] = {
    "c:\\tmp\\a.txt", "c:\\tmp\\b.pdf", "c:\\tmp\\c.xml", "c:\\tmp\\d.json",
    "c:\\reports\\e.rpt", "c:\\reports\\metafiles\\f.emf",
};
const char kKeptFile[] = "c:\\tmp\\keep.doc";

void WriteTemporaryFiles()
{
    for (const char* name : kTemporaryFiles) ASSERT_TRUE(WriteWholeFile(name, "x")) << name;
    ASSERT_TRUE(WriteWholeFile(kKeptFile, "x"));
}

const char* const kBackgroundTools[] = { "eclaim.exe", "BATCHFORMAT.EXE", "FILEFORMAT.EXE", "ACKVIEWER.EXE",
                                         "DRECANCEL.EXE" };
const char* const kBackgroundCaptions[] = { "EClaim", "BatchFormat", "FileFormat", "AckViewer", "DreCancel" };

std::string BaseName(const std::string& exe) { return exe.substr(0, exe.find('.')); }

}  // namespace

TEST(Exit, F8TellsTheToolsReleasesAndDeletesTheTemporaryFiles)
{
    CShellSession shell;
    WriteTemporaryFiles();
    // Started once the shell is up: open, they would stop its start.
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    shell.StartStandIn("GlobalMemo.exe");
    for (const char* exe : kBackgroundTools) shell.StartStandIn(exe);
    ASSERT_NE(e2e::WaitForWindow("GlobalMemo", nullptr, 10000), nullptr);
    for (const char* caption : kBackgroundCaptions) ASSERT_NE(e2e::WaitForWindow(nullptr, caption, 10000), nullptr);
    shell.PressKey(VK_F8);
    ASSERT_TRUE(shell.WaitForExit(15000));

    EXPECT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("GlobalMemo"), "WM_USER+5 1 0", 5000));
    for (const char* exe : kBackgroundTools)
        EXPECT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf(BaseName(exe)), "WM_COMMAND 8001 0", 5000)) << exe;
    // The memo first, then the tools in their fixed order.
    std::vector<std::string> expected = { "GlobalMemo WM_USER+5 1 0" };
    for (const char* caption : kBackgroundCaptions) expected.push_back(std::string(caption) + " WM_COMMAND 8001 0");
    EXPECT_EQ(e2e::ReadLog("M:\\mivora\\messages.log"), expected);
    for (const char* name : kTemporaryFiles) EXPECT_FALSE(FileExists(name)) << name;
    EXPECT_TRUE(FileExists(kKeptFile));
    ::DeleteFileA(kKeptFile);
}

TEST(Exit, ExitTextMustBeMenuExitAfterLeadingBlanksOnly)
{
    struct Case {
        const char* f8;  // as written in menus.ini; quotes keep the blanks
        bool exits;
    } cases[] = { { "\"   MENU=EXIT\"", true }, { "\"MENU=EXIT \"", false } };
    for (const Case& c : cases) {
        CShellSession shell;
        WriteIni("M:\\kem\\user1\\menus.ini", "MAIN", "F8", c.f8);
        ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
        shell.PressKey(VK_F8);
        if (c.exits) {
            EXPECT_TRUE(shell.WaitForExit(15000)) << c.f8;
        } else {
            // Any other text is a menu value: its (empty) menu is shown
            // and the shell stays.
            EXPECT_TRUE(shell.WaitForButtonText(1071, "")) << c.f8;
            EXPECT_TRUE(shell.Program().IsRunning()) << c.f8;
        }
    }
}

TEST(Exit, F12ReachesTheExitThroughTheView)
{
    CShellSession shell;
    WriteTemporaryFiles();
    // F8 is no exit here: were F12 left to the frame library, the window
    // would close as by Alt+F4, whose clean-up asks F8.
    WriteIni("M:\\kem\\user1\\menus.ini", "MAIN", "F8", "MENU=DOSSIER");
    WriteIni("M:\\kem\\user1\\menus.ini", "MAIN", "F12", "MENU=EXIT");
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    shell.PressKey(VK_F12);
    ASSERT_TRUE(shell.WaitForExit(15000));
    for (const char* name : kTemporaryFiles) EXPECT_FALSE(FileExists(name)) << name;
    ::DeleteFileA(kKeptFile);
}

TEST(Exit, AltF4RunsTheExitInTheMainShellOnly)
{
    struct Case {
        const char* args;
        bool cleanUp;
    } cases[] = { { "", true }, { "MAIN", true }, { "IMPDOC", false } };
    for (const Case& c : cases) {
        CShellSession shell;
        WriteTemporaryFiles();
        ASSERT_NE(shell.StartAndWaitForFrame(c.args), nullptr);
        ::PostMessageA(shell.Frame(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(shell.WaitForExit(15000)) << c.args;
        EXPECT_EQ(FileExists(kTemporaryFiles[0]), !c.cleanUp) << c.args;
        EXPECT_EQ(FileExists(kTemporaryFiles[5]), !c.cleanUp) << c.args;
    }
    ::DeleteFileA(kKeptFile);
}
