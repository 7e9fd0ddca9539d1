/*
 * Implements the start-up warning dialog. OnInitDialog centres it, builds the red shaded
 * background, styles the close button from the frame library's resource module and starts a
 * one-second timer. WindowProc sends erasing, painting and the countdown timer to the class's own
 * handlers. Painting puts the warning picture on the left and m_strText where LayoutWarningText
 * places it. Each tick lowers m_nSecondsLeft, which starts at 10, and the dialog cancels itself
 * once the count goes below zero, on the eleventh tick.
 */
#include "SaveBase.h"

#include "contracts/KemFrame.h"
#include "contracts/KemImage.h"
#include "framework/AfxGdi.h"

namespace {

const int kPictureLeft = 10;
const int kPictureSize = 150;
const int kTextGap = 10;
const int kButtonBand = 30;

// The frame library's frame, which keeps the resource module and the text font.
CKemFrame* GetKemFrame() { return dynamic_cast<CKemFrame*>(AfxGetMainWnd()); }

}  // namespace

RECT LayoutWarningText(HDC hdc, const char* pszText, int W, int H)
{
    RECT rcText = { kPictureLeft + kPictureSize + kTextGap, 0, W - kTextGap, H - kButtonBand };
    int nMiddle = (H - kButtonBand) / 2;
    ::DrawTextA(hdc, pszText, -1, &rcText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    int h = rcText.bottom - rcText.top;
    // For example, H 230 and a text 48 high give a middle of 100, a top of 76 and a bottom of 124.
    rcText.top = nMiddle - h / 2;
    rcText.bottom = rcText.top + h;
    return rcText;
}

CSaveBase::CSaveBase()
    : CDialog(IDD_SAVEBASE, nullptr),
      m_strMessage("Le progiciel a détecté l'absence d'un système de sauvegarde. Nous vous conseillons de le "
                   "mettre en place le plus vite possible.")
{
}

CSaveBase::~CSaveBase() = default;

void CSaveBase::DoDataExchange()
{
    // Subclassing the IDOK item hands its painting to the shaded button object.
    m_btnClose.SubclassDlgItem(IDOK, this);
}

void CSaveBase::CreateShade(const RECT& rcClient)
{
    // The shade is sized to the client area at the moment it is built; whichever of OnInitDialog
    // or OnPaint runs first creates it.
    m_pShade = std::make_unique<CShadeRect>(rcClient);
    m_pShade->SetColors(RGB(250, 0, 0), RGB(128, 0, 0), RGB(64, 0, 0));
    m_pShade->SetShade(SHS_HARDBUMP, 8, 10, 0, 0);
}

BOOL CSaveBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOverOwner();

    RECT rcClient = {};
    GetClientRect(&rcClient);
    if (!m_pShade) CreateShade(rcClient);

    // The button falls back to a null resource module when the main window is not the frame
    // library's frame.
    SetUpCloseButton();
    ::SetTimer(m_hWnd, ID_TIMER_COUNTDOWN, 1000, nullptr);
    // The dialog manager puts the focus on the default button.
    return TRUE;
}

void CSaveBase::SetUpCloseButton()
{
    CKemFrame* pFrame = GetKemFrame();
    m_btnClose.SetResourceModule(pFrame ? pFrame->GetResourceModule() : nullptr);
    m_btnClose.SetShadeColors(RGB(191, 202, 220), RGB(221, 227, 237), RGB(250, 250, 254));
    m_btnClose.SetShade(SHS_HARDBUMP, 8, 10, 0, 0);
    m_btnClose.SetIcon(IDI_SAVEBASE_BUTTON);
    m_btnClose.SetColor(CButtonST::BTNST_COLOR_FG_IN, RGB(128, 0, 0), TRUE);
    m_btnClose.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(0, 0, 0), TRUE);
    m_btnClose.SetColor(CButtonST::BTNST_COLOR_FG_FOCUS, RGB(0, 0, 0), TRUE);
}

void CSaveBase::CenterOverOwner()
{
    // Over the owner when it is on screen, else over the work area; kept
    // inside the work area of the owner's monitor either way.
    HWND hwndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    HMONITOR hMonitor = ::MonitorFromWindow(hwndOwner ? hwndOwner : m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(hMonitor, &mi);
    RECT rcArea = mi.rcWork;
    RECT rcCentre = rcArea;
    // When the owner is missing, hidden or minimised, the dialog centres on the work area instead.
    if (hwndOwner && ::IsWindowVisible(hwndOwner) && !::IsIconic(hwndOwner)) ::GetWindowRect(hwndOwner, &rcCentre);

    RECT rcDialog = {};
    ::GetWindowRect(m_hWnd, &rcDialog);
    int cx = rcDialog.right - rcDialog.left;
    int cy = rcDialog.bottom - rcDialog.top;
    int x = (rcCentre.left + rcCentre.right) / 2 - cx / 2;
    int y = (rcCentre.top + rcCentre.bottom) / 2 - cy / 2;
    // The right edge is clamped before the left, so a dialog wider than the work area ends up
    // aligned to its left edge; the same order applies to bottom and top.
    if (x + cx > rcArea.right) x = rcArea.right - cx;
    if (x < rcArea.left) x = rcArea.left;
    if (y + cy > rcArea.bottom) y = rcArea.bottom - cy;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CSaveBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The dialog window is subclassed: what is returned here is the window
    // procedure's own result, so no DWLP_MSGRESULT is needed.
    switch (msg) {
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_TIMER:
        // Timers with other ids go on to the base window procedure.
        if (wParam != ID_TIMER_COUNTDOWN) break;
        OnTimer(wParam);
        return 0;
    default:
        break;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

BOOL CSaveBase::OnEraseBkgnd(HDC hdc)
{
    // Until the shade exists, the default erase paints the background.
    if (!m_pShade) return static_cast<BOOL>(Default());
    m_pShade->OnDrawBackground(hdc, 0, 0);
    return TRUE;
}

void CSaveBase::OnPaint()
{
    CPaintDC dc(m_hWnd);
    RECT rcClient = {};
    GetClientRect(&rcClient);
    if (!m_pShade) CreateShade(rcClient);
    int W = rcClient.right;
    int H = rcClient.bottom;

    // A 150-pixel square from x 10 to 160, centred on H / 2; for example, H 230 puts its top at
    // 40.
    RECT rcPicture = { kPictureLeft, H / 2 - kPictureSize / 2, kPictureLeft + kPictureSize,
                       H / 2 - kPictureSize / 2 + kPictureSize };
    {
        CxImage picture;
        HMODULE hModule = AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_PNG_WARNING), "PNG");
        HRSRC hResource = ::FindResourceA(hModule, MAKEINTRESOURCEA(IDR_PNG_WARNING), "PNG");
        // Without the picture the text is drawn all the same.
        if (hResource && picture.LoadResource(hResource, CXIMAGE_FORMAT_PNG, hModule))
            picture.Draw(dc, rcPicture, nullptr, false, false);
        picture.Destroy();
    }

    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    CKemFrame* pFrame = GetKemFrame();
    CSelectObject selectFont(dc, pFrame ? pFrame->GetTextFont() : nullptr);
    // The text is measured with the same font that is about to be used for drawing, so the
    // laid-out rectangle fits the drawn text.
    RECT rcText = LayoutWarningText(dc, m_strText, W, H);
    ::DrawTextA(dc, m_strText, -1, &rcText, DT_CENTER | DT_WORDBREAK);
}

void CSaveBase::OnTimer(UINT_PTR nIdEvent)
{
    // The tick that brings the count from 0 to -1 stops the timer and closes the dialog as
    // cancelled.
    if (--m_nSecondsLeft < 0) {
        ::KillTimer(m_hWnd, nIdEvent);
        OnCancel();
    }
}
