/*
 * Implements the recorder. The constructor installs a WH_CBT hook for the current thread and
 * publishes the object through g_pRecorder, because the static hook procedure has no other way to
 * reach it. The destructor unhooks, clears that pointer and reports a failure for every box that
 * was not taken. A second recorder would overwrite g_pRecorder, and either destructor clears it,
 * so one recorder is active at a time.
 */
#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CMessageBoxRecorder* g_pRecorder = nullptr;

std::string WindowText(HWND hwnd)
{
    char szText[2048] = {};
    // A null window gives an empty string.
    if (hwnd) ::GetWindowTextA(hwnd, szText, sizeof szText);
    return szText;
}

// The standard icon a box shows, compared with the system's shared icons.
CMessageBoxRecorder::Icon IconOf(HWND hwndBox)
{
    HWND hwndIcon = ::GetDlgItem(hwndBox, 1088);
    HICON hIcon = hwndIcon ? reinterpret_cast<HICON>(::SendMessageA(hwndIcon, STM_GETICON, 0, 0)) : nullptr;
    // A box with no such control, or with no icon set, reports ICON_NONE.
    if (!hIcon) return CMessageBoxRecorder::ICON_NONE;
    // LoadIcon with a null instance returns the system's shared icon handles, so comparing handles
    // is enough to identify a standard icon. Any other icon is ICON_OTHER.
    if (hIcon == ::LoadIcon(nullptr, IDI_INFORMATION)) return CMessageBoxRecorder::ICON_INFORMATION;
    if (hIcon == ::LoadIcon(nullptr, IDI_HAND)) return CMessageBoxRecorder::ICON_STOP;
    if (hIcon == ::LoadIcon(nullptr, IDI_EXCLAMATION)) return CMessageBoxRecorder::ICON_EXCLAMATION;
    if (hIcon == ::LoadIcon(nullptr, IDI_QUESTION)) return CMessageBoxRecorder::ICON_QUESTION;
    return CMessageBoxRecorder::ICON_OTHER;
}

}  // namespace

CMessageBoxRecorder::CMessageBoxRecorder()
{
    g_pRecorder = this;
    // Hooks only the current thread, so boxes opened by other threads are neither answered nor
    // recorded.
    m_hHook = ::SetWindowsHookExA(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
    g_pRecorder = nullptr;
    for (const Box& box : m_boxes) ADD_FAILURE() << "unexpected message box \"" << box.caption << "\": " << box.text;
}

std::vector<CMessageBoxRecorder::Box> CMessageBoxRecorder::Take()
{
    std::vector<Box> boxes;
    // Swapping empties m_boxes, so later calls to Take and the destructor see only boxes shown
    // afterwards.
    boxes.swap(m_boxes);
    return boxes;
}

LRESULT CALLBACK CMessageBoxRecorder::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_ACTIVATE && g_pRecorder) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        // Sixteen characters hold "#32770". A longer class name is cut short and cannot match.
        char szClass[16] = {};
        ::GetClassNameA(hwnd, szClass, sizeof szClass);
        HWND hwndText = ::GetDlgItem(hwnd, 0xFFFF);
        if (std::strcmp(szClass, "#32770") == 0 && hwndText) {
            g_pRecorder->m_boxes.push_back({ WindowText(hwnd), WindowText(hwndText), IconOf(hwnd) });
            // Posting the click lets the box handle it from its own message loop after activation,
            // not inside the hook. A box without the chosen answer button gets IDOK.
            HWND hwndButton = ::GetDlgItem(hwnd, g_pRecorder->m_nAnswer);
            if (!hwndButton) hwndButton = ::GetDlgItem(hwnd, IDOK);
            ::PostMessageA(hwndButton, BM_CLICK, 0, 0);
        }
    }
    // The event is always passed on, whether or not a box was recorded.
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
