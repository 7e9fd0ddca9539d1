/*
 * Draws an owner-drawn push button with an optional icon on the left and a centred, word-wrapped
 * label. Its background and text colours follow hover, focus and the normal state. WindowProc
 * keeps the button owner-drawn and tracks the mouse to set m_bMouseInside. The parent hands
 * WM_DRAWITEM back through OnChildNotify, and DrawItem composes the face in a memory bitmap before
 * copying it to the screen in one step.
 */
#include "contracts/KemButtons.h"

namespace {

const int kMargin = 6;       // between the edge, the icon and the label
const int kIconSize = 32;

SIZE IconSize(HICON hIcon)
{
    // Falls back to 32 by 32 when the icon cannot be inspected.
    SIZE size = { kIconSize, kIconSize };
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info)) return size;
    CBitmap bmpColor, bmpMask;  // GetIconInfo hands both bitmaps to us
    bmpColor.Attach(info.hbmColor);
    bmpMask.Attach(info.hbmMask);
    // A colour icon takes its size from the colour bitmap; without one, a 32 by 64 mask yields 32
    // by 32 below.
    if (bmpColor.GetSafeHandle()) return bmpColor.GetSize();
    size = bmpMask.GetSize();
    size.cy /= 2;  // a monochrome icon stacks its AND and XOR masks
    return size;
}

void DestroyIconOwned(HICON& hIcon)
{
    // Clears the handle too, so a second call, or the destructor after SetIcon, never destroys the
    // same icon twice.
    if (hIcon) ::DestroyIcon(hIcon);
    hIcon = nullptr;
}

}  // namespace

CButtonST::CButtonST()
{
    // All three states start with the system's button face and text colours until SetColor changes
    // them.
    COLORREF crFace = ::GetSysColor(COLOR_BTNFACE), crText = ::GetSysColor(COLOR_BTNTEXT);
    m_crColors[BTNST_COLOR_BK_IN] = crFace;
    m_crColors[BTNST_COLOR_FG_IN] = crText;
    m_crColors[BTNST_COLOR_BK_OUT] = crFace;
    m_crColors[BTNST_COLOR_FG_OUT] = crText;
    m_crColors[BTNST_COLOR_BK_FOCUS] = crFace;
    m_crColors[BTNST_COLOR_FG_FOCUS] = crText;
}

CButtonST::~CButtonST()
{
    DestroyIconOwned(m_hIconIn);
    DestroyIconOwned(m_hIconOut);
}

BOOL CButtonST::Create(const char* pszLabel, const RECT& rc, CWnd* pParent, UINT nId)
{
    HWND hwndParent = pParent ? pParent->m_hWnd : nullptr;
    // BS_OWNERDRAW makes the parent receive WM_DRAWITEM, which it hands back through OnChildNotify
    // to DrawItem.
    HWND hwnd = ::CreateWindowExA(0, "BUTTON", pszLabel, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rc.left,
                                  rc.top, rc.right - rc.left, rc.bottom - rc.top, hwndParent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nId)), AfxGetInstanceHandle(), nullptr);
    if (!hwnd) return FALSE;
    // Without the binding, WindowProc would never see the button's messages, so the new window is
    // destroyed and no half-made button remains.
    if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    if (hwndParent) {
        // Takes the parent's font so the label matches its dialog; a parent that returns no font
        // leaves the button's font as it is.
        if (LRESULT hFont = ::SendMessageA(hwndParent, WM_GETFONT, 0, 0)) SendMessage(WM_SETFONT, hFont, FALSE);
    }
    return TRUE;
}

void CButtonST::SetLabel(const char* pszLabel)
{
    // Before the window exists there is nowhere to hold the label, so the call does nothing; a
    // null label clears it.
    if (!m_hWnd) return;
    ::SetWindowTextA(m_hWnd, pszLabel ? pszLabel : "");
    Invalidate(FALSE);
}

void CButtonST::SetIcon(UINT nIconIn, UINT nIconOut)
{
    // The old icons are destroyed first, so a failed load leaves that state without an icon rather
    // than with the previous one.
    DestroyIconOwned(m_hIconIn);
    DestroyIconOwned(m_hIconOut);
    HMODULE hModule = m_hResourceModule ? m_hResourceModule : AfxGetInstanceHandle();
    auto load = [hModule](UINT nId) -> HICON {
        // An id of 0 means no icon for that state; icons load at 32 by 32 from m_hResourceModule,
        // or from the program's module when none is set.
        if (nId == 0) return nullptr;
        return static_cast<HICON>(::LoadImageA(hModule, MAKEINTRESOURCEA(nId), IMAGE_ICON, kIconSize, kIconSize, 0));
    };
    m_hIconIn = load(nIconIn);
    m_hIconOut = load(nIconOut);
    if (m_hWnd) Invalidate(FALSE);
}

void CButtonST::SetColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint)
{
    // An index outside the colour table is ignored.
    if (nIndex >= BTNST_MAX_COLORS) return;
    m_crColors[nIndex] = crColor;
    if (bRepaint && m_hWnd) Invalidate(FALSE);
}

LRESULT CButtonST::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A dialog's push button bound to us is drawn by us from its first
    // message on; the dialog manager's BM_SETSTYLE must not undo that.
    if (msg != WM_STYLECHANGING && msg != WM_STYLECHANGED && msg != WM_NCDESTROY) {
        // Checked before each message except the two style-change notifications and WM_NCDESTROY;
        // any other button type is replaced by BS_OWNERDRAW, and the other style bits are kept.
        LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
        if ((style & BS_TYPEMASK) != BS_OWNERDRAW)
            ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
    }
    switch (msg) {
    case BM_SETSTYLE:
        // The type bits of the requested style are swapped for BS_OWNERDRAW, so a BS_DEFPUSHBUTTON
        // request from the dialog manager keeps the owner-drawn type; this message goes straight
        // to the default procedure.
        return DefWindowProc(msg, (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW, lParam);
    case WM_LBUTTONDBLCLK:
        // Quick clicks are clicks, not double clicks.
        return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE;  // DrawItem covers every pixel
    case WM_MOUSEMOVE:
        // The first move after entering asks for one WM_MOUSELEAVE and repaints in the hover
        // colours; later moves do nothing until the leave clears m_bMouseInside.
        if (!m_bMouseInside) {
            m_bMouseInside = true;
            TRACKMOUSEEVENT tme = { sizeof tme, TME_LEAVE, m_hWnd, 0 };
            ::TrackMouseEvent(&tme);
            Invalidate(FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        m_bMouseInside = false;
        Invalidate(FALSE);
        break;
    default:
        break;
    }
    // BM_SETSTYLE, WM_LBUTTONDBLCLK and WM_ERASEBKGND return above without coming here; every
    // other message reaches the base dispatch.
    return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CButtonST::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* pResult)
{
    if (msg != WM_DRAWITEM) return FALSE;
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    // TRUE as the WM_DRAWITEM result tells the system that the item was drawn.
    if (pResult) *pResult = TRUE;
    return TRUE;
}

void CButtonST::DrawBackground(HDC hdc, const RECT& rc, bool bPressed)
{
    COLORREF crBack = m_crColors[BTNST_COLOR_BK_OUT];
    // Hover wins over focus, and the normal colour is used only when neither applies.
    if (m_bMouseInside)
        crBack = m_crColors[BTNST_COLOR_BK_IN];
    else if (::GetFocus() == m_hWnd)
        crBack = m_crColors[BTNST_COLOR_BK_FOCUS];
    CBrush brush;
    brush.CreateSolidBrush(crBack);
    ::FillRect(hdc, &rc, brush);
    // The edge is drawn on a copy so that rc stays as given; it is sunken while pressed and raised
    // otherwise.
    RECT rcEdge = rc;
    ::DrawEdge(hdc, &rcEdge, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

void CButtonST::DrawItem(const DRAWITEMSTRUCT& dis)
{
    const int cx = dis.rcItem.right - dis.rcItem.left, cy = dis.rcItem.bottom - dis.rcItem.top;
    // An empty item rectangle would mean a bitmap of no size, so nothing is drawn.
    if (cx <= 0 || cy <= 0) return;
    const bool bPressed = (dis.itemState & ODS_SELECTED) != 0;
    const bool bFocus = (dis.itemState & ODS_FOCUS) != 0;
    const bool bDisabled = (dis.itemState & ODS_DISABLED) != 0;
    const int nShift = bPressed ? 1 : 0;  // the face moves in when pressed

    // Composed off screen so that hovering does not flicker.
    CCompatibleDC dc(dis.hDC);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(dis.hDC, cx, cy);
    CSelectObject selectBitmap(dc, bmp);
    RECT rc = { 0, 0, cx, cy };
    DrawBackground(dc, rc, bPressed);

    int nTextLeft = kMargin;
    // The out icon is shown only when the mouse is away and an out icon was loaded; otherwise the
    // in icon, which may be null, is used.
    HICON hIcon = m_bMouseInside || !m_hIconOut ? m_hIconIn : m_hIconOut;
    if (hIcon) {
        // The icon is centred vertically; with a 32 pixel icon the label starts at 6 + 32 + 6 = 44
        // pixels.
        SIZE size = IconSize(hIcon);
        ::DrawIconEx(dc, kMargin + nShift, (cy - size.cy) / 2 + nShift, hIcon, size.cx, size.cy, 0, nullptr,
                     DI_NORMAL);
        nTextLeft = kMargin + size.cx + kMargin;
    }

    // Labels longer than 255 characters are cut to fit this buffer.
    char szLabel[256] = {};
    ::GetWindowTextA(m_hWnd, szLabel, sizeof szLabel);
    if (szLabel[0]) {
        COLORREF crText = m_crColors[BTNST_COLOR_FG_OUT];
        if (m_bMouseInside)
            crText = m_crColors[BTNST_COLOR_FG_IN];
        else if (bFocus)
            crText = m_crColors[BTNST_COLOR_FG_FOCUS];
        // A disabled button shows grey text whatever the state colours are.
        if (bDisabled) crText = ::GetSysColor(COLOR_GRAYTEXT);
        HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
        CSelectObject selectFont(dc, hFont);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, crText);
        // Centre the label, on several lines when it needs them; a word too
        // long for the button ends in an ellipsis rather than losing both ends.
        RECT rcText = { nTextLeft, 0, cx - kMargin, cy };
        RECT rcCalc = rcText;
        ::DrawTextA(dc, szLabel, -1, &rcCalc, DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_CALCRECT);
        // DT_CALCRECT only measures: on a button 40 pixels high, two lines of 16 give a height of
        // 32 and a top of 4, plus 1 when pressed.
        int nHeight = rcCalc.bottom - rcCalc.top;
        rcText.top = (cy - nHeight) / 2 + nShift;
        // Pressing moves the label 1 pixel right and down, the same as the icon.
        rcText.bottom = rcText.top + nHeight;
        ::OffsetRect(&rcText, nShift, 0);
        ::DrawTextA(dc, szLabel, -1, &rcText, DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS);
    }

    if (bFocus && !(dis.itemState & ODS_NOFOCUSRECT)) {
        // The focus rectangle sits 3 pixels inside the edge and is left out when the system asks
        // for no focus cues.
        RECT rcFocus = { 3, 3, cx - 3, cy - 3 };
        ::DrawFocusRect(dc, &rcFocus);
    }
    ::BitBlt(dis.hDC, dis.rcItem.left, dis.rcItem.top, cx, cy, dc, 0, 0, SRCCOPY);
}
