// The home view of a real frame in the test process: the hot zone placed by
// the paint, the cursor over it, and what another menu or a menu picture of
// another size leaves of it.
#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "view/ChildView.h"

namespace {

const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";

POINT CentreOf(const RECT& rc) { return { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 }; }

void MoveMouse(CChildView* pView, POINT pt)
{
    ::SendMessageA(pView->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

class HomeView : public FrameTest {
protected:
    // Whether the cursor over pt of the view is the frame's hand.
    bool IsHandAt(POINT pt)
    {
        HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
        ::SetCursor(hArrow);
        MoveMouse(View(), pt);
        return ::GetCursor() == m_pFrame->ZoneCursor() && ::GetCursor() != hArrow;
    }
};

TEST_F(HomeView, HotZoneIsTheActionsPictureCentredUnderTheMenuPicture)
{
    CreateFrame();
    ASSERT_EQ(m_pFrame->GetMenuValue(), "MAIN");
    PaintHomeView();
    const RECT rcActions = ActionsPictureRect();

    // Over the hot zone, the frame's hand; the arrow beside it.
    EXPECT_TRUE(IsHandAt(CentreOf(rcActions)));
    EXPECT_TRUE(IsHandAt({ rcActions.left, rcActions.top }));
    EXPECT_TRUE(IsHandAt({ rcActions.right - 1, rcActions.bottom - 1 }));
    EXPECT_FALSE(IsHandAt({ rcActions.left - 5, rcActions.top }));
    EXPECT_FALSE(IsHandAt({ rcActions.right, rcActions.bottom - 1 }));

    // Another menu: the zone no longer acts.
    m_pFrame->SetMenuValue("DOSSIER");
    m_pFrame->CreateMenu(View());
    PaintHomeView();
    EXPECT_FALSE(IsHandAt(CentreOf(rcActions)));
}

TEST_F(HomeView, MenuPictureOfAnotherSizeDrawsNoHotZone)
{
    WriteIniValue(kFrameIni, "MENUBMP", "Width", "641");
    CreateFrame();
    PaintHomeView();
    EXPECT_FALSE(IsHandAt(CentreOf(ActionsPictureRect())));
}

}  // namespace
