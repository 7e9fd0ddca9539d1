/*
 * Composes the home view's pictures: the frame's menu picture, the banner when the frame shows
 * one, and, on the MAIN menu, the actions picture. The rectangle of the actions picture is kept
 * for the view's hover and click handling.
 */
#include "HomePictures.h"

#include "view/ChildView.h"

#include <cstring>

#include "contracts/KemImage.h"
#include "practice/PracticePlaces.h"

namespace {

const int kActionsGap = 5;

// "<drive>:\mivora\bmp\<name>" on the install drive.
CString InstallPicturePath(const CKemFrame& frame, const char* pszName)
{
    return PlacesOf(frame).OnInstallDrive("\\mivora\\bmp\\") + pszName;
}

}  // namespace

RECT PlaceActionsPicture(const RECT& rcMenuBmp, const RECT& rcClient, int w, int h)
{
    int x = rcMenuBmp.left + (rcMenuBmp.right - rcMenuBmp.left) / 2 - w / 2;
    int y = rcMenuBmp.bottom + kActionsGap;
    // Example: menu left 100, right 500, bottom 400, with w = 200, h = 100 and client bottom 480.
    // That gives x = 200 and y = 405, but 505 passes 480, so y becomes 380, giving {200, 380, 400,
    // 480}.
    if (static_cast<unsigned>(y + h) > static_cast<unsigned>(rcClient.bottom)) y = rcClient.bottom - h;
    return { x, y, x + w, y + h };
}

void CChildView::DrawHomePictures(HDC hdc)
{
    CKemFrame* pFrame = &m_host.KemFrame();
    long nExpectedPixels = 0;
    long nSecond = 0;
    char szMenuPath[MAX_PATH] = {};
    pFrame->GetMenuBmp(1, &nExpectedPixels, &nSecond, szMenuPath);

    {
        CxImage menuPicture(szMenuPath, CXIMAGE_FORMAT_PNG);
        long nPixels = static_cast<long>(menuPicture.GetHeight() * menuPicture.GetWidth());
        // A menu picture whose pixel count differs from the frame's expected count stops the whole
        // drawing, banner and actions picture included.
        if (nPixels != nExpectedPixels) return;
        menuPicture.Draw(hdc, pFrame->GetMenuBmpRect(), nullptr, false, false);
    }

    if (pFrame->IsBanner()) {
        CxImage banner(InstallPicturePath(*pFrame, "KemTM.png"), CXIMAGE_FORMAT_PNG);
        RECT rcBanner = { 0, 0, static_cast<LONG>(banner.GetWidth()), static_cast<LONG>(banner.GetHeight()) };
        // The banner is drawn at its own size from the view's top left corner.
        banner.Draw(hdc, rcBanner, nullptr, false, false);
    }

    if (std::strcmp(pFrame->GetMenuValue(), "MAIN") == 0) {
        RECT rcClient = {};
        GetClientRect(&rcClient);
        CxImage actions(InstallPicturePath(*pFrame, "KemActions.png"), CXIMAGE_FORMAT_PNG);
        m_rcActions = PlaceActionsPicture(pFrame->GetMenuBmpRect(), rcClient, static_cast<int>(actions.GetWidth()),
                                          static_cast<int>(actions.GetHeight()));
        actions.Draw(hdc, m_rcActions, nullptr, false, false);
    }
}
