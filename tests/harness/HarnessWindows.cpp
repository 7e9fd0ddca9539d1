/*
 * Finds top-level windows by process, class, caption, visibility and message-box shape, waits for
 * them to appear or disappear, and drives them with posted keys, characters, commands and button
 * clicks. Every search goes through FindWindows, which runs EnumWindows with a WindowQuery and
 * collects the matching windows in its found list. The waiting functions repeat that search every
 * 20 ms until it succeeds or the timeout passes, and they always search at least once. Anything a
 * test must notice is reported with ADD_FAILURE and a Describe text of the window.
 */
#include <windows.h>

#include <algorithm>

#include "Harness.h"

namespace e2e {

namespace {

const UINT kMessageTextId = 0xFFFF;  // the static control of a message box

// Returns the class name, cut to 255 characters, or an empty string if the call fails.
std::string ClassOf(HWND hwnd)
{
    char szClass[256] = {};
    ::GetClassNameA(hwnd, szClass, sizeof szClass);
    return szClass;
}

std::string TextOf(HWND hwnd)
{
    char szText[1024] = {};
    ::GetWindowTextA(hwnd, szText, sizeof szText);
    return szText;
}

// The criteria for one search. A null class or caption matches any window. Matches collect in
// found in enumeration order.
struct WindowQuery {
    DWORD dwProcessId;  // 0: any process
    const char* pszClass;
    const char* pszCaption;
    bool bMessageBox;
    bool bVisibleOnly;
    std::vector<HWND> found;
};

// Checks the process first, so the class and text are read only for windows of the wanted process.
// Class and caption must match exactly, including case.
bool Matches(HWND hwnd, const WindowQuery& query)
{
    if (query.dwProcessId) {
        DWORD dwProcessId = 0;
        ::GetWindowThreadProcessId(hwnd, &dwProcessId);
        if (dwProcessId != query.dwProcessId) return false;
    }
    if (query.bVisibleOnly && !::IsWindowVisible(hwnd)) return false;
    if (query.pszClass && ClassOf(hwnd) != query.pszClass) return false;
    if (query.pszCaption && TextOf(hwnd) != query.pszCaption) return false;
    return !query.bMessageBox || IsMessageBox(hwnd);
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lParam)
{
    auto* pQuery = reinterpret_cast<WindowQuery*>(lParam);
    if (Matches(hwnd, *pQuery)) pQuery->found.push_back(hwnd);
    // Returning TRUE keeps the enumeration going, so every matching top-level window is collected.
    return TRUE;
}

// The query is taken by value, so each search collects into its own list.
std::vector<HWND> FindWindows(WindowQuery query)
{
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// Returns the first match in EnumWindows order, or nullptr once the timeout has passed.
HWND WaitForFirst(const WindowQuery& query, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        std::vector<HWND> found = FindWindows(query);
        if (!found.empty()) return found.front();
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return nullptr;
        ::Sleep(20);
    }
}

std::string Describe(HWND hwnd)
{
    std::string text = ClassOf(hwnd) + " \"" + TextOf(hwnd) + "\"";
    if (IsMessageBox(hwnd)) text += ": " + MessageBoxText(hwnd);
    return text;
}

}  // namespace

HWND WaitForWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs)
{
    // Searches every process and includes hidden windows.
    return WaitForFirst({ 0, pszClass, pszCaption, false, false, {} }, dwTimeoutMs);
}

// Returns true at once for a handle that is already invalid.
bool WaitUntilGone(HWND hwnd, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    while (::IsWindow(hwnd)) {
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        ::Sleep(20);
    }
    return true;
}

bool WaitForNoWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (FindWindows({ 0, pszClass, pszCaption, false, false, {} }).empty()) return true;
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        ::Sleep(20);
    }
}

HWND CProgram::WaitForWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs) const
{
    // A process id of 0 would mean any process in the query, so an object that never started a
    // process finds nothing.
    if (!m_dwProcessId) return nullptr;
    return WaitForFirst({ m_dwProcessId, pszClass, pszCaption, false, false, {} }, dwTimeoutMs);
}

HWND CProgram::WaitForMessageBox(const char* pszCaption, DWORD dwTimeoutMs) const
{
    if (!m_dwProcessId) return nullptr;
    return WaitForFirst({ m_dwProcessId, "#32770", pszCaption, true, false, {} }, dwTimeoutMs);
}

std::vector<HWND> CProgram::VisibleWindows() const
{
    if (!m_dwProcessId) return {};
    return FindWindows({ m_dwProcessId, nullptr, nullptr, false, true, {} });
}

// Windows visible at the call count as already known. Each new visible window is reported once as
// a failure, but waiting goes on. Returns true whenever the process ends within the timeout,
// whether or not failures were reported. The last window check runs before IsRunning, so a window
// shown just before exit is still caught.
bool CProgram::EndsWithoutShowingMore(DWORD dwTimeoutMs) const
{
    std::vector<HWND> reported = VisibleWindows();
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        for (HWND hwnd : VisibleWindows()) {
            if (std::find(reported.begin(), reported.end(), hwnd) != reported.end()) continue;
            reported.push_back(hwnd);
            ADD_FAILURE() << "the program showed " << Describe(hwnd);
        }
        if (!IsRunning()) return true;
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        ::Sleep(20);
    }
}

bool IsMessageBox(HWND hwnd)
{
    // A message box has the dialog class and the static text control.
    return ClassOf(hwnd) == "#32770" && ::GetDlgItem(hwnd, kMessageTextId) != nullptr;
}

std::string MessageBoxText(HWND hwndBox)
{
    char szText[4096] = {};
    ::GetDlgItemTextA(hwndBox, kMessageTextId, szText, sizeof szText);
    return szText;
}

// Returns false and reports a failure when the box is null or lacks the button. Otherwise returns
// true, even if the click times out.
bool AnswerMessageBox(HWND hwndBox, int nButtonId)
{
    HWND hwndButton = hwndBox ? ::GetDlgItem(hwndBox, nButtonId) : nullptr;
    if (!hwndButton) {
        ADD_FAILURE() << "no button " << nButtonId << " in "
                      << (hwndBox ? Describe(hwndBox) : std::string("a box that is not there"));
        return false;
    }
    DWORD_PTR result = 0;
    // A hung box must not hang the test with it.
    ::SendMessageTimeoutA(hwndButton, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &result);
    return true;
}

void PostKey(HWND hwnd, UINT vk)
{
    // Bits 0 to 15 of lParam hold a repeat count of 1 and bits 16 to 23 hold the scan code. The
    // key-up message also sets bit 30 (key was down) and bit 31 (key is being released). Posting
    // puts the messages straight into the window's queue and does not change the keyboard state.
    LPARAM lScan = static_cast<LPARAM>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageA(hwnd, WM_KEYDOWN, vk, 1 | lScan);
    ::PostMessageA(hwnd, WM_KEYUP, vk, 1 | lScan | (1L << 30) | (1UL << 31));
}

void PostChars(HWND hwnd, const char* pszChars)
{
    // Sends one WM_CHAR per byte with a repeat count of 1. The cast to unsigned char keeps bytes
    // above 0x7F from becoming negative WPARAMs.
    for (const char* p = pszChars; *p; ++p) ::PostMessageA(hwnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

void PostCommand(HWND hwnd, UINT nId, LPARAM lParam)
{
    ::PostMessageA(hwnd, WM_COMMAND, nId, lParam);
}

}  // namespace e2e
