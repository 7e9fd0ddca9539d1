#include "ChildView.h"

#include <windowsx.h>

#include <cstring>

#include "contracts/KemButtons.h"
#include "frame/MainFrame.h"

namespace {

bool IsHomeMenu(const CMainFrame& frame) { return std::strcmp(frame.GetMenuValue(), "MAIN") == 0; }

POINT PointOf(LPARAM lParam) { return { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }; }

}  // namespace

BOOL CChildView::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    // No background brush: the paint covers the whole client area.
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                       nullptr, nullptr);
    return TRUE;
}

LRESULT CChildView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return Default() == -1 ? -1 : 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    default:
        return CWnd::WindowProc(msg, wParam, lParam);
    }
}

void CChildView::OnPaint()
{
    CPaintDC dc(m_hWnd);
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame) return;
    RECT rcClient = {};
    GetClientRect(&rcClient);
    {
        CKemMemDC memDC(dc, &pFrame->GetBackBuffer(), rcClient);
        DrawHomePictures(memDC);
    }
    DrawCornerPicture(dc, false);
}

void CChildView::OnMouseMove(UINT, POINT pt)
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame) return;
    CRect rcActions(m_rcActions);
    if (rcActions.Width() > 0 && rcActions.PtInRect(pt) && IsHomeMenu(*pFrame)) ::SetCursor(pFrame->m_hZoneCursor);
}

void CChildView::OnLButtonDown(UINT, POINT pt)
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame) return;
    if (IsHomeMenu(*pFrame) && ::PtInRect(&m_rcActions, pt)) LaunchTaskCompanion();
}
