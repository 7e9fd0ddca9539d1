// What runs once the main window is up: the claim module's auto-start and
// the memo, by the kind of start.
#include <gtest/gtest.h>

#include <string>

#include "ShellSession.h"

namespace {

// The workstation settings file where the tests set FSEAPP AutoStart before the shell starts.
const char kKemConfig[] = "C:\\kprofile\\kemconfig.ini";


}  // namespace

TEST(StartupSeries, ClaimModuleStartsByItselfWhenAsked)
{
    CShellSession shell;
    WriteIni(kKemConfig, "FSEAPP", "AutoStart", "1");
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    ASSERT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("eclaim"), "START", 10000));
    std::string start = e2e::ReadLog(CShellSession::LogOf("eclaim")).front();
    EXPECT_NE(start.find("eclaim.exe\" 1 TIMG=10"), std::string::npos) << start;
    EXPECT_NE(start.find("cwd=M:\\kem\\user1"), std::string::npos) << start;
}

TEST(StartupSeries, ClaimModuleAlreadyOpenIsNotStartedAgain)
{
    CShellSession shell;
    WriteIni(kKemConfig, "FSEAPP", "AutoStart", "1");
    shell.StartStandIn("eclaim.exe", "--hidden");
    // The hidden copy's window is awaited first, so the copy exists before the shell looks for it.
    ASSERT_NE(e2e::WaitForWindow(nullptr, "EClaim", 10000), nullptr);
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    ASSERT_TRUE(shell.Barrier());  // the start-up series is over
    EXPECT_EQ(e2e::CountProcesses("eclaim.exe"), 1u);
}

TEST(StartupSeries, NoAutoStartWithoutTheSetting)
{
    // Only "1" asks for the start: both "0" and "2" must leave no claim process.
    for (const char* value : { "0", "2" }) {
        CShellSession shell;
        WriteIni(kKemConfig, "FSEAPP", "AutoStart", value);
        ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
        ASSERT_TRUE(shell.Barrier());
        EXPECT_EQ(e2e::CountProcesses("eclaim.exe"), 0u) << value;
    }
}

TEST(StartupSeries, MemoOpensOnANormalOrKemUserStartOnly)
{
    struct Case {
        const char* args;
        bool memo;
    } cases[] = { { "", true }, { "KEMUSER", true }, { "MAIN", false }, { "IMPDOC", false } };
    for (const Case& c : cases) {
        DemoPracticeOptions options;
        options.withMemo = true;
        CShellSession shell(options);
        ASSERT_NE(shell.StartAndWaitForFrame(c.args), nullptr) << c.args;
        ASSERT_TRUE(shell.Barrier());
        EXPECT_EQ(e2e::CountProcesses("GlobalMemo.exe"), c.memo ? 1u : 0u) << c.args;
    }
}

TEST(StartupSeries, AltDigitsReachTheFrameLibrary)
{
    CShellSession shell;
    WriteIni("M:\\kem\\user1\\menus.ini", "MAIN", "Alt1", "MENU=DOSSIER");
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    // The test holds that command 32771 opens what the Alt1 entry just written to the MAIN section
    // names.
    shell.Command(32771);
    EXPECT_TRUE(ShowsMenu(shell, "DOSSIER"));
}
