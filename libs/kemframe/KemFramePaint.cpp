// Drawing the caption area, the top button bar and the lower band, and the
// frame's default mouse and system-command handling.
#include <cstdio>
#include <cstring>

#include "contracts/KemFrame.h"

namespace {

// Mixes two colours channel by channel, nPercentB being b's share: with a red channel of 200 in a,
// 0 in b and 25 percent, the result is (200*75 + 0*25)/100 = 150, with the integer division
// truncating.
COLORREF Blend(COLORREF a, COLORREF b, int nPercentB)
{
    auto mix = [&](int x, int y) { return static_cast<BYTE>((x * (100 - nPercentB) + y * nPercentB) / 100); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void FillSolid(HDC hdc, const RECT& rc, COLORREF colour)
{
    CBrush brush;
    brush.CreateSolidBrush(colour);
    ::FillRect(hdc, &rc, brush);
}

// The negative lfHeight asks for a character height of nPixels rather than a cell height; callers
// in this file ignore the result.
bool CreateArialFont(CFont* pFont, int nPixels, int nWeight)
{
    LOGFONTA lf = {};
    lf.lfHeight = -nPixels;
    lf.lfWeight = nWeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    std::strcpy(lf.lfFaceName, "Arial");
    return pFont->CreateFontIndirect(lf);
}

// "YYYYMMDD" as the French day "25/12/2024".
CString FrenchDate(const CString& strDigits)
{
    // Any input that is not exactly eight characters long gives an empty string, and so nothing is
    // drawn.
    if (strDigits.GetLength() != 8) return CString();
    return strDigits.Mid(6, 2) + "/" + strDigits.Mid(4, 2) + "/" + strDigits.Left(4);
}

}  // namespace

void CKemFrame::PaintFrame(HDC hdc)
{
    // Without a window handle the size comes from m_rcWindow, so the frame can be painted into a
    // DC before its window exists.
    CRect rcClient(0, 0, m_rcWindow.right, m_rcWindow.bottom);
    if (m_hWnd) GetClientRect(&rcClient);
    const COLORREF crBack = m_generic.m_crBackground;
    const COLORREF crBand = m_generic.m_crBand;
    const COLORREF crText = m_generic.m_crText;

    // A background brush, when one was created, takes the place of the plain background colour.
    if (m_brBackground.GetSafeHandle())
        ::FillRect(hdc, &rcClient, m_brBackground);
    else
        FillSolid(hdc, rcClient, crBack);

    // The mode and colour are restored at the end because hdc may belong to a caller, as it does
    // with WM_PRINTCLIENT.
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOldText = ::SetTextColor(hdc, crText);
    CFont fontTitle, fontBold;
    CreateArialFont(&fontTitle, 19, FW_BOLD);
    CreateArialFont(&fontBold, 16, FW_BOLD);

    // Caption area: the program's name, then who works on which practice.
    CRect rcCaption(0, 0, rcClient.right, m_rcMenuArea.top);
    // The caption reaches down to the top of the menu area; its last row is a rule drawn 25% of
    // the way toward black.
    FillSolid(hdc, rcCaption, crBand);
    FillSolid(hdc, CRect(0, rcCaption.bottom - 1, rcClient.right, rcCaption.bottom), Blend(crBand, RGB(0, 0, 0), 25));
    {
        CSelectObject font(hdc, fontTitle);
        // The title gets the left third and the info line gets the rest, each centred vertically
        // in the caption.
        CRect rcTitle(12, 0, rcClient.right / 3, rcCaption.bottom);
        ::DrawTextA(hdc, "Mivora", -1, &rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    {
        CSelectObject font(hdc, m_fontFrame);
        char szUser[64];
        std::snprintf(szUser, sizeof szUser, "Utilisateur %c", m_chUserCode);
        CString strInfo = CString(szUser) + "  \x95  " + m_strUserDir + "  \x95  " + (m_bNetwork ? "Réseau" : "Poste seul");
        // The patient part is added only for a positive number, so zero hides it.
        if (m_lPatientNumber > 0) {
            char szPatient[48];
            std::snprintf(szPatient, sizeof szPatient, "  \x95  Patient n\xB0 %ld", m_lPatientNumber);
            strInfo += szPatient;
        }
        CRect rcInfo(rcClient.right / 3, 0, rcClient.right - 12, rcCaption.bottom);
        ::DrawTextA(hdc, strInfo, -1, &rcInfo, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    // Top button bar: the buttons draw themselves over it.
    if (m_bTopButtons && !m_rcMenuArea.IsRectEmpty()) {
        CRect rcBar(0, m_rcMenuArea.top, rcClient.right, m_rcMenuArea.bottom);
        // Tinted 35% toward the band colour, with a bottom rule 15% toward black; drawn only when
        // the top buttons are on and the menu area has a size.
        FillSolid(hdc, rcBar, Blend(crBack, crBand, 35));
        FillSolid(hdc, CRect(0, rcBar.bottom - 1, rcClient.right, rcBar.bottom), Blend(crBand, RGB(0, 0, 0), 15));
    }

    // Lower band: the agenda tile and the notice beside it.
    CRect rcBand(0, m_rcLowerBand.top, rcClient.right, rcClient.bottom);
    // The band runs from m_rcLowerBand.top to the client bottom, halfway between the background
    // and band colours.
    FillSolid(hdc, rcBand, Blend(crBack, crBand, 50));
    FillSolid(hdc, CRect(0, rcBand.top, rcClient.right, rcBand.top + 1), Blend(crBand, RGB(0, 0, 0), 15));
    {
        CBrush brTile;
        brTile.CreateSolidBrush(Blend(RGB(255, 255, 255), crBand, 10));
        CGdiObjectT<HPEN> penTile(::CreatePen(PS_SOLID, 2, crBand));
        CSelectObject brush(hdc, brTile);
        CSelectObject pen(hdc, penTile);
        ::RoundRect(hdc, m_rcAgenda.left, m_rcAgenda.top, m_rcAgenda.right, m_rcAgenda.bottom, 14, 14);
        // A small calendar leaf beside the name.
        CRect rcLeaf(m_rcAgenda.left + 12, m_rcAgenda.top + 12, m_rcAgenda.left + 30, m_rcAgenda.top + 30);
        // The leaf is 18 pixels square, set 12 pixels in; the white inset leaves a 6-pixel header
        // and a 2-pixel border.
        FillSolid(hdc, rcLeaf, crBand);
        FillSolid(hdc, CRect(rcLeaf.left + 2, rcLeaf.top + 6, rcLeaf.right - 2, rcLeaf.bottom - 2), RGB(255, 255, 255));
        // The 2-pixel dots repeat every 4 pixels: y takes top+9 and top+13, and x takes left+4,
        // left+8 and left+12, which makes two rows of three.
        for (int y = rcLeaf.top + 9; y < rcLeaf.bottom - 3; y += 4)
            for (int x = rcLeaf.left + 4; x < rcLeaf.right - 3; x += 4) FillSolid(hdc, CRect(x, y, x + 2, y + 2), crBand);

        CSelectObject font(hdc, fontBold);
        // The name takes half the tile's height, starting 8 pixels down; the date fills the rest,
        // down to 8 pixels above the bottom.
        CRect rcName(m_rcAgenda.left, m_rcAgenda.top + 8, m_rcAgenda.right, m_rcAgenda.top + 8 + m_rcAgenda.Height() / 2);
        ::DrawTextA(hdc, "Agenda", -1, &rcName, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        CSelectObject fontDate(hdc, m_fontFrame);
        CRect rcDate(m_rcAgenda.left, rcName.bottom, m_rcAgenda.right, m_rcAgenda.bottom - 8);
        CString strDate = FrenchDate(GetDateNow(2));
        ::DrawTextA(hdc, strDate, -1, &rcDate, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (!m_strNoticeText.IsEmpty()) {
        CSelectObject font(hdc, m_fontFrame);
        // The notice starts 16 pixels right of the tile and wraps by word; DT_EDITCONTROL drops a
        // last line that would only partly show.
        CRect rcNotice(m_rcAgenda.right + 16, m_rcAgenda.top, rcClient.right - 16, m_rcAgenda.bottom);
        ::DrawTextA(hdc, m_strNoticeText, -1, &rcNotice, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    }

    ::SetTextColor(hdc, crOldText);
    ::SetBkMode(hdc, nOldMode);
}

LRESULT CKemFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        CRect rc;
        GetClientRect(&rc);
        // Composed off screen and copied once; child windows are left out of
        // the copy so the bar does not blink over the buttons.
        CCompatibleDC dcMem(dc);
        CBitmap bmp;
        // If the memory DC or the bitmap cannot be made, the frame is painted straight onto the
        // paint DC.
        if (dcMem && bmp.CreateCompatibleBitmap(dc, rc.Width(), rc.Height())) {
            CSelectObject select(dcMem, bmp);
            PaintFrame(dcMem);
            // Each visible child's screen rectangle is mapped into client coordinates and clipped
            // out of the paint DC, so the single copy leaves those pixels alone.
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                if (!::IsWindowVisible(hChild)) continue;
                RECT rcChild;
                ::GetWindowRect(hChild, &rcChild);
                ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcChild), 2);
                ::ExcludeClipRect(dc, rcChild.left, rcChild.top, rcChild.right, rcChild.bottom);
            }
            ::BitBlt(dc, 0, 0, rc.Width(), rc.Height(), dcMem, 0, 0, SRCCOPY);
        } else {
            PaintFrame(dc);
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        // wParam carries the target DC, which is painted directly without the off-screen copy.
        PaintFrame(reinterpret_cast<HDC>(wParam));
        return 0;
    // A nonzero return reports the background as erased, so no separate erase runs before
    // WM_PAINT.
    case WM_ERASEBKGND:
        return TRUE;  // the paint covers every pixel
    case WM_MOUSEMOVE: {
        // Casting to short keeps negative coordinates, which can arrive while the mouse is
        // captured outside the client area.
        POINT pt = { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        OnMouseMove(static_cast<UINT>(wParam), pt);
        return 0;
    }
    default:
        break;
    }
    return CFrameWnd::WindowProc(msg, wParam, lParam);
}

void CKemFrame::OnSysCommand(UINT nId, LPARAM lParam)
{
    // System commands go straight to the default window procedure.
    DefWindowProc(WM_SYSCOMMAND, nId, lParam);
}

void CKemFrame::OnLButtonDown(UINT nFlags, POINT pt)
{
    DefWindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
}

void CKemFrame::OnMouseMove(UINT, POINT pt)
{
    // The cursor changes only over the agenda tile and only when a resource module is set; if
    // loading resource 1002 fails, the cursor stays as it is.
    if (!m_rcAgenda.PtInRect(pt) || !m_hResourceModule) return;
    HCURSOR hHand = ::LoadCursorA(m_hResourceModule, MAKEINTRESOURCEA(1002));
    if (hHand) ::SetCursor(hHand);
}
