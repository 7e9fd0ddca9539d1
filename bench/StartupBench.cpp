// Times program starts and closes under Wine, the programs taking turns:
//
//   StartupBench --runs N --cwd <folder> [--before <name>=<from>><to> ...]
//                [--against <name> ...] <name>=<program> [<name>=<program> ...]
//
// --before copies a file over another before each start of that program
// (outside the times), e.g. a station file of a given size. --against adds
// the ratios of every program to that one beside those to the first.
// Start: from process creation until the program shows a window and waits
// for input (its first paint done). Close: from F8 posted to that window
// until the process has ended. Each series is preceded by one untimed run of
// each program. Prints every time, the medians and each program's medians
// against the first program's (and those named by --against). A message box
// shown by a program during its start is an error: the figures would not be
// those of a plain start.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/AfxHandle.h"

namespace {

const DWORD kStepTimeoutMs = 60000;

struct Program {
    std::string name;
    std::string path;
    std::string copyFrom, copyTo;  // copied before each start, when given
    std::vector<double> startMs;
    std::vector<double> closeMs;
};

double NowMs()
{
    static LARGE_INTEGER s_frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(s_frequency.QuadPart);
}

struct WindowSearch {
    DWORD dwProcessId;
    const char* pszClass;  // null: any class but message boxes
    HWND hwndFound;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<WindowSearch*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hwnd, &dwProcessId);
    if (dwProcessId != pSearch->dwProcessId || !::IsWindowVisible(hwnd)) return TRUE;
    char szClass[64] = {};
    ::GetClassNameA(hwnd, szClass, sizeof szClass);
    bool bBox = std::strcmp(szClass, "#32770") == 0;
    if (pSearch->pszClass ? std::strcmp(szClass, pSearch->pszClass) != 0 : bBox) return TRUE;
    pSearch->hwndFound = hwnd;
    return FALSE;
}

HWND VisibleWindowOf(DWORD dwProcessId, const char* pszClass)
{
    WindowSearch search = { dwProcessId, pszClass, nullptr };
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.hwndFound;
}

void Fail(const std::string& strWhat)
{
    std::fprintf(stderr, "StartupBench: %s\n", strWhat.c_str());
    std::exit(1);
}

// Starts the program and returns its process once it shows a window and
// waits for input; *pHwnd receives that window.
CAutoHandle StartAndWaitShown(const Program& program, const std::string& cwd, HWND* pHwnd)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string commandLine = "\"" + program.path + "\"";
    if (!::CreateProcessA(program.path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          cwd.c_str(), &si, &pi)) {
        Fail("cannot start " + program.path + " (error " + std::to_string(::GetLastError()) + ")");
    }
    CAutoHandle process(pi.hProcess);
    ::CloseHandle(pi.hThread);

    const double tEnd = NowMs() + kStepTimeoutMs;
    ::WaitForInputIdle(process, kStepTimeoutMs);
    HWND hwnd = nullptr;
    while (!(hwnd = VisibleWindowOf(pi.dwProcessId, nullptr))) {
        if (NowMs() > tEnd || ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0)
            Fail(program.name + " showed no window");
        ::Sleep(1);
    }
    if (HWND hwndBox = VisibleWindowOf(pi.dwProcessId, "#32770")) {
        char szText[512] = {};
        ::GetDlgItemTextA(hwndBox, 0xFFFF, szText, sizeof szText);
        Fail(program.name + " showed a message box at start: " + szText);
    }
    *pHwnd = hwnd;
    return process;
}

void PostF8(HWND hwnd)
{
    LPARAM lScan = static_cast<LPARAM>(::MapVirtualKeyA(VK_F8, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageA(hwnd, WM_KEYDOWN, VK_F8, 1 | lScan);
    ::PostMessageA(hwnd, WM_KEYUP, VK_F8, 1 | lScan | (1L << 30) | (1UL << 31));
}

void RunOnce(Program& program, const std::string& cwd, bool bTimed)
{
    if (!program.copyFrom.empty()) {
        if (!::CopyFileA(program.copyFrom.c_str(), program.copyTo.c_str(), FALSE))
            Fail("cannot copy " + program.copyFrom + " to " + program.copyTo);
        // On the disk before the start, as a file of the day before would be:
        // the program's own flush must not write the copy.
        CAutoHandle copy(::CreateFileA(program.copyTo.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!copy.IsValid() || !::FlushFileBuffers(copy)) Fail("cannot flush " + program.copyTo);
    }
    HWND hwnd = nullptr;
    double t0 = NowMs();
    CAutoHandle process = StartAndWaitShown(program, cwd, &hwnd);
    double t1 = NowMs();
    PostF8(hwnd);
    if (::WaitForSingleObject(process, kStepTimeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(process, 1);
        Fail(program.name + " did not end after F8");
    }
    double t2 = NowMs();
    if (!bTimed) return;
    program.startMs.push_back(t1 - t0);
    program.closeMs.push_back(t2 - t1);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void PrintSeries(const char* pszWhat, const std::vector<double>& values)
{
    std::printf("  %-6s", pszWhat);
    for (double v : values) std::printf(" %6.1f", v);
    std::printf("\n");
}

// Ratios of the medians, and the medians of the ratios of the runs that
// took turns: the latter holds better when the machine's load drifts.
void PrintRatios(const std::vector<Program>& programs, const Program& reference)
{
    const double refStart = Median(reference.startMs), refClose = Median(reference.closeMs);
    std::printf("\n| Program | Start (median ms) | Close after F8 (median ms) | Start ratio to %s "
                "| Close ratio to %s | Start ratio, run by run | Close ratio, run by run |\n",
                reference.name.c_str(), reference.name.c_str());
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Program& program : programs) {
        std::vector<double> startRatios, closeRatios;
        for (size_t i = 0; i < program.startMs.size(); ++i) {
            startRatios.push_back(program.startMs[i] / reference.startMs[i]);
            closeRatios.push_back(program.closeMs[i] / reference.closeMs[i]);
        }
        double start = Median(program.startMs), close = Median(program.closeMs);
        std::printf("| %s | %.1f | %.1f | %.2f | %.2f | %.2f | %.2f |\n", program.name.c_str(), start, close,
                    start / refStart, close / refClose, Median(startRatios), Median(closeRatios));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int nRuns = 10;
    std::string cwd = ".";
    std::vector<Program> programs;
    std::vector<std::string> befores;
    std::vector<std::string> againsts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--before" && i + 1 < argc) {
            befores.push_back(argv[++i]);
        } else if (arg == "--against" && i + 1 < argc) {
            againsts.push_back(argv[++i]);
        } else if (arg == "--runs" && i + 1 < argc) {
            nRuns = std::atoi(argv[++i]);
        } else if (arg == "--cwd" && i + 1 < argc) {
            cwd = argv[++i];
        } else if (arg.find('=') != std::string::npos && arg[0] != '-') {
            size_t nEq = arg.find('=');
            Program program;
            program.name = arg.substr(0, nEq);
            program.path = arg.substr(nEq + 1);
            programs.push_back(program);
        } else {
            Fail("usage: StartupBench --runs N --cwd <folder> <name>=<program> ...");
        }
    }
    if (programs.empty() || nRuns < 1) Fail("usage: StartupBench --runs N --cwd <folder> <name>=<program> ...");
    for (const std::string& before : befores) {
        size_t nEq = before.find('='), nTo = before.find('>');
        if (nEq == std::string::npos || nTo == std::string::npos || nTo < nEq) Fail("--before <name>=<from>><to>");
        bool bFound = false;
        for (Program& program : programs) {
            if (program.name != before.substr(0, nEq)) continue;
            program.copyFrom = before.substr(nEq + 1, nTo - nEq - 1);
            program.copyTo = before.substr(nTo + 1);
            bFound = true;
        }
        if (!bFound) Fail("--before names no program: " + before);
    }
    for (const std::string& against : againsts) {
        bool bFound = false;
        for (const Program& program : programs) bFound = bFound || program.name == against;
        if (!bFound) Fail("--against names no program: " + against);
    }

    for (Program& program : programs) RunOnce(program, cwd, false);
    for (int run = 0; run < nRuns; ++run) {
        for (Program& program : programs) RunOnce(program, cwd, true);
    }

    std::printf("Times in ms, %d runs each, programs taking turns:\n", nRuns);
    for (const Program& program : programs) {
        std::printf("%s\n", program.name.c_str());
        PrintSeries("start", program.startMs);
        PrintSeries("close", program.closeMs);
    }
    PrintRatios(programs, programs.front());
    for (const std::string& against : againsts) {
        const Program* pReference = nullptr;
        for (const Program& program : programs) {
            if (program.name == against) pReference = &program;
        }
        std::printf("\nAgainst %s:\n", against.c_str());
        PrintRatios(programs, *pReference);
    }
    std::fflush(stdout);
    return 0;
}
