// End-to-end test helpers: the practice on drive M:, programs started under
// Wine, their windows and message boxes, keys, stand-in logs and pictures of
// the screen. Every program of a test shares the Wine prefix of the test run:
// searches for the windows and boxes of a program are made through its
// CProgram, so that another program's window never answers for it.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/AfxHandle.h"
#include "tools/demo/DemoPractice.h"

namespace e2e {

// Windows path of the build's program folder (Mivora.exe, standin.exe, ...).
std::string BinDir();
// The practice's drive, "M:" (mapped by scripts/test.sh).
std::string PracticeDrive();
// Builds the practice on drive M: from BinDir() (opts.drive and opts.binDir
// are replaced). When it cannot, the test fails and stops at once (a
// CTestStop is thrown): nothing a test checks means anything without it.
void BuildPractice(DemoPracticeOptions opts = DemoPracticeOptions());

// Thrown to stop a test whose set-up failed; GoogleTest reports it as a
// failure of that test.
class CTestStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One started program. The destructor ends a program still running.
class CProgram {
public:
    CProgram() = default;
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // Starts "<exePath>" <args> in cwd (empty: the test's own), with extra
    // environment entries "NAME=value" that replace any of the same name.
    // The program's standard handles are NUL, so neither it nor what it
    // starts holds the test runner's output pipes.
    bool Start(const std::string& exePath, const std::string& args = "", const std::string& cwd = "",
               const std::vector<std::string>& environment = {});
    // True when the program has ended within the time.
    bool WaitForExit(DWORD dwTimeoutMs);
    // The exit code; STILL_ACTIVE (259) while running.
    DWORD ExitCode() const;
    bool IsRunning() const;
    DWORD ProcessId() const { return m_dwProcessId; }
    // Terminates the program if it still runs and waits for it.
    void Terminate();

    // A top-level window of this program with this class and caption (null:
    // any; compared exactly), or null after the time.
    HWND WaitForWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs) const;
    // A message box of this program with this caption, or null after the
    // time. Other dialogs of the program are not message boxes.
    HWND WaitForMessageBox(const char* pszCaption, DWORD dwTimeoutMs) const;
    // The visible top-level windows of this program.
    std::vector<HWND> VisibleWindows() const;
    // Waits until the program ends (within the time) and reports a test
    // failure, naming the window, for every window it shows meanwhile that
    // was not shown already when the wait began.
    bool EndsWithoutShowingMore(DWORD dwTimeoutMs) const;

private:
    CAutoHandle m_process;
    DWORD m_dwProcessId = 0;
};

// A top-level window of any program with this class and caption (null:
// any), or null after the time: the windows of the programs that the program
// under test starts itself.
HWND WaitForWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs);
// True once no such window exists (within the time).
bool WaitForNoWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs);
// True once this very window has gone (within the time): an answered box,
// not any box of its caption.
bool WaitUntilGone(HWND hwnd, DWORD dwTimeoutMs);
// True when the window is a message box: a dialog with the message's text
// control.
bool IsMessageBox(HWND hwnd);
// The message of a message box, in the ANSI code page (Windows-1252).
std::string MessageBoxText(HWND hwndBox);
// Clicks the box's button with this id (IDOK 1, IDYES 6, IDNO 7, ...).
// Reports a test failure and returns false when the box has no such button.
bool AnswerMessageBox(HWND hwndBox, int nButtonId);
// How many running processes have this file name ("APPTREMIND.EXE"; case
// ignored). A process shows a start as soon as it exists, before anything
// it writes.
size_t CountProcesses(const char* pszExeName);

// BARRIER.EXE, the build's stand-in made to log its start and leave, in a
// shell's program folder, behind Alt+9 in every menu of menus.ini.
void InstallBarrier(const std::string& programFolder, const std::string& menusIni);
// Returns once the shell whose frame this is has handled everything posted
// to it before: Alt+9, which the frame library reads from the menus as the
// start of BARRIER.EXE, is posted and that start awaited (its log line).
// Whatever an earlier message started or showed has done so by then. False
// (with a test failure) when the shell did not get there.
bool PassBarrier(HWND hwndFrame, const std::string& programFolder);

// Posted through the target's message queue, as typed keys would be.
void PostKey(HWND hwnd, UINT vk);
void PostChars(HWND hwnd, const char* pszChars);
void PostCommand(HWND hwnd, UINT nId, LPARAM lParam = 0);

// The lines of a log (a stand-in's), without line ends; none when missing.
std::vector<std::string> ReadLog(const std::string& path);
// True once a line of the log contains the text (within the time).
bool WaitForLogLine(const std::string& path, const std::string& text, DWORD dwTimeoutMs);

// Saves what the screen shows of a window (null: the whole screen) as PNG.
bool SavePicture(HWND hwnd, const std::string& pngPath);

// What the screen shows of a window, pixel by pixel.
struct CScreenPixels {
    int cx = 0, cy = 0;
    std::vector<COLORREF> pixels;  // row by row, from the top
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * cx + x]; }
    bool operator==(const CScreenPixels& other) const
    {
        return cx == other.cx && cy == other.cy && pixels == other.pixels;
    }
};
// The window's pixels once two pictures taken in a row are the same (it has
// finished painting); false when they still differ after the time.
bool CaptureSettled(HWND hwnd, CScreenPixels* pPixels, DWORD dwTimeoutMs = 10000);

// Ends every program an earlier test left running: everything in the Wine
// prefix but Wine's own services (under the Windows folder) and this test.
void KillLeftovers();

// Base of end-to-end tests: each starts and ends without leftovers.
class CEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { KillLeftovers(); }
    void TearDown() override { KillLeftovers(); }
};

}  // namespace e2e
