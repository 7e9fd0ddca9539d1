#include <windows.h>

#include "Harness.h"

namespace e2e {

namespace {

const UINT kMessageTextId = 0xFFFF;  // the static control of a message box

}  // namespace

HWND WaitForWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        HWND hwnd = ::FindWindowA(pszClass, pszCaption);
        if (hwnd) return hwnd;
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return nullptr;
        ::Sleep(50);
    }
}

bool WaitForNoWindow(const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (!::FindWindowA(pszClass, pszCaption)) return true;
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        ::Sleep(50);
    }
}

HWND WaitForMessageBox(const char* pszCaption, DWORD dwTimeoutMs)
{
    return WaitForWindow("#32770", pszCaption, dwTimeoutMs);
}

std::string MessageBoxText(HWND hwndBox)
{
    char szText[4096] = {};
    ::GetDlgItemTextA(hwndBox, kMessageTextId, szText, sizeof szText);
    return szText;
}

void AnswerMessageBox(HWND hwndBox, int nButtonId)
{
    HWND hwndButton = ::GetDlgItem(hwndBox, nButtonId);
    DWORD_PTR result = 0;
    // A hung box must not hang the test with it.
    if (hwndButton) ::SendMessageTimeoutA(hwndButton, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &result);
}

void PostKey(HWND hwnd, UINT vk)
{
    LPARAM lScan = static_cast<LPARAM>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageA(hwnd, WM_KEYDOWN, vk, 1 | lScan);
    ::PostMessageA(hwnd, WM_KEYUP, vk, 1 | lScan | (1L << 30) | (1UL << 31));
}

void PostChars(HWND hwnd, const char* pszChars)
{
    for (const char* p = pszChars; *p; ++p) ::PostMessageA(hwnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

void PostCommand(HWND hwnd, UINT nId, LPARAM lParam)
{
    ::PostMessageA(hwnd, WM_COMMAND, nId, lParam);
}

}  // namespace e2e
