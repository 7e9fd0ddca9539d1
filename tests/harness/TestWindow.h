// A top-level window of the test process with a caption, hidden unless
// asked: stands for a program's window that the shell looks for.
#pragma once
#include <windows.h>

class CTestWindow {
public:
    CTestWindow(const char* pszCaption, bool bVisible)
    {
        m_hWnd = ::CreateWindowExA(0, "STATIC", pszCaption, WS_POPUP | (bVisible ? WS_VISIBLE : 0), 0, 0, 10, 10,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    ~CTestWindow() { ::DestroyWindow(m_hWnd); }
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};
