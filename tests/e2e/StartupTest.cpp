// Starting the shell: one copy only, open module windows, the portable
// database, the working disk, the start code and the caller window.
#include <gtest/gtest.h>

#include <string>

#include "ShellSession.h"
#include "framework/AfxHandle.h"

namespace {

// The exact question the shell asks when kemdisk.dat has [PostgreSQL] Saved=1; the tests below
// answer it with IDNO or IDYES.
const char kPortableQuestion[] =
    "Vous exécutez KeM à partir de votre pocketKeM.\nLa base de données n'a pas été synchronisée vers votre PC "
    "depuis la dernière sauvegarde.\nVoulez-vous le faire maintenant ?";
// Shown unless [CONTROLDISK] TypeDisk in kemdisk.dat is exactly "TRAVAIL"; the start goes on after
// it.
const char kDiskWarning[] =
    "Vous travaillez actuellement avec le disque de sauvegarde ou bien votre disque n'est pas reconnu par le "
    "système.\nVeuillez prendre contact avec le service technique avant de continuer.";
// The working-disk file: it holds both the Saved flag the restore path checks and the TypeDisk the
// warning checks.
const char kKemDisk[] = "M:\\kem\\kemdisk.dat";

// The restore tool's stand-in leaves [PostgreSQL] Saved at this value when
// it ends.
void RestoreToolLeavesSaved(const char* pszValue)
{
    const std::string ini = "M:\\mivora\\RestorePostgresPocketKemData.ini";
    WriteIni(ini, "STANDIN", "WriteFile", kKemDisk);
    WriteIni(ini, "STANDIN", "WriteSection", "PostgreSQL");
    WriteIni(ini, "STANDIN", "WriteKey", "Saved");
    WriteIni(ini, "STANDIN", "WriteValue", pszValue);
    WriteIni(ini, "STANDIN", "ExitAfterStart", "1");
    // It writes its verdict only after a while: a shell that did not wait
    // would read Saved=1 still.
    WriteIni(ini, "STANDIN", "LingerMs", "400");
}

}  // namespace

TEST(Startup, SecondCopyEndsWithoutWindowOrMessage)
{
    CShellSession first;
    HWND hwndFrame = first.StartAndWaitForFrame();
    ASSERT_NE(hwndFrame, nullptr);

    e2e::CProgram second;
    // Started straight from the program folder, with no extra environment, while the first copy
    // still runs.
    ASSERT_TRUE(second.Start("M:\\mivora\\Mivora.exe", "", "M:\\mivora", {}));
    EXPECT_TRUE(second.EndsWithoutShowingMore(15000));
    // The first copy is not brought forward either: it is still the window
    // the test last activated.
    EXPECT_EQ(FindShellFrame(), hwndFrame);
}

TEST(Startup, WithoutItsSingleCopyGuardTheStartStopsWithAMessage)
{
    // Another kind of object holds the mutex's name: the system gives no
    // mutex at all, and nothing would keep a second copy out.
    CShellSession shell;
    // The event is created before the shell starts and is held for the whole test.
    CAutoHandle squatter(::CreateEventA(nullptr, TRUE, FALSE, "MIVORAAPP"));
    ASSERT_TRUE(squatter.IsValid());
    shell.Start();
    HWND hwndBox = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndBox, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndBox),
              "Mivora ne peut pas v\xE9rifier qu'il n'est pas d\xE9j\xE0 ouvert sur ce poste.\nVeuillez red\xE9marrer "
              "l'ordinateur puis relancer Mivora.");
    // A timeout of 0 checks once, with no wait, that no frame exists while the box is up.
    EXPECT_EQ(shell.WaitForFrame(0), nullptr);
    e2e::AnswerMessageBox(hwndBox, IDOK);
    ASSERT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
    // A refused start must end with a nonzero exit code, not a normal exit.
    EXPECT_NE(shell.Program().ExitCode(), 0u);
}

TEST(Startup, HiddenBackgroundToolDoesNotStopTheStart)
{
    CShellSession shell;
    // A hidden EClaim window is not a module window to bring forward, so the frame still opens.
    shell.StartStandIn("eclaim.exe", "--hidden");
    ASSERT_NE(e2e::WaitForWindow(nullptr, "EClaim", 10000), nullptr);
    EXPECT_NE(shell.StartAndWaitForFrame(), nullptr);
}

TEST(Startup, HiddenModuleWindowIsShownAndTheStartEnds)
{
    CShellSession shell;
    // A hidden PatientFile window makes the shell show it and end instead of building its own
    // frame.
    shell.StartStandIn("PATIENTFILE.EXE", "--hidden");
    HWND hwndModule = e2e::WaitForWindow(nullptr, "PatientFile", 10000);
    ASSERT_NE(hwndModule, nullptr);
    ASSERT_FALSE(::IsWindowVisible(hwndModule));

    shell.Start();
    EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
    EXPECT_TRUE(::IsWindowVisible(hwndModule));
}

TEST(Startup, AnyMenuValueSkipsTheModuleProbe)
{
    // With either argument the hidden module window is left alone and the frame opens; only these
    // two values are tried.
    for (const char* args : { "MAIN", "KEMUSER" }) {
        CShellSession shell;
        shell.StartStandIn("PATIENTFILE.EXE", "--hidden");
        ASSERT_NE(e2e::WaitForWindow(nullptr, "PatientFile", 10000), nullptr);
        EXPECT_NE(shell.StartAndWaitForFrame(args), nullptr) << args;
    }
}

TEST(Startup, PortableDatabaseNotSynchronisedAnsweredNoEndsTheStart)
{
    CShellSession shell;
    // Saved=1 is what makes the shell ask the portable-database question.
    WriteIni(kKemDisk, "PostgreSQL", "Saved", "1");
    shell.Start();
    HWND hwndBox = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndBox, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndBox), kPortableQuestion);
    e2e::AnswerMessageBox(hwndBox, IDNO);
    EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
    // Both checks together show that the tool never ran: no process now and no log line from an
    // earlier one.
    EXPECT_EQ(e2e::CountProcesses("RestorePostgresPocketKemData.exe"), 0u);
    EXPECT_TRUE(e2e::ReadLog(CShellSession::LogOf("RestorePostgresPocketKemData")).empty());
}

TEST(Startup, RestoreToolRunsAndOnlySavedOneEndsTheStart)
{
    struct Case {
        const char* savedAfter;
        bool frameExpected;
    } cases[] = { { "1", false }, { "2", true }, { "0", true } };
    for (const Case& c : cases) {
        CShellSession shell;
        WriteIni(kKemDisk, "PostgreSQL", "Saved", "1");
        RestoreToolLeavesSaved(c.savedAfter);
        shell.Start();
        HWND hwndBox = shell.WaitForMessageBox("Mivora");
        ASSERT_NE(hwndBox, nullptr);
        e2e::AnswerMessageBox(hwndBox, IDYES);
        if (c.frameExpected) {
            EXPECT_NE(shell.WaitForFrame(), nullptr) << c.savedAfter;
        } else {
            EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000)) << c.savedAfter;
        }
        // The tool had ended before the shell went on or stopped.
        std::vector<std::string> toolLog = e2e::ReadLog(CShellSession::LogOf("RestorePostgresPocketKemData"));
        ASSERT_FALSE(toolLog.empty()) << c.savedAfter;
        EXPECT_EQ(toolLog.back(), "EXIT") << c.savedAfter;
    }
}

TEST(Startup, RestoreToolThatCannotStartIsNamed)
{
    CShellSession shell;
    WriteIni(kKemDisk, "PostgreSQL", "Saved", "1");
    // With the tool's program gone, answering yes must end in a failure box that names the path.
    ASSERT_TRUE(::DeleteFileA("M:\\mivora\\RestorePostgresPocketKemData.exe"));
    shell.Start();
    HWND hwndQuestion = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndQuestion, nullptr);
    e2e::AnswerMessageBox(hwndQuestion, IDYES);

    HWND hwndFailure = nullptr;
    // 500 polls of 20 ms, about 10 s; the answered question box is skipped, since it may still be
    // found while it closes.
    for (int i = 0; i < 500 && !hwndFailure; ++i) {
        HWND hwnd = shell.WaitForMessageBox("Mivora", 20);
        if (hwnd && hwnd != hwndQuestion) hwndFailure = hwnd;
    }
    ASSERT_NE(hwndFailure, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndFailure),
              "Impossible de démarrer le module - M:\\mivora\\RestorePostgresPocketKemData.exe");
    e2e::AnswerMessageBox(hwndFailure, IDOK);
    EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
}

TEST(Startup, WorkingDiskWarningUnlessTypeDiskIsTravail)
{
    struct Case {
        const char* typeDisk;  // null: no kemdisk.dat
        bool warning;
    } cases[] = { { nullptr, true }, { "travail", true }, { "SAUVEGARDE", true }, { "TRAVAIL", false } };
    for (const Case& c : cases) {
        CShellSession shell;
        if (c.typeDisk)
            WriteIni(kKemDisk, "CONTROLDISK", "TypeDisk", c.typeDisk);
        else
            ASSERT_TRUE(::DeleteFileA(kKemDisk));
        shell.Start();
        if (c.warning) {
            HWND hwndBox = shell.WaitForMessageBox("Mivora");
            ASSERT_NE(hwndBox, nullptr) << (c.typeDisk ? c.typeDisk : "(missing)");
            EXPECT_EQ(e2e::MessageBoxText(hwndBox), kDiskWarning);
            e2e::AnswerMessageBox(hwndBox, IDOK);
        }
        // Only a warning: the start goes on, with no other box.
        ASSERT_NE(shell.WaitForFrame(), nullptr);
        ASSERT_TRUE(shell.Barrier());
        // Null caption and a 0 timeout: no message box of any caption may be up once the barrier
        // is passed.
        EXPECT_EQ(shell.WaitForMessageBox(nullptr, 0), nullptr) << (c.typeDisk ? c.typeDisk : "(missing)");
    }
}

namespace {

// EnumWindows's in/out record: the process to match goes in, and the frame found comes out, still
// null if none.
struct FrameSearch {
    DWORD dwProcessId;
    HWND hwnd;
};

BOOL CALLBACK FindFrameOfProcess(HWND hwnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<FrameSearch*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hwnd, &dwProcessId);
    char szClass[16] = {}, szCaption[16] = {};
    ::GetClassNameA(hwnd, szClass, sizeof szClass);
    ::GetWindowTextA(hwnd, szCaption, sizeof szCaption);
    // The message box also has the caption Mivora, so dialogs (class #32770) are skipped along
    // with other processes' windows and other captions.
    if (dwProcessId != pSearch->dwProcessId || std::string(szClass) == "#32770" || std::string(szCaption) != "Mivora")
        return TRUE;
    pSearch->hwnd = hwnd;
    // FALSE stops the enumeration at the first match.
    return FALSE;
}

}  // namespace

TEST(Startup, FrameClosedWhileItIsBuiltEndsTheStartWithAFailureCode)
{
    CShellSession shell;
    ASSERT_TRUE(::DeleteFileA(kKemDisk));  // the working-disk warning holds the construction
    shell.Start();
    HWND hwndBox = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndBox, nullptr);
    // The frame's window exists, not shown yet; a shutdown closes it.
    FrameSearch search = { shell.Program().ProcessId(), nullptr };
    ::EnumWindows(&FindFrameOfProcess, reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.hwnd, nullptr);
    // The frame exists but is not shown yet, so the close arrives in the middle of construction.
    EXPECT_FALSE(::IsWindowVisible(search.hwnd));
    ::PostMessageA(search.hwnd, WM_CLOSE, 0, 0);
    DWORD dwStart = ::GetTickCount();
    while (::IsWindow(search.hwnd) && ::GetTickCount() - dwStart < 10000) ::Sleep(20);
    ASSERT_FALSE(::IsWindow(search.hwnd));
    // The box is answered only after the frame is gone, so the start resumes without a frame and
    // must fail.
    e2e::AnswerMessageBox(hwndBox, IDOK);
    EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
    EXPECT_NE(shell.Program().ExitCode(), 0u);
}

TEST(Startup, StartCodeIsAskedUntilTypedRight)
{
    CShellSession shell(WithStartCode("AB1"));
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    // A wrong three-character code leaves module commands off; only the configured code turns them
    // on.
    shell.Type("XYZ");
    EXPECT_FALSE(shell.RunsModuleCommands());
    shell.Type("AB1");
    EXPECT_TRUE(shell.RunsModuleCommands());
}

TEST(Startup, StartCodeOfTwoCharactersNeverMatches)
{
    CShellSession shell(WithStartCode("AB"));
    ASSERT_NE(shell.StartAndWaitForFrame(), nullptr);
    // Neither a trailing space nor a third letter makes a two-character code match.
    shell.Type("AB ");
    shell.Type("ABA");
    EXPECT_FALSE(shell.RunsModuleCommands());
}

namespace {

// The id of the last WM_COMMAND the caller window got; 0 means none yet, so it is reset before the
// shell starts.
UINT g_nCallerCommand = 0;

LRESULT CALLBACK CallerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) g_nCallerCommand = LOWORD(wParam);
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(Startup, CallerWindowIsToldOnceTheFrameIsShown)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &CallerProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "MivoraTestCaller";
    ::RegisterClassA(&wc);
    HWND hwndCaller = ::CreateWindowExA(0, "MivoraTestCaller", "Caller", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        wc.hInstance, nullptr);
    ASSERT_NE(hwndCaller, nullptr);
    g_nCallerCommand = 0;

    CShellSession shell;
    // The caller's handle is passed as a decimal number after HWND=.
    shell.Start("HWND=" + std::to_string(reinterpret_cast<UINT_PTR>(hwndCaller)));
    // The shell sends synchronously: keep this thread's messages flowing.
    DWORD dwStart = ::GetTickCount();
    // Pumping this thread's messages is what lets the shell's synchronous send reach CallerProc;
    // the wait gives up after 20 s.
    while (g_nCallerCommand == 0 && ::GetTickCount() - dwStart < 20000) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        ::Sleep(20);
    }
    EXPECT_EQ(g_nCallerCommand, 8029u);
    EXPECT_NE(FindShellFrame(), nullptr);
    ::DestroyWindow(hwndCaller);
}

TEST(Startup, FrameIsACaptionlessPopupWithTheHomeViewBetweenItsBars)
{
    CShellSession shell;
    HWND hwndFrame = shell.StartAndWaitForFrame();
    ASSERT_NE(hwndFrame, nullptr);
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hwndFrame, GWL_STYLE));
    // Only WS_VISIBLE and WS_CLIPSIBLINGS are masked off, so any other style bit, set or missing,
    // fails the comparison.
    EXPECT_EQ(dwStyle & ~static_cast<DWORD>(WS_VISIBLE | WS_CLIPSIBLINGS), 0x80880000u);
    // No extended style is allowed except WS_EX_WINDOWEDGE.
    EXPECT_EQ(::GetWindowLongA(hwndFrame, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
    EXPECT_EQ(::GetClassLongA(hwndFrame, GCL_STYLE), CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    RECT rcFrame = {};
    ::GetWindowRect(hwndFrame, &rcFrame);
    // The frame covers the whole 1024 x 768 area from the origin.
    EXPECT_EQ(rcFrame.left, 0);
    EXPECT_EQ(rcFrame.top, 0);
    EXPECT_EQ(rcFrame.right, 1024);
    EXPECT_EQ(rcFrame.bottom, 768);

    // The home view is the frame's child with id 2000.
    HWND hwndView = ::GetDlgItem(hwndFrame, 2000);
    ASSERT_NE(hwndView, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hwndView));
    EXPECT_EQ(::GetClassLongA(hwndView, GCL_STYLE), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
    RECT rcView = {};
    ::GetWindowRect(hwndView, &rcView);
    ::MapWindowPoints(nullptr, hwndFrame, reinterpret_cast<POINT*>(&rcView), 2);
    RECT rcClient = {};
    ::GetClientRect(hwndFrame, &rcClient);
    // Under the top button bar (80) and over the lower band (110 high).
    EXPECT_EQ(rcView.left, 0);
    EXPECT_EQ(rcView.top, 80);
    EXPECT_EQ(rcView.right, 1024);
    // 768 - 110 = 658, the top of the lower band.
    EXPECT_EQ(rcView.bottom, 768 - 110);
}
