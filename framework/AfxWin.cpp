/*
 * Maps window objects onto Win32 windows: each HWND carries a property pointing at its CWnd, and
 * AfxWndProc routes every message of a bound window to the object's virtual WindowProc. CreateEx
 * parks the object in a global so that the window's first message, which arrives before
 * CreateWindowExA returns, can bind it; SubclassWindow binds existing windows such as dialogs. The
 * message being handled is kept on a thread-local chain so that Default can forward it to the
 * former or default procedure. The application object registers itself when constructed and runs
 * the message loop, which feeds accelerators to the main frame.
 */
#include "AfxWin.h"

#include <objbase.h>
#include <ole2.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// The property under which each HWND keeps a pointer to its CWnd; FromHandlePermanent reads it
// back.
const char kBindingProp[] = "MivoraWndObject";
// Set by the CWinApp constructor and cleared by its destructor, so the last application object
// constructed is the one in use.
CWinApp* g_pApp = nullptr;
// The object whose window CreateEx is making: bound at the first message.
CWnd* g_pWndInit = nullptr;
// Lets AfxOleTerm uninitialise only when OleInitialize succeeded.
bool g_bOleInitialised = false;

// The message being dispatched, innermost first. Kept on the stack rather
// than in the window object, because a handler may destroy (and delete) its
// own window before the dispatch returns.
struct CurrentMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
// thread_local because each thread that pumps messages has its own nesting of dispatches; each
// AfxWndProc call links its entry to the outer one and restores it on return.
thread_local const CurrentMessage* t_pCurrentMessage = nullptr;

}  // namespace

// ---------------------------------------------------------------- CWnd

CWnd::~CWnd()
{
    // The object is unbound before the window is destroyed, so the messages DestroyWindow sends no
    // longer reach an object that is already being destructed.
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        HWND hwnd = m_hWnd;
        Detach();
        ::DestroyWindow(hwnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    return hwnd ? static_cast<CWnd*>(::GetPropA(hwnd, kBindingProp)) : nullptr;
}

void CWnd::Attach(HWND hwnd)
{
    m_hWnd = hwnd;
    ::SetPropA(hwnd, kBindingProp, this);
}

void CWnd::Detach()
{
    if (m_hWnd) {
        ::RemovePropA(m_hWnd, kBindingProp);
        // A subclassed window gets back the procedure it had before SubclassWindow.
        if (m_pfnSuper) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR pszClass, LPCSTR pszTitle, DWORD dwStyle, int x, int y, int cx, int cy,
                    HWND hwndParent, HMENU hMenuOrId, LPVOID pParam)
{
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = pszClass;
    cs.lpszName = pszTitle;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = hwndParent;
    cs.hMenu = hMenuOrId;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pParam;
    // PreCreateWindow may rewrite any field, the class name in particular; FALSE stops creation
    // before any window exists.
    if (!PreCreateWindow(cs)) return FALSE;

    // CreateWindowExA sends its first messages before it returns; AfxWndProc binds that first
    // window to this object through g_pWndInit.
    g_pWndInit = this;
    HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Also cleared when no message reached AfxWndProc, so that a later, unrelated window is not
    // bound to this object.
    g_pWndInit = nullptr;
    return hwnd != nullptr;
}

BOOL CWnd::Create(LPCSTR pszClass, LPCSTR pszTitle, DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nId)
{
    // The child's id travels in the hMenu parameter, as Win32 takes it for child windows, and
    // WS_CHILD is always added.
    return CreateEx(0, pszClass, pszTitle, dwStyle | WS_CHILD, rc.left, rc.top, rc.right - rc.left,
                    rc.bottom - rc.top, pParent ? pParent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nId)));
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The default class takes double clicks and shows the arrow cursor.
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    // Refuses a null window, an object that is already bound and a window that already has an
    // object, so no HWND carries two objects.
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
    Attach(hwnd);
    // Attach comes before the procedure swap so that the first message through AfxWndProc already
    // finds its object.
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nId, CWnd* pParent)
{
    return pParent ? SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nId))) : FALSE;
}

int CWnd::MessageBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType)
{
    CString caption = pszCaption ? CString(pszCaption) : AfxGetAppName();
    return ::MessageBoxA(m_hWnd, pszText, caption, nType);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) return 0;
        break;
    case WM_DRAWITEM: {
        auto* pdis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn controls get the chance to draw themselves through their own bound object;
        // menu items have no child window and are skipped.
        CWnd* pChild = pdis && pdis->CtlType != ODT_MENU ? FromHandlePermanent(pdis->hwndItem) : nullptr;
        LRESULT result = 0;
        if (pChild && pChild->OnChildNotify(msg, wParam, lParam, &result)) return result;
        break;
    }
    default:
        break;
    }
    return Default();
}

LRESULT CWnd::Default()
{
    // Outside any dispatch there is no message to forward, so the result is 0.
    if (!t_pCurrentMessage) return 0;
    return DefWindowProc(t_pCurrentMessage->msg, t_pCurrentMessage->wParam, t_pCurrentMessage->lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, msg, wParam, lParam);
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
    // An unbound window while CreateEx runs takes the parked object, which is cleared at once so
    // no second window takes it.
    if (!pWnd && g_pWndInit) {
        pWnd = g_pWndInit;
        g_pWndInit = nullptr;
        pWnd->Attach(hwnd);
    }
    if (!pWnd) return ::DefWindowProcA(hwnd, msg, wParam, lParam);

    // Kept on the stack and restored after the call, so a handler that sends another message sees
    // that message in Default during the nested call, and its own again afterwards.
    const CurrentMessage current = { msg, wParam, lParam };
    const CurrentMessage* pOuter = t_pCurrentMessage;
    t_pCurrentMessage = &current;
    LRESULT result = pWnd->WindowProc(msg, wParam, lParam);
    t_pCurrentMessage = pOuter;
    // pWnd may be gone now, unless this is the window's last message.
    if (msg == WM_NCDESTROY) {
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    return result;
}

// ---------------------------------------------------------------- CFrameWnd

const RECT CFrameWnd::rectDefault = { CW_USEDEFAULT, CW_USEDEFAULT, 0, 0 };

BOOL CFrameWnd::Create(LPCSTR pszClass, LPCSTR pszTitle, DWORD dwStyle, const RECT& rc, CWnd* pParent,
                       LPCSTR pszMenuName)
{
    HMENU hMenu = pszMenuName ? ::LoadMenuA(AfxGetInstanceHandle(), pszMenuName) : nullptr;
    // CW_USEDEFAULT in left also makes the size default; rectDefault asks for exactly that.
    int cx = rc.left == CW_USEDEFAULT ? CW_USEDEFAULT : rc.right - rc.left;
    int cy = rc.left == CW_USEDEFAULT ? CW_USEDEFAULT : rc.bottom - rc.top;
    BOOL bCreated = CreateEx(0, pszClass, pszTitle, dwStyle, rc.left, rc.top, cx, cy,
                             pParent ? pParent->m_hWnd : nullptr, hMenu);
    // A menu loaded here that no window took is destroyed here.
    if (!bCreated && hMenu) ::DestroyMenu(hMenu);
    return bCreated;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT nId)
{
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nId));
    return m_hAccelTable != nullptr;
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_NCDESTROY: {
        CWinApp* pApp = AfxGetApp();
        // Losing the main window ends the message loop, and Run returns exit code 0 from the quit
        // message.
        if (pApp && pApp->m_pMainWnd == this) {
            pApp->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CFrameWnd::OnClose()
{
    // By default closing destroys the window; a frame that must ask first or refuse overrides
    // OnClose.
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

// ---------------------------------------------------------------- CDialog

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam)
{
    // Every other message returns FALSE so the dialog manager does its own processing.
    if (msg != WM_INITDIALOG) return FALSE;
    // From here on every message of the dialog passes through its object's
    // WindowProc; the dialog manager stays its default procedure.
    auto* pDlg = reinterpret_cast<CDialog*>(lParam);
    pDlg->SubclassWindow(hwnd);
    pDlg->DoDataExchange();
    return pDlg->OnInitDialog();
}

INT_PTR CDialog::DoModal()
{
    HWND hwndOwner = m_pParent ? m_pParent->m_hWnd : nullptr;
    // Without a parent, the main window owns the modal dialog.
    if (!hwndOwner && AfxGetMainWnd()) hwndOwner = AfxGetMainWnd()->m_hWnd;
    LPCSTR pszTemplate = MAKEINTRESOURCEA(m_nTemplateId);
    // AfxFindResourceHandle ignores its arguments and gives the instance handle, so templates are
    // loaded from the program's own module.
    return ::DialogBoxParamA(AfxFindResourceHandle(pszTemplate, MAKEINTRESOURCEA(5)), pszTemplate, hwndOwner,
                             &AfxDlgProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------- CWinApp

CWinApp::CWinApp() { g_pApp = this; }

CWinApp::~CWinApp()
{
    if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::Run()
{
    // With no main window there is no loop: the exit code is 0 and ExitInstance runs at once.
    if (!m_pMainWnd) {
        m_nExitCode = 0;
        return ExitInstance();
    }
    MSG msg;
    // GetMessageA returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Looked up on every pass because m_pMainWnd becomes null once the main frame is
        // destroyed.
        auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        HWND hwndMain = pFrame ? pFrame->m_hWnd : nullptr;
        bool bForFrame = hwndMain && (msg.hwnd == hwndMain || ::IsChild(hwndMain, msg.hwnd));
        // Accelerators apply only to messages aimed at the frame or its children, and a message
        // translated into a command is not dispatched again.
        if (bForFrame && pFrame->GetAccelTable() && ::TranslateAcceleratorA(hwndMain, pFrame->GetAccelTable(), &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // After WM_QUIT, wParam holds the code given to PostQuitMessage.
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    for (int i = 1; i < __argc; ++i) {
        const char* pszParam = __argv[i];
        // A leading '/' or '-' marks a flag and is stripped: "/p" reaches ParseParam as "p" with
        // bFlag TRUE, along with whether it is the last argument.
        BOOL bFlag = pszParam[0] == '/' || pszParam[0] == '-';
        if (bFlag) ++pszParam;
        info.ParseParam(pszParam, bFlag, i + 1 == __argc);
    }
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle()
{
    // Before m_hInstance is set, the executable's module stands in.
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxFindResourceHandle(LPCSTR, LPCSTR) { return AfxGetInstanceHandle(); }

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class is registered for each combination of style, cursor, brush and icon, which the
    // name encodes. The set prevents registering twice and keeps alive the name storage that both
    // lpszClassName and the returned pointer use.
    static std::set<std::string> s_names;
    char szName[96];
    std::snprintf(szName, sizeof szName, "Mv:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()),
                  nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                  static_cast<void*>(hIcon));
    auto inserted = s_names.insert(szName);
    if (inserted.second) {
        WNDCLASSA wc = {};
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = inserted.first->c_str();
        ::RegisterClassA(&wc);
    }
    return inserted.first->c_str();
}

CString AfxGetAppName()
{
    char szName[128] = {};
    // A string resource with id 128 overrides the fixed name.
    if (::LoadStringA(AfxGetInstanceHandle(), 128, szName, sizeof szName) > 0) return CString(szName);
    return CString("Mivora");
}

int AfxMessageBox(LPCSTR pszText, UINT nType)
{
    // Only when no icon is given: OK and OK/Cancel boxes get the exclamation icon, Yes/No boxes
    // the question icon.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    CWnd* pMain = AfxGetMainWnd();
    // The main window owns the box only while it still exists, so a message shown during or after
    // its destruction has no owner.
    HWND hwndOwner = pMain && ::IsWindow(pMain->m_hWnd) ? pMain->m_hWnd : nullptr;
    return ::MessageBoxA(hwndOwner, pszText, AfxGetAppName(), nType);
}

BOOL AfxOleInit()
{
    // OleInitialize returns S_FALSE when OLE is already initialised on the thread; that counts as
    // success and is balanced by OleUninitialize like any other.
    g_bOleInitialised = SUCCEEDED(::OleInitialize(nullptr));
    return g_bOleInitialised;
}

void AfxOleTerm(BOOL)
{
    if (g_bOleInitialised) ::OleUninitialize();
    g_bOleInitialised = false;
}
