// The release archive as a technician installs it: run by package_test.sh in
// a fresh Wine prefix where the archive's practice builder has laid out the
// demo practice on C:.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "SetupHarness.h"

namespace {

bool Exists(const char* pszPath)
{
    return ::GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(InstalledRelease, PracticeBuilderLaysOutDatabaseAndWorkstation)
{
    for (const char* pszPath : { "C:\\mivora\\Mivora.exe", "C:\\mivora\\KemFrameRes.dll", "C:\\mivora\\bmp\\menu.png",
                                 "C:\\kem\\kemdisk.dat", "C:\\kem\\user1\\param", "C:\\kem\\user1\\menus.ini",
                                 "C:\\kprofile\\KemFrame.ini", "C:\\kprofile\\kemconfig.ini" }) {
        EXPECT_TRUE(Exists(pszPath)) << pszPath;
    }
}

TEST(InstalledRelease, ShellStartsOnTheDemoPracticeAndClosesWithF8)
{
    e2e::InstallBarrier("C:\\mivora", "C:\\kem\\user1\\menus.ini");
    e2e::CProgram shell;
    ASSERT_TRUE(shell.Start("C:\\mivora\\Mivora.exe", "", "C:\\mivora"));
    HWND hwndFrame = WaitForShellFrame(30000);
    ASSERT_NE(hwndFrame, nullptr) << "no main window";
    HWND hwndView = ::GetDlgItem(hwndFrame, 2000);
    ASSERT_NE(hwndView, nullptr) << "no home view";
    EXPECT_TRUE(::IsWindowVisible(hwndView));
    // A plain start on a sound practice asks nothing: once the shell has
    // handled what was posted after its start, it shows its frame alone.
    ASSERT_TRUE(e2e::PassBarrier(hwndFrame, "C:\\mivora"));
    EXPECT_EQ(shell.VisibleWindows(), std::vector<HWND>{ hwndFrame });

    e2e::PostKey(hwndFrame, VK_F8);
    EXPECT_TRUE(shell.WaitForExit(20000));
    EXPECT_EQ(shell.ExitCode(), 0u);
}
