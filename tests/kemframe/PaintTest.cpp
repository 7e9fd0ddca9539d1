// The frame's own drawing: caption, button bar and lower band, rendered into
// a memory bitmap through WM_PRINTCLIENT.
#include <gtest/gtest.h>

#include <vector>

#include "FrameTestSupport.h"

namespace {

class CRendering {
public:
    CRendering(HWND hwnd, int cx, int cy) : m_cx(cx), m_cy(cy), m_pixels(static_cast<size_t>(cx) * cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        CCompatibleDC dc(nullptr);
        CGdiObjectT<HBITMAP> bmp(::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        CSelectObject select(dc, bmp);
        ::SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT);
        ::GdiFlush();
        const auto* p = static_cast<const DWORD*>(pBits);
        m_pixels.assign(p, p + m_pixels.size());
    }
    COLORREF At(int x, int y) const
    {
        DWORD v = m_pixels[static_cast<size_t>(y) * m_cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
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
    int m_cx, m_cy;
    std::vector<DWORD> m_pixels;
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
