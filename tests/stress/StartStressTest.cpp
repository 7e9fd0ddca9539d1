// The real Mivora.exe started and ended many times in a row, across the
// practices and command lines of the end-to-end tests, with Wine's heap
// checking on (WINEDEBUG=warn+heap in its environment: the heap is
// validated on each call). Every start must end once asked, with exit code
// 0 (or 1 when its frame was closed while it was being built). Wine writes a heap report to the standard error that the program
// inherits from this test; CTest fails the test on any (see CMakeLists.txt).
//
// MIVORA_STRESS_STARTS sets the number of starts (default 40, about a
// minute); README gives the full-size command.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "Harness.h"
#include "ScratchDir.h"

namespace {

const int kDefaultStarts = 40;
const DWORD kStartDeadlineMs = 60000;
// A key posted while a box was about to open goes to the box's loop and is
// lost: asked again once a box has been seen and answered since, and after
// a while in case it went unseen.
const DWORD kEndRepeatMs = 3000;

const char kProgramFolder[] = "M:\\mivora";
const char kUserDir[] = "M:\\kem\\user1";
const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";

int StartCount()
{
    char szValue[32] = {};
    DWORD n = ::GetEnvironmentVariableA("MIVORA_STRESS_STARTS", szValue, sizeof szValue);
    int nStarts = n > 0 && n < sizeof szValue ? std::atoi(szValue) : 0;
    return nStarts > 0 ? nStarts : kDefaultStarts;
}

void WriteIniValue(const std::string& strFile, const char* pszSection, const char* pszKey, const char* pszValue)
{
    ::WritePrivateProfileStringA(pszSection, pszKey, pszValue, strFile.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, strFile.c_str());
}

void Truncate(const std::string& strFile, LONG nSize)
{
    CAutoHandle file(::CreateFileA(strFile.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file.IsValid()) << strFile;
    ::SetFilePointer(file, nSize, nullptr, FILE_BEGIN);
    ::SetEndOfFile(file);
}

// A folder name of n characters.
std::string LongName(size_t n, char ch)
{
    return std::string(n, ch);
}

// The user directory moved to a long folder holding a copy of the
// practice's files: paths close to MAX_PATH everywhere.
void MoveUserDirToLongFolder()
{
    std::string strDir = "M:\\kem\\" + LongName(100, 'u') + "\\" + LongName(100, 'v');
    ASSERT_TRUE(::CreateDirectoryA(("M:\\kem\\" + LongName(100, 'u')).c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA(strDir.c_str(), nullptr));
    for (const char* pszFile : { "param", "parcpam", "lastrec", "identite", "fparams.ini", "menus.ini" }) {
        std::string strFrom = std::string(kUserDir) + "\\" + pszFile;
        if (FileExists(strFrom)) ::CopyFileA(strFrom.c_str(), (strDir + "\\" + pszFile).c_str(), FALSE);
    }
    WriteIniValue(kFrameIni, "DIRECTORIES", "UserDir", strDir.c_str());
    WriteIniValue(kFrameIni, "DIRECTORIES", "PatientDir", strDir.c_str());
    WriteIniValue(kFrameIni, "DIRECTORIES", "ProfileDir", ("C:\\kprofile\\" + LongName(200, 'p')).c_str());
}

// Directories longer than any Windows path: nothing can be found there.
void PointDirectoriesBeyondMaxPath()
{
    std::string strLong = "M:\\kem\\" + LongName(150, 'x') + "\\" + LongName(150, 'y');
    WriteIniValue(kFrameIni, "DIRECTORIES", "UserDir", strLong.c_str());
    WriteIniValue(kFrameIni, "DIRECTORIES", "ProfileDir", ("C:\\" + LongName(300, 'p')).c_str());
    WriteIniValue(kFrameIni, "DIRECTORIES", "TempDir", ("C:\\" + LongName(300, 't')).c_str());
    WriteIniValue(kFrameIni, "DIRECTORIES", "RadioDir", (strLong + "\\radio").c_str());
    WriteIniValue(kFrameIni, "MENUBMP", "Path", (strLong + "\\menu.png").c_str());
}

struct Practice {
    const char* name;
    DemoPracticeOptions options;
    std::function<void()> alter;  // after the practice is built
};

std::vector<Practice> Practices()
{
    DemoPracticeOptions codes;
    codes.startCode = "AB1";
    codes.accountsCode = "CP2";
    codes.statsCode = "ST3";
    DemoPracticeOptions noCard;
    noCard.psNumber = "";
    DemoPracticeOptions memo;
    memo.withMemo = true;
    DemoPracticeOptions noCardWithMemo = noCard;
    noCardWithMemo.withMemo = true;
    DemoPracticeOptions mismatch;
    mismatch.versionText = "KEM V14.00";
    const std::string user = kUserDir;
    return {
        { "standard practice", DemoPracticeOptions(), nullptr },
        { "access codes", codes, nullptr },
        { "no card recorded, memo", noCardWithMemo, nullptr },
        { "missing data files", DemoPracticeOptions(),
          [user] {
              ::DeleteFileA((user + "\\param").c_str());
              ::DeleteFileA((user + "\\parcpam").c_str());
          } },
        { "short data files", DemoPracticeOptions(),
          [user] {
              Truncate(user + "\\param", 37);
              Truncate(user + "\\parcpam", 200);
              Truncate(user + "\\lastrec", 5);
          } },
        { "no disk marker, no practice settings", memo,
          [user] {
              ::DeleteFileA("M:\\kem\\kemdisk.dat");
              ::DeleteFileA((user + "\\fparams.ini").c_str());
              ::DeleteFileA((user + "\\menus.ini").c_str());
          } },
        { "long user and profile directories", noCard, &MoveUserDirToLongFolder },
        { "directories beyond MAX_PATH", noCard, &PointDirectoriesBeyondMaxPath },
        { "no workstation settings", DemoPracticeOptions(),
          [] {
              ::DeleteFileA(kFrameIni);
              ::DeleteFileA("C:\\kprofile\\kemconfig.ini");
          } },
        { "database of another version", mismatch, nullptr },
    };
}

// Menu values, patient numbers and caller windows, sound and not.
std::vector<std::string> CommandLines()
{
    return {
        "",
        "KEMUSER",
        "MAIN",
        "IMPDOC PAT=42",
        "MENU=DOSSIER PAT=7 HWND=0",
        "MENU=CMPTNORMAL PAT=-3 HWND=123456",
        "STATISTIQUE PAT=99999999999999999999",
        "MENU=" + LongName(400, 'M') + " PAT=" + LongName(300, '9'),
    };
}

// How a start is ended.
enum Ending {
    END_F8,             // the exit key, once the frame is shown
    END_ALT_F4,         // the system menu's Close
    END_CLOSE_AT_ONCE,  // WM_CLOSE as soon as the frame's window exists
    END_CLOSE_AT_BOX,   // WM_CLOSE while a message box is open, else as F8
    ENDING_COUNT
};
const char* const kEndingNames[] = { "F8", "Alt+F4", "close at once", "close at a box" };

struct ProcessWindows {
    DWORD dwProcessId;
    HWND hwndFrame;
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lParam)
{
    auto* pWindows = reinterpret_cast<ProcessWindows*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hwnd, &dwProcessId);
    if (dwProcessId != pWindows->dwProcessId) return TRUE;
    // Read without a message to the window: a program stopped in a crash
    // answers none.
    char szClass[64] = {};
    WCHAR szCaption[16] = {};
    ::GetClassNameA(hwnd, szClass, sizeof szClass);
    ::InternalGetWindowText(hwnd, szCaption, 16);
    if (std::strcmp(szClass, "#32770") == 0) {
        if (::IsWindowVisible(hwnd)) pWindows->boxes.push_back(hwnd);
    } else if (std::wcscmp(szCaption, L"Mivora") == 0) {
        pWindows->hwndFrame = hwnd;
    }
    return TRUE;
}

ProcessWindows WindowsOf(DWORD dwProcessId)
{
    ProcessWindows windows = { dwProcessId, nullptr, {} };
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Wine's debugger, which it starts on a crash: it holds the crashed
// program (and the test run's output) until it is ended.
std::vector<DWORD> CrashDebuggers()
{
    std::vector<DWORD> ids;
    CAutoHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL bMore = snapshot.IsValid() && ::Process32First(snapshot, &entry); bMore;
         bMore = ::Process32Next(snapshot, &entry)) {
        if (::lstrcmpiA(entry.szExeFile, "winedbg.exe") == 0) ids.push_back(entry.th32ProcessID);
    }
    return ids;
}

void EndCrashDebuggers()
{
    for (DWORD dwId : CrashDebuggers()) {
        CAutoHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, dwId));
        if (process.IsValid() && ::TerminateProcess(process, 1)) ::WaitForSingleObject(process, 10000);
    }
}

// OK where there is one (messages, the countdown), else No, Cancel, Yes. A
// box may be closing already: then there is nothing to press.
void AnswerBox(HWND hwndBox)
{
    for (int nId : { IDOK, IDNO, IDCANCEL, IDYES }) {
        if (HWND hwndButton = ::GetDlgItem(hwndBox, nId)) {
            DWORD_PTR result = 0;
            ::SendMessageTimeoutA(hwndButton, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &result);
            return;
        }
    }
}

// Starts Mivora once and ends it; a failure describes what went wrong.
::testing::AssertionResult StartAndEnd(const std::string& strArgs, Ending ending)
{
    e2e::CProgram program;
    if (!program.Start(std::string(kProgramFolder) + "\\Mivora.exe", strArgs, kProgramFolder,
                       { "WINEDEBUG=warn+heap" }))
        return ::testing::AssertionFailure() << "not started";

    const DWORD dwStart = ::GetTickCount();
    DWORD dwLastEnd = 0;
    bool bBoxSinceEnd = false;
    bool bClosed = false;
    bool bClosedBeforeShown = false;
    while (program.IsRunning()) {
        const DWORD dwNow = ::GetTickCount();
        if (!CrashDebuggers().empty()) {
            EndCrashDebuggers();
            program.Terminate();
            return ::testing::AssertionFailure() << "crashed (Wine started its debugger)";
        }
        if (dwNow - dwStart > kStartDeadlineMs) {
            program.Terminate();
            return ::testing::AssertionFailure() << "still running after " << kStartDeadlineMs << " ms";
        }
        ProcessWindows windows = WindowsOf(program.ProcessId());
        HWND hwndFrame = windows.hwndFrame;
        bool bCloseNow = ending == END_CLOSE_AT_ONCE || (ending == END_CLOSE_AT_BOX && !windows.boxes.empty());
        if (hwndFrame && !bClosed && bCloseNow) {
            bClosedBeforeShown = !::IsWindowVisible(hwndFrame);
            ::PostMessageA(hwndFrame, WM_CLOSE, 0, 0);
            bClosed = true;
        }
        for (HWND hwndBox : windows.boxes) AnswerBox(hwndBox);
        if (dwLastEnd != 0 && !windows.boxes.empty()) bBoxSinceEnd = true;
        bool bAskToEnd = hwndFrame && windows.boxes.empty() && ::IsWindowVisible(hwndFrame) &&
                         (dwLastEnd == 0 || bBoxSinceEnd || dwNow - dwLastEnd > kEndRepeatMs);
        if (bAskToEnd) {
            bBoxSinceEnd = false;
            if (ending == END_ALT_F4)
                ::PostMessageA(hwndFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                e2e::PostKey(hwndFrame, VK_F8);
            dwLastEnd = dwNow;
        }
        ::Sleep(20);
    }
    // A close sent before the frame was shown may reach it while it is
    // still being built: that start did not complete and ends with the
    // failure code 1.
    DWORD dwCode = program.ExitCode();
    if (dwCode != 0 && !(bClosedBeforeShown && dwCode == 1))
        return ::testing::AssertionFailure() << "exit code 0x" << std::hex << dwCode;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(StartStress, EveryStartEndsCleanlyUnderHeapChecking)
{
    const std::vector<Practice> practices = Practices();
    const int nStarts = StartCount();
    const std::vector<std::string> commandLines = CommandLines();
    int nDone = 0;
    // The practices in turn, each for an equal share of the starts; within
    // a practice every start takes the next command line and ending.
    for (size_t p = 0; p < practices.size() && nDone < nStarts; ++p) {
        const Practice& practice = practices[p];
        SCOPED_TRACE(practice.name);
        e2e::KillLeftovers();
        e2e::BuildPractice(practice.options);
        if (practice.alter) practice.alter();
        const int nShare = (nStarts - nDone + static_cast<int>(practices.size() - p) - 1) /
                           static_cast<int>(practices.size() - p);
        const DWORD dwPracticeStart = ::GetTickCount();
        for (int i = 0; i < nShare; ++i, ++nDone) {
            const std::string& strArgs = commandLines[(nDone + p) % commandLines.size()];
            const Ending ending = static_cast<Ending>(nDone % ENDING_COUNT);
            EXPECT_TRUE(StartAndEnd(strArgs, ending))
                << "start " << nDone + 1 << ", arguments \"" << strArgs.substr(0, 60) << "\", ended by "
                << kEndingNames[ending];
            // Modules the shell started would stop the next start.
            e2e::KillLeftovers();
        }
        std::printf("%s: %d starts in %lu ms\n", practice.name, nShare,
                    static_cast<unsigned long>(::GetTickCount() - dwPracticeStart));
    }
    EXPECT_EQ(nDone, nStarts);
}
