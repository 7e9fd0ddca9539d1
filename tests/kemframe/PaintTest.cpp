// The frame's own drawing: caption, button bar and lower band, rendered into
// a memory bitmap through WM_PRINTCLIENT.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "PixelCanvas.h"

namespace {

// What a window draws of itself (WM_PRINTCLIENT), as pixels.
class CRendering {
public:
    CRendering(HWND hwnd, int cx, int cy) : m_canvas(cx, cy, RGB(0, 0, 0))
    {
        ::SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_canvas.Dc()), PRF_CLIENT);
    }
    COLORREF At(int x, int y) const { return m_canvas.At(x, y); }
    // How many pixels of the rectangle differ from another rendering.
    int Differences(const CRendering& other, const RECT& rc) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) n += At(x, y) != other.At(x, y);
        return n;
    }
    int Distinct(const RECT& rc, COLORREF cr) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) n += At(x, y) != cr;
        return n;
    }

private:
    CPixelCanvas m_canvas;
};

TEST(PaintTest, NoticeTextIsWrittenBesideTheAgenda)
{
    kftest::CFrameSettingsFile settings("[WINDOW]\r\nWidth=800\r\nHeight=600\r\n");
    kftest::CTestFrame frame;
    ASSERT_TRUE(frame.CreateWindowForTest());
    CRect rcClient;
    frame.GetClientRect(&rcClient);

    CRendering before(frame.GetSafeHwnd(), rcClient.right, rcClient.bottom);
    frame.SetNoticeText("Le R\xE8glement G\xE9n\xE9ral sur la Protection des Donn\xE9"
                        "es (RGPD) est entr\xE9 en application le 25 mai 2018. Une phrase assez longue pour "
                        "passer \xE0 la ligne dans la bande du bas, puis encore une autre pour en \xEAtre s\xFBr.");
    CRendering after(frame.GetSafeHwnd(), rcClient.right, rcClient.bottom);

    const CRect& rcAgenda = frame.GetAgendaRect();
    CRect rcNoticeLine1(rcAgenda.right + 10, rcAgenda.top, rcClient.right, rcAgenda.top + 18);
    CRect rcNoticeLine2(rcAgenda.right + 10, rcAgenda.top + 20, rcClient.right, rcAgenda.top + 38);
    EXPECT_GT(after.Differences(before, rcNoticeLine1), 50);
    EXPECT_GT(after.Differences(before, rcNoticeLine2), 50) << "long text wraps onto a second line";
    EXPECT_EQ(after.Differences(before, CRect(0, 0, rcClient.right, frame.GetLowerBandRect().top)), 0)
        << "only the lower band changes";
}

TEST(PaintTest, CaptionAgendaTileAndBarAreDrawn)
{
    kftest::CFrameSettingsFile settings("[WINDOW]\r\nWidth=800\r\nHeight=600\r\n");
    kftest::CTestFrame frame;
    ASSERT_TRUE(frame.CreateWindowForTest());
    CRect rcClient;
    frame.GetClientRect(&rcClient);
    CRendering shot(frame.GetSafeHwnd(), rcClient.right, rcClient.bottom);

    // The title is written in the caption's left part, over its background.
    COLORREF crCaption = shot.At(rcClient.right / 2, 2);
    EXPECT_GT(shot.Distinct(CRect(8, 4, 100, 26), crCaption), 40);
    // The agenda tile stands out of the band around it.
    const CRect& rcAgenda = frame.GetAgendaRect();
    COLORREF crBand = shot.At(rcAgenda.right + 4, rcAgenda.bottom + 4);
    EXPECT_GT(shot.Distinct(rcAgenda, crBand), rcAgenda.Width() * rcAgenda.Height() / 2);
    // The bar has its own colour, between caption and view.
    COLORREF crBar = shot.At(rcClient.right - 2, 55);
    EXPECT_NE(crBar, crCaption);
}

}  // namespace
