// The home view of a real frame in the test process: the hot zone placed by
// the paint, the cursor over it, and what another menu or a menu picture of
// another size leaves of it.
#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "contracts/KemImage.h"
#include "view/ChildView.h"
#include "view/HomePictures.h"

namespace {

const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";

POINT CentreOf(const RECT& rc) { return { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 }; }

void MoveMouse(CChildView* pView, POINT pt)
{
    ::SendMessageA(pView->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

class HomeView : public FrameTest {
protected:
    // Paints the view now.
    void Paint()
    {
        m_pFrame->m_pHomeView->Invalidate(FALSE);
        m_pFrame->m_pHomeView->UpdateWindow();
    }
    std::string Picture(const char* pszName) const { return m_strDrive + "\\mivora\\bmp\\" + pszName; }
};

TEST_F(HomeView, HotZoneIsTheActionsPictureCentredUnderTheMenuPicture)
{
    CreateFrame();
    ASSERT_EQ(m_pFrame->GetMenuValue(), "MAIN");
    Paint();
    CChildView* pView = m_pFrame->m_pHomeView;

    CxImage actions(Picture("KemActions.png").c_str(), CXIMAGE_FORMAT_PNG);
    ASSERT_GT(actions.GetWidth(), 0u);
    RECT rcClient = {};
    pView->GetClientRect(&rcClient);
    RECT rcExpected = PlaceActionsPicture(m_pFrame->GetMenuBmpRect(), rcClient, static_cast<int>(actions.GetWidth()),
                                          static_cast<int>(actions.GetHeight()));
    EXPECT_TRUE(::EqualRect(&rcExpected, &pView->m_rcActions));

    // Over the hot zone, the frame's hand; the arrow elsewhere.
    HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(hArrow);
    MoveMouse(pView, { pView->m_rcActions.left - 5, pView->m_rcActions.top });
    EXPECT_EQ(::GetCursor(), hArrow);
    MoveMouse(pView, CentreOf(pView->m_rcActions));
    EXPECT_EQ(::GetCursor(), m_pFrame->m_hZoneCursor);

    // Another menu: the zone keeps its place but no longer acts.
    RECT rcBefore = pView->m_rcActions;
    m_pFrame->SetMenuValue("DOSSIER");
    m_pFrame->CreateMenu(pView);
    Paint();
    EXPECT_TRUE(::EqualRect(&rcBefore, &pView->m_rcActions));
    ::SetCursor(hArrow);
    MoveMouse(pView, CentreOf(pView->m_rcActions));
    EXPECT_EQ(::GetCursor(), hArrow);
}

TEST_F(HomeView, MenuPictureOfAnotherSizeDrawsNoHotZone)
{
    WriteIniValue(kFrameIni, "MENUBMP", "Width", "641");
    CreateFrame();
    Paint();
    RECT rcEmpty = {};
    EXPECT_TRUE(::EqualRect(&rcEmpty, &m_pFrame->m_pHomeView->m_rcActions));
}

}  // namespace
