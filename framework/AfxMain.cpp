// The program's entry point: starts GDI+, runs the one application object.
#include <windows.h>
#include <gdiplus.h>

#include "AfxWin.h"

namespace {

class CGdiPlusSession {
public:
    CGdiPlusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    ~CGdiPlusSession() { if (m_token) Gdiplus::GdiplusShutdown(m_token); }
    CGdiPlusSession(const CGdiPlusSession&) = delete;
    CGdiPlusSession& operator=(const CGdiPlusSession&) = delete;

private:
    ULONG_PTR m_token = 0;
};

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return 1;
    pApp->m_hInstance = hInstance;
    CGdiPlusSession gdiplus;
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
        // A start that failed says so to whoever started the program.
        int nExitCode = pApp->ExitInstance();
        return nExitCode != 0 ? nExitCode : 1;
    }
    return pApp->Run();
}
