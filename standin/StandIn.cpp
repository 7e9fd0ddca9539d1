// The stand-in module: copied under the name of any program of the suite, it
// opens a window captioned as that program and logs what it is sent, so that
// tests and the demo can watch the shell start and message its companions.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "StandInLog.h"
#include "framework/AfxGdi.h"
#include "StandInNames.h"

namespace {

struct StandInContext {
    std::string strCaption;
    std::unique_ptr<CStandInLog> pLog;
    // Shared by every stand-in of the practice drive: the order in which
    // they were sent their messages.
    std::unique_ptr<CStandInLog> pJournal;
};


StandInContext g_context;

// Each line goes to the module's own log, and also to the shared journal with the caption in
// front; WinMain creates both logs before any message can arrive.
void LogMessage(const char* pszLine)
{
    g_context.pLog->Line(pszLine);
    g_context.pJournal->Line(g_context.strCaption + " " + pszLine);
}

std::string ModulePath()
{
    char szPath[MAX_PATH] = {};
    // The returned count is the length that was copied, so a path cut at MAX_PATH stays cut.
    DWORD n = ::GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    return std::string(szPath, n);
}

std::string FolderOf(const std::string& strPath)
{
    size_t slash = strPath.find_last_of("\\/");
    // A path without a separator gives ".", the current folder.
    return slash == std::string::npos ? std::string(".") : strPath.substr(0, slash);
}

std::string BaseNameOf(const std::string& strPath)
{
    // "C:\\suite\\prog.exe" gives "prog"; only the last extension is dropped.
    size_t slash = strPath.find_last_of("\\/");
    std::string name = slash == std::string::npos ? strPath : strPath.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CurrentDirectory()
{
    char szDir[MAX_PATH] = {};
    DWORD n = ::GetCurrentDirectoryA(sizeof szDir, szDir);
    // A failed call returns zero, and a directory too long for the buffer returns the size it
    // needs; either case gives an empty string.
    return std::string(szDir, n < sizeof szDir ? n : 0);
}

bool HasOption(const char* pszOption)
{
    // A plain substring search over the whole command line, including the program's own path.
    return std::strstr(::GetCommandLineA(), pszOption) != nullptr;
}

std::string ProfileText(const std::string& strIni, const char* pszKey)
{
    char szValue[1024] = {};
    ::GetPrivateProfileStringA("STANDIN", pszKey, "", szValue, sizeof szValue, strIni.c_str());
    return szValue;
}

// What the stand-in is told to do, read at once: a test may take the
// settings file away as soon as it sees the start logged.
struct StandInSettings {
    bool bExitAfterStart = false;
    DWORD dwLingerMs = 0;
    // A restore tool, for one, reports through an INI value it writes.
    std::string strWriteFile, strWriteSection, strWriteKey, strWriteValue;
};

StandInSettings ReadSettings(const std::string& strIni)
{
    StandInSettings settings;
    settings.bExitAfterStart = HasOption("--exit-after-start") ||
                               ::GetPrivateProfileIntA("STANDIN", "ExitAfterStart", 0, strIni.c_str()) == 1;
    settings.dwLingerMs = ::GetPrivateProfileIntA("STANDIN", "LingerMs", 0, strIni.c_str());
    settings.strWriteFile = ProfileText(strIni, "WriteFile");
    settings.strWriteSection = ProfileText(strIni, "WriteSection");
    settings.strWriteKey = ProfileText(strIni, "WriteKey");
    settings.strWriteValue = ProfileText(strIni, "WriteValue");
    return settings;
}

void WriteConfiguredValue(const StandInSettings& settings)
{
    // A file, a section and a key are all required; an empty value is still written.
    if (settings.strWriteFile.empty() || settings.strWriteSection.empty() || settings.strWriteKey.empty()) return;
    ::WritePrivateProfileStringA(settings.strWriteSection.c_str(), settings.strWriteKey.c_str(),
                                 settings.strWriteValue.c_str(), settings.strWriteFile.c_str());
    g_context.pLog->Line("WRITE " + settings.strWriteFile + " [" + settings.strWriteSection + "] " +
                         settings.strWriteKey + "=" + settings.strWriteValue);
}

void AskToClose()
{
    std::string text = "Voulez-vous vraiment fermer le module « " + g_context.strCaption + " » ?";
    int answer = ::MessageBoxA(nullptr, text.c_str(), g_context.strCaption.c_str(), MB_YESNO | MB_ICONQUESTION);
    // Only the answer is logged, and the module goes on to open its window whatever the answer.
    g_context.pLog->Line(answer == IDYES ? "ANSWER YES" : "ANSWER NO");
}

void PaintCaption(HWND hwnd)
{
    CPaintDC dc(hwnd);
    RECT rc;
    ::GetClientRect(hwnd, &rc);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, g_context.strCaption.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT CALLBACK StandInWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    char szLine[96];
    switch (msg) {
    case WM_COMMAND:
        // The command number is the low word of wParam.
        std::snprintf(szLine, sizeof szLine, "WM_COMMAND %u %ld", static_cast<unsigned>(LOWORD(wParam)),
                      static_cast<long>(lParam));
        LogMessage(szLine);
        return 0;
    // This is the same value that ShellCommands.h names WM_MEMO_EXIT; it is only logged, and the
    // window stays open.
    case WM_USER + 5:
        std::snprintf(szLine, sizeof szLine, "WM_USER+5 %lu %ld", static_cast<unsigned long>(wParam),
                      static_cast<long>(lParam));
        LogMessage(szLine);
        return 0;
    case WM_PAINT:
        PaintCaption(hwnd);
        return 0;
    // Posting WM_QUIT ends the message loop in WinMain.
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

HWND CreateStandInWindow(HINSTANCE hInstance, const std::string& strClass)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StandInWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = strClass.c_str();
    ::RegisterClassA(&wc);
    // A fixed 480 by 320 window with the program's caption as its title.
    return ::CreateWindowExA(0, strClass.c_str(), g_context.strCaption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, 480, 320, nullptr, nullptr, hInstance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    std::string exePath = ModulePath();
    std::string folder = FolderOf(exePath);
    std::string baseName = BaseNameOf(exePath);
    std::string ini = folder + "\\" + baseName + ".ini";
    g_context.strCaption = StandInCaption(baseName);
    g_context.pLog.reset(new CStandInLog(folder + "\\" + baseName + ".log"));
    // The journal sits on the drive of the executable's own path, so every copy on that drive
    // appends to the same file.
    g_context.pJournal.reset(new CStandInLog(exePath.substr(0, 1) + ":\\mivora\\messages.log"));

    // The settings are read before START is logged, since a test may delete the INI file once it
    // sees that line.
    const StandInSettings settings = ReadSettings(ini);

    g_context.pLog->Line(std::string("START cmdline=") + ::GetCommandLineA() + " cwd=" + CurrentDirectory());
    // A tool that takes its time, as a restore does, before it reports.
    ::Sleep(settings.dwLingerMs);
    // Any configured value is written only after the delay, so an observer sees it after START.
    WriteConfiguredValue(settings);

    // The module exits at once without making a window, so it is never sent any messages.
    if (settings.bExitAfterStart) {
        g_context.pLog->Line("EXIT");
        return 0;
    }
    if (HasOption("--ask")) AskToClose();

    HWND hwnd = CreateStandInWindow(hInstance, StandInWindowClass(baseName));
    if (!hwnd) {
        g_context.pLog->Line("EXIT");
        return 1;
    }
    // With --hidden the window exists and still receives messages, but it is never shown.
    if (!HasOption("--hidden")) {
        ::ShowWindow(hwnd, SW_SHOWNORMAL);
        ::UpdateWindow(hwnd);
    }

    MSG msg;
    // GetMessageA returns 0 for WM_QUIT and -1 on error, and both end the loop.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    g_context.pLog->Line("EXIT");
    // After WM_QUIT, wParam holds the code that PostQuitMessage was given, which is 0 here.
    return static_cast<int>(msg.wParam);
}
