// Our thin application framework: application object, windows with a
// virtual message dispatch, frame windows, modal dialogs and message boxes.
#pragma once
#include <windows.h>

#include "AfxGdi.h"
#include "AfxString.h"

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object bound to a window of ours, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);

    // Fills a CREATESTRUCT, lets PreCreateWindow change it, then creates the
    // window and binds it to this object.
    BOOL CreateEx(DWORD dwExStyle, LPCSTR pszClass, LPCSTR pszTitle, DWORD dwStyle, int x, int y, int cx,
                  int cy, HWND hwndParent, HMENU hMenuOrId, LPVOID pParam = nullptr);
    // A child window with a control id.
    BOOL Create(LPCSTR pszClass, LPCSTR pszTitle, DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nId);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual BOOL DestroyWindow();
    // Returns TRUE when the command was handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // Binds an existing window (a dialog control) to this object; its
    // messages then pass through WindowProc first.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT nId, CWnd* pParent);

    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(const RECT* prc, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, prc, bErase); }
    void GetClientRect(RECT* prc) const { ::GetClientRect(m_hWnd, prc); }
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return ::PostMessageA(m_hWnd, msg, wParam, lParam); }
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return ::SendMessageA(m_hWnd, msg, wParam, lParam); }
    // A message box owned by this window; the caption defaults to the program name.
    int MessageBox(LPCSTR pszText, LPCSTR pszCaption = nullptr, UINT nType = MB_OK);

protected:
    // The message dispatch: every message of the window comes here first.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Hands the message being dispatched to the default procedure.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // A notification the parent passes back to the control it concerns
    // (WM_DRAWITEM). TRUE when handled, with the result in *pResult.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called once the window is gone.
    virtual void PostNcDestroy() {}

    WNDPROC m_pfnSuper = nullptr;

private:
    void Attach(HWND hwnd);
    void Detach();
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class CFrameWnd : public CWnd {
public:
    static const RECT rectDefault;
    BOOL Create(LPCSTR pszClass, LPCSTR pszTitle, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rc = rectDefault, CWnd* pParent = nullptr, LPCSTR pszMenuName = nullptr);
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL LoadAccelTable(UINT nId);
    HACCEL GetAccelTable() const { return m_hAccelTable; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    virtual void OnClose();
    // The frame object is deleted after its window is gone.
    void PostNcDestroy() override;

private:
    HACCEL m_hAccelTable = nullptr;  // resource: freed with the module
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nTemplateId, CWnd* pParent = nullptr) : m_nTemplateId(nTemplateId), m_pParent(pParent) {}
    // Runs the dialog; owner is the parent or, without one, the main window.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    // Binds the dialog's controls to their objects.
    virtual void DoDataExchange() {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    UINT m_nTemplateId;
    CWnd* m_pParent;
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // One command-line token; bFlag when it began with '/' or '-' (removed).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) = 0;
};

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_nExitCode; }
    // The message loop, with the main frame's accelerators; ends with ExitInstance.
    virtual int Run();
    void ParseCommandLine(CCommandLineInfo& info);

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;

private:
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxFindResourceHandle(LPCSTR pszName, LPCSTR pszType);
// Registers (once) a window class of ours with these values and returns its name.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);
// A message box owned by the main window, captioned with the program name.
// Without an icon in nType, MB_OK and MB_OKCANCEL boxes get the exclamation
// icon and the Yes/No kinds the question mark.
int AfxMessageBox(LPCSTR pszText, UINT nType = MB_OK);
// The program name: string 128 of the program's resources.
CString AfxGetAppName();
BOOL AfxOleInit();
// Undoes a successful AfxOleInit; nothing when there was none.
void AfxOleTerm(BOOL bJustRevoke = FALSE);
