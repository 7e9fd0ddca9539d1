/*
 * Routes the home view's window messages. A paint composes the home pictures off screen and then
 * draws the corner picture over them. The mouse handlers act on the actions rectangle that the
 * last home paint stored, and only while the frame's menu is MAIN.
 */
#include "ChildView.h"

#include <windowsx.h>

#include <cstring>

#include "contracts/KemButtons.h"

namespace {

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
        // Creation fails, returning -1, only when the default handling refuses it.
        return Default() == -1 ? -1 : 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Reporting the background as already erased leaves the whole client area to OnPaint.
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

bool CChildView::IsHomeMenu()
{
    return std::strcmp(m_host.KemFrame().GetMenuValue(), "MAIN") == 0;
}

void CChildView::OnPaint()
{
    CPaintDC dc(m_hWnd);
    RECT rcClient = {};
    GetClientRect(&rcClient);
    {
        CKemMemDC memDC(dc, &m_host.KemFrame().GetBackBuffer(), rcClient);
        DrawHomePictures(memDC);
    }
    // The inner block ends memDC before the corner is drawn straight onto dc.
    DrawCornerPicture(dc, false);
}

void CChildView::OnMouseMove(UINT, POINT pt)
{
    CRect rcActions(m_rcActions);
    if (rcActions.Width() > 0 && rcActions.PtInRect(pt) && IsHomeMenu()) ::SetCursor(m_host.ZoneCursor());
}

void CChildView::OnLButtonDown(UINT, POINT pt)
{
    if (IsHomeMenu() && ::PtInRect(&m_rcActions, pt)) LaunchTaskCompanion();
}
