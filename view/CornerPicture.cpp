/*
 * Chooses and draws the home view's corner picture: the key during code entry, otherwise a picture
 * picked by today's month and day, or the default one. The default picture carries the edition
 * label. Before drawing, a band of the frame's back buffer is copied back under the corner. The
 * free helpers make the choice and compute the rectangles, and DrawCornerPicture combines them
 * with what the frame and the host report.
 */
#include "CornerPicture.h"

#include "view/ChildView.h"

#include <gdiplus.h>

#include <cstring>

#include "view/GdiPlusBitmapResource.h"

using namespace Gdiplus;

namespace {

// The season pictures, D = month * 100 + day, bounds inclusive.
struct CDateWindow {
    int nFirst;
    int nLast;
    UINT nResource;
};

// The windows are searched in order and the first hit wins. Example: 1225 falls in 1223 to 1227
// and gives 4005, while 1222 gives 4002.
const CDateWindow kDateWindows[] = {
    { 101, 107, 4006 },    // 1 to 7 January
    { 321, 327, 4003 },    // 21 to 27 March
    { 621, 627, 4000 },    // 21 to 27 June
    { 921, 927, 4001 },    // 21 to 27 September
    { 1031, 1107, 4004 },  // 31 October to 7 November
    { 1221, 1222, 4002 },  // 21 and 22 December
    { 1223, 1227, 4005 },  // 23 to 27 December
    { 1228, 1231, 4002 },  // 28 to 31 December
};

const int kRestoreBandWidth = 150;
const int kKeyBandWidth = 180;
const int kKeyBandLeft = 165;
const int kKeyBandHeight = 150;
const char kHomeMenu[] = "MAIN";

}  // namespace

int ParseMonthDay(const char* pszDateText)
{
    int nValue = 0;
    // A null pointer, or a text that starts with a non-digit, yields 0. Digits past the fourth are
    // still added in.
    for (const char* p = pszDateText; p && *p >= '0' && *p <= '9'; ++p) nValue = nValue * 10 + (*p - '0');
    return nValue;
}

UINT DateCornerResource(int nMonthDay)
{
    for (const CDateWindow& window : kDateWindows) {
        if (nMonthDay >= window.nFirst && nMonthDay <= window.nLast) return window.nResource;
    }
    return IDR_PNG_DEFAULT_CORNER;
}

UINT ChooseCornerResource(int nMonthDay, int nDisplayVariant, bool bCodeEntry)
{
    if (bCodeEntry) return IDR_PNG_KEY;
    // The variant is checked before the date, so variant 9 on 1225 still gives the default
    // picture.
    if (nDisplayVariant > 8) return IDR_PNG_DEFAULT_CORNER;
    return DateCornerResource(nMonthDay);
}

const char* EditionLabel(int nEdition)
{
    switch (nEdition) {
    case 1400:
        return "V. Summit 15.10";
    case 1500:
        return "V. Plus 15.10";
    default:
        return "V.Starter 15.10";
    }
}

bool CornerRestoreBand(int R, int B, int h, bool bCodeEntry, bool bRedraw, bool bHomeMenu, RECT* prcDest,
                       POINT* pptSource)
{
    // Example with R = 800, B = 600, h = 120: a key redraw restores {635, 450, 815, 600} from
    // (650, 450), whatever h is. Otherwise, on the home menu, it restores {650, 480, 800, 600}
    // from (650, 480).
    if (bCodeEntry && bRedraw) {
        // The key is narrower than the date pictures it replaces: the band
        // reaches further left, read 15 pixels to the right of where it lands.
        *prcDest = { R - kKeyBandLeft, B - kKeyBandHeight, R - kKeyBandLeft + kKeyBandWidth, B };
        *pptSource = { R - kRestoreBandWidth, B - kKeyBandHeight };
        return true;
    }
    if (bHomeMenu) {
        *prcDest = { R - kRestoreBandWidth, B - h, R, B };
        *pptSource = { R - kRestoreBandWidth, B - h };
        return true;
    }
    return false;
}

RECT EditionLabelRect(int x, int y, int w, int h)
{
    // Example: a 150 x 120 picture at (650, 480) gets {635, 550, 815, 600}.
    return { x - 15, y + 70, x + w + 15, y + h };
}

void CChildView::DrawCornerPicture(HDC hdc, bool bRedraw)
{
    CKemFrame* pFrame = &m_host.KemFrame();
    bool bCodeEntry = m_host.IsCodeEntry();
    // The date is not read during code entry, since the key is chosen before the date matters.
    int nMonthDay = bCodeEntry ? 0 : ParseMonthDay(pFrame->GetDateNow(1));
    UINT nResource = ChooseCornerResource(nMonthDay, pFrame->GetDisplayVariant(), bCodeEntry);
    // The key comes from the program's own resources; every other picture comes from the frame's
    // resource module.
    HMODULE hModule = bCodeEntry ? AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_PNG_KEY), "PNG")
                                 : pFrame->GetResourceModule();

    CGdiPlusBitmapResource picture;
    if (!picture.Load(nResource, "PNG", hModule)) {
        // The box covers the view, and closing it paints again: once is
        // enough while the picture stays missing.
        if (!m_bCornerFaultReported) {
            m_bCornerFaultReported = true;
            AfxMessageBox("Impossible d'afficher l'image.\nVeuillez saisir le mot de passe.", MB_ICONHAND);
        }
        return;
    }
    // A successful load allows the message to appear again.
    m_bCornerFaultReported = false;

    RECT rcClient = {};
    GetClientRect(&rcClient);
    int B = rcClient.bottom;
    CCompatibleDC dcBuffer(hdc);
    CSelectObject selectBuffer(dcBuffer, pFrame->GetBackBuffer().GetSafeHandle());

    const UINT w = picture.GetBitmap()->GetWidth();
    const UINT h = picture.GetBitmap()->GetHeight();
    int R = pFrame->GetLowerBandRect().right;
    // The picture sits in the corner formed by the lower band's right edge and the view's bottom.
    int x = R - static_cast<int>(w);
    int y = B - static_cast<int>(h);

    RECT rcBand = {};
    POINT ptSource = {};
    bool bHomeMenu = std::strcmp(pFrame->GetMenuValue(), kHomeMenu) == 0;
    if (CornerRestoreBand(R, B, static_cast<int>(h), bCodeEntry, bRedraw, bHomeMenu, &rcBand, &ptSource)) {
        ::BitBlt(hdc, rcBand.left, rcBand.top, rcBand.right - rcBand.left, rcBand.bottom - rcBand.top, dcBuffer,
                 ptSource.x, ptSource.y, SRCCOPY);
    }

    Graphics graphics(hdc);
    graphics.DrawImage(picture.GetBitmap(), x, y, static_cast<INT>(w), static_cast<INT>(h));

    // Only the default picture gets a label. Editions 1400 and 1500 have their own texts, and any
    // other value gets the last one.
    if (nResource == IDR_PNG_DEFAULT_CORNER) {
        CSelectObject selectFont(hdc, m_host.TextFont());
        ::SetTextColor(hdc, RGB(0, 0, 128));
        RECT rcLabel = EditionLabelRect(x, y, static_cast<int>(w), static_cast<int>(h));
        ::DrawTextA(hdc, EditionLabel(pFrame->GetEdition()), -1, &rcLabel, DT_CENTER | DT_SINGLELINE);
    }

    // The graphics go first; the back buffer is deselected before its
    // device context goes.
}
