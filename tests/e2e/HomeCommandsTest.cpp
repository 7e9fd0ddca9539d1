// The home view's module commands on the real shell with stand-in modules:
// module starts, the batch tools and Kemiphone.ini, the lock after an
// executable and the protected menus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScratchDir.h"
#include "ShellSession.h"

namespace {

const char kMenus[] = "M:\\kem\\user1\\menus.ini";
const char kPatientContext[] = "C:\\kprofile\\Kemiphone.ini";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class HomeCommands : public e2e::CEndToEndTest {};

TEST_F(HomeCommands, ModuleCommandStartsTheModuleWithThePatientNumber)
{
    CShellSession shell;
    ASSERT_NE(shell.StartAndWaitForFrame("PAT=42"), nullptr);
    ASSERT_TRUE(ShowsMenu(shell, "MAIN"));
    shell.PressKey(VK_F1);
    const std::string log = CShellSession::LogOf("PATIENTFILE");
    ASSERT_TRUE(e2e::WaitForLogLine(log, "START", 10000));
    std::string start = FirstLogLine(log, "START");
    EXPECT_TRUE(Contains(start, "PATIENTFILE.EXE\" 42")) << start;
    EXPECT_TRUE(Contains(start, "cwd=M:\\kem\\user1")) << start;
}

TEST_F(HomeCommands, BatchToolNamedInsideALongerTextIsStartedThenWoken)
{
    CShellSession shell;
    WriteIni(kMenus, "MAIN", "F10", "FileFormat.exe /DIR=M:\\MIVORA\\FILEFORMAT.EXE /AUTO");
    ::DeleteFileA(kPatientContext);
    WriteIni(kPatientContext, "PATIENTDATA", "numpat", "99");
    WriteIni(kPatientContext, "PATIENTDATA", "numfact", "12");
    WriteIni(kPatientContext, "PATIENTDATA", "Keep", "yes");
    WriteIni(kPatientContext, "OTHER", "Tool", "kept");
    ASSERT_NE(shell.StartAndWaitForFrame("PAT=42"), nullptr);

    shell.PressKey(VK_F10);
    const std::string log = CShellSession::LogOf("FILEFORMAT");
    ASSERT_TRUE(e2e::WaitForLogLine(log, "START", 10000));
    std::string start = FirstLogLine(log, "START");
    // Started under the tool's own name, with the patient number only.
    EXPECT_TRUE(Contains(start, "M:\\mivora\\FileFormat.exe\" 42 cwd=")) << start;
    EXPECT_EQ("0", ReadIniValue(kPatientContext, "PATIENTDATA", "numpat"));
    EXPECT_EQ("0", ReadIniValue(kPatientContext, "PATIENTDATA", "numfact"));
    EXPECT_EQ("M:\\kem\\user1", ReadIniValue(kPatientContext, "PATIENTDATA", "UserDir"));
    EXPECT_EQ("M:\\kem\\user1", ReadIniValue(kPatientContext, "PATIENTDATA", "PatientDir"));
    EXPECT_EQ("yes", ReadIniValue(kPatientContext, "PATIENTDATA", "Keep"));
    EXPECT_EQ("kept", ReadIniValue(kPatientContext, "OTHER", "Tool"));

    // Its window open, the next press wakes it instead of starting another.
    ASSERT_NE(e2e::WaitForWindow(nullptr, "FileFormat", 10000), nullptr);
    WriteIni(kPatientContext, "PATIENTDATA", "numpat", "7");
    shell.PressKey(VK_F10);
    char szWake[64];
    std::snprintf(szWake, sizeof szWake, "WM_COMMAND 8039 %ld",
                  static_cast<long>(reinterpret_cast<LONG_PTR>(shell.Frame())));
    ASSERT_TRUE(e2e::WaitForLogLine(log, szWake, 10000));
    EXPECT_EQ(1u, CountLogLines(log, "START"));
    EXPECT_EQ("0", ReadIniValue(kPatientContext, "PATIENTDATA", "numpat"));
}

TEST_F(HomeCommands, ExecutableLocksTheViewExceptTheReminderTool)
{
    CShellSession shell;
    ASSERT_NE(shell.StartAndWaitForFrame("PAT=42"), nullptr);

    // Exactly "APPTREMIND.EXE": the view keeps its commands.
    shell.PressKey(VK_F9);
    ASSERT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("APPTREMIND"), "START", 10000));
    ::DeleteFileA(kPatientContext);
    shell.PressKey(VK_F6);
    const std::string batchLog = CShellSession::LogOf("BATCHFORMAT");
    ASSERT_TRUE(e2e::WaitForLogLine(batchLog, "START", 10000));
    EXPECT_TRUE(Contains(FirstLogLine(batchLog, "START"), "BatchFormat.exe\" 42")) << FirstLogLine(batchLog, "START");
    EXPECT_EQ("0", ReadIniValue(kPatientContext, "PATIENTDATA", "numpat"));

    // Any other executable: from now on the frame library takes the commands.
    shell.PressKey(VK_F4);
    ASSERT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("ESTIMATES"), "START", 10000));
    ::DeleteFileA(kPatientContext);
    shell.PressKey(VK_F10);
    const std::string fileLog = CShellSession::LogOf("FILEFORMAT");
    ASSERT_TRUE(e2e::WaitForLogLine(fileLog, "START", 10000));
    EXPECT_TRUE(Contains(FirstLogLine(fileLog, "START"), "FILEFORMAT.EXE\" 42")) << FirstLogLine(fileLog, "START");
    EXPECT_FALSE(FileExists(kPatientContext));

    // Escape and Ctrl+Z are the frame library's too, which has no use for
    // them: the menu it opened stays.
    shell.PressKey(VK_F2);
    ASSERT_TRUE(ShowsMenu(shell, "DOSSIER"));
    shell.PressKey(VK_ESCAPE);
    shell.Command(1300);
    ASSERT_TRUE(shell.Barrier());
    EXPECT_TRUE(ShowsMenu(shell, "DOSSIER"));
}

TEST_F(HomeCommands, ProtectedMenusAskForTheirCodeOnlyWhenOneIsSet)
{
    DemoPracticeOptions options;
    options.statsCode = "XYZ";  // no accounts code
    CShellSession shell(options);
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);

    shell.PressKey(VK_F3);
    ASSERT_TRUE(ShowsMenu(shell, "CMPTNORMAL"));
    shell.PressKey(VK_ESCAPE);
    ASSERT_TRUE(ShowsMenu(shell, "MAIN"));

    shell.PressKey(VK_F5);
    ASSERT_TRUE(shell.Barrier());
    EXPECT_TRUE(ShowsMenu(shell, "MAIN"));
    // While the code is typed, module commands only give the focus back.
    shell.PressKey(VK_F1);
    shell.Type("XYZ");
    EXPECT_TRUE(ShowsMenu(shell, "STATISTIQUE"));
    EXPECT_EQ(0u, e2e::CountProcesses("PATIENTFILE.EXE"));
    EXPECT_EQ(0u, CountLogLines(CShellSession::LogOf("PATIENTFILE"), "START"));
}

const char kCannotStart[] = "Impossible de démarrer le module - M:\\mivora\\MISSING.EXE";

// Presses F4, whose text names a module that is not there, and expects one
// report of it, and no second once the shell has handled what came after.
void ExpectOneReportOnF4(const CShellSession& shell)
{
    shell.PressKey(VK_F4);
    HWND hwndBox = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndBox, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndBox), kCannotStart);
    ASSERT_TRUE(e2e::AnswerMessageBox(hwndBox, IDOK));
    ASSERT_TRUE(shell.Barrier());
    HWND hwndSecond = shell.WaitForMessageBox(nullptr, 0);
    EXPECT_EQ(hwndSecond, nullptr) << "then: " << e2e::MessageBoxText(hwndSecond);
    if (hwndSecond) e2e::AnswerMessageBox(hwndSecond, IDOK);
}

TEST_F(HomeCommands, OneKeyPressStartsOnceAndReportsAFailureOnce)
{
    CShellSession shell;
    WriteIni(kMenus, "MAIN", "F4", "MISSING.EXE");
    ASSERT_NE(shell.StartAndWaitForFrame("PAT=42"), nullptr);

    // Through the view: one attempt, one message, and no lock after it:
    // the view still starts the batch tools itself, under their own names.
    ExpectOneReportOnF4(shell);
    shell.PressKey(VK_F10);
    const std::string fileLog = CShellSession::LogOf("FILEFORMAT");
    ASSERT_TRUE(e2e::WaitForLogLine(fileLog, "START", 10000));
    EXPECT_TRUE(Contains(FirstLogLine(fileLog, "START"), "M:\\mivora\\FileFormat.exe\" 42")) << FirstLogLine(fileLog, "START");

    // Through the frame library alone, once an executable has locked the view.
    shell.PressKey(VK_F1);
    ASSERT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("PATIENTFILE"), "START", 10000));
    ExpectOneReportOnF4(shell);
    EXPECT_EQ(e2e::CountProcesses("PATIENTFILE.EXE"), 1u);
}

TEST_F(HomeCommands, OneKeyPressOpensAMenuOnce)
{
    CShellSession shell;
    // Carried out twice, the menu text would open the menu, then run the
    // same key of that menu.
    WriteIni(kMenus, "MAIN", "F4", "MENU=SOUSMENU");
    WriteIni(kMenus, "SOUSMENU", "Parent", "MAIN");
    WriteIni(kMenus, "SOUSMENU", "F1", "PATIENTFILE.EXE");
    WriteIni(kMenus, "SOUSMENU", "F1Label", "Sous-menu");
    WriteIni(kMenus, "SOUSMENU", "F4", "MISSING.EXE");
    WriteIni(kMenus, "SOUSMENU", "Alt9", "BARRIER.EXE");
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    shell.PressKey(VK_F4);
    ASSERT_TRUE(shell.WaitForButtonText(1071, "Sous-menu"));
    ASSERT_TRUE(shell.Barrier());
    HWND hwndBox = shell.WaitForMessageBox(nullptr, 0);
    EXPECT_EQ(hwndBox, nullptr) << e2e::MessageBoxText(hwndBox);
    if (hwndBox) e2e::AnswerMessageBox(hwndBox, IDOK);
}

// The window that has the keyboard focus in the shell's thread.
HWND FocusOf(const CShellSession& shell)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    DWORD dwThread = ::GetWindowThreadProcessId(shell.Frame(), nullptr);
    return ::GetGUIThreadInfo(dwThread, &info) ? info.hwndFocus : nullptr;
}

TEST_F(HomeCommands, FocusIsOnTheFrameWhileACodeIsAskedOnTheViewOtherwise)
{
    {
        DemoPracticeOptions options;
        options.statsCode = "XYZ";
        CShellSession shell(options);
        HWND hwndFrame = shell.StartAndWaitForFrame();
        ASSERT_NE(hwndFrame, nullptr);
        ASSERT_TRUE(shell.Barrier());
        EXPECT_EQ(FocusOf(shell), ::GetDlgItem(hwndFrame, 2000));
        shell.PressKey(VK_F5);  // the statistics code is asked
        ASSERT_TRUE(shell.Barrier());
        EXPECT_EQ(FocusOf(shell), hwndFrame);
    }
    CShellSession shell(WithStartCode("AB1"));
    HWND hwndFrame = shell.StartAndWaitForFrame();
    ASSERT_NE(hwndFrame, nullptr);
    ASSERT_TRUE(shell.Barrier());
    EXPECT_EQ(FocusOf(shell), hwndFrame);
}

}  // namespace
