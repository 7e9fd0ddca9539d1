// The back-buffer device context and the shaded background, drawn into
// memory and checked pixel by pixel.
#include <gtest/gtest.h>

#include <set>

#include "PixelCanvas.h"
#include "contracts/KemButtons.h"
#include "contracts/KemShader.h"

// CKemMemDC fills a back buffer the size of the rectangle with the background brush. It takes
// drawing in the target's coordinates and copies the result to the target only when it is
// destroyed.
TEST(CKemMemDC, CopiesWhatWasComposedWhenItGoes)
{
    CPixelCanvas target(40, 30, RGB(0, 0, 0));
    CBitmap backBuffer;
    CBrush background, blue;
    background.CreateSolidBrush(RGB(255, 0, 0));
    blue.CreateSolidBrush(RGB(0, 0, 255));
    RECT rc = { 5, 5, 35, 25 };
    {
        CKemMemDC dc(target.Dc(), &backBuffer, rc, background);
        // Target coordinates: the square covers 10 to 19 on both axes in the target.
        RECT rcSquare = { 10, 10, 20, 20 };  // in the target's coordinates
        ::FillRect(dc, &rcSquare, blue);
        EXPECT_EQ(RGB(0, 0, 0), target.At(15, 15));  // nothing shows before the end
    }
    EXPECT_EQ(RGB(0, 0, 255), target.At(10, 10));
    EXPECT_EQ(RGB(0, 0, 255), target.At(19, 19));
    // The rest of the rectangle, 5..34 by 5..24, shows the background brush.
    EXPECT_EQ(RGB(255, 0, 0), target.At(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), target.At(34, 24));
    EXPECT_EQ(RGB(0, 0, 0), target.At(4, 4));     // outside the rectangle
    EXPECT_EQ(RGB(0, 0, 0), target.At(35, 25));
    SIZE size = backBuffer.GetSize();
    // The back buffer is the rectangle's size: 35 − 5 = 30 by 25 − 5 = 20.
    EXPECT_EQ(30, size.cx);
    EXPECT_EQ(20, size.cy);
}

TEST(CKemMemDC, ClearsTheBackBufferEveryTime)
{
    CPixelCanvas target(10, 10, RGB(0, 0, 0));
    CBitmap backBuffer;
    CBrush green, white;
    green.CreateSolidBrush(RGB(0, 255, 0));
    white.CreateSolidBrush(RGB(255, 255, 255));
    RECT rc = { 0, 0, 10, 10 };
    {
        CKemMemDC dc(target.Dc(), &backBuffer, rc, white);
        ::FillRect(dc, &rc, green);
    }
    // Keeps the first bitmap handle to compare with the one left after the second pass.
    HBITMAP hFirst = backBuffer;
    { CKemMemDC dc(target.Dc(), &backBuffer, rc, white); }
    EXPECT_EQ(hFirst, backBuffer.GetSafeHandle());  // same size: kept
    // The second pass draws nothing, yet the green is gone: the buffer is refilled with the
    // background each time.
    EXPECT_EQ(RGB(255, 255, 255), target.At(5, 5));
}

TEST(CShadeRect, HardBumpPaintsARaisedGrainedPlate)
{
    const int cx = 120, cy = 40;
    RECT rc = { 0, 0, cx, cy };
    CShadeRect shade(rc);
    shade.SetColors(RGB(250, 0, 0), RGB(128, 0, 0), RGB(64, 0, 0));
    shade.SetShade(SHS_HARDBUMP, 8, 10, 0, 0);
    CPixelCanvas canvas(cx + 10, cy + 10, RGB(0, 0, 255));
    // Drawn at offset (5, 5) into a canvas 10 pixels larger, so a blue margin shows whether
    // anything spilled out.
    shade.OnDrawBackground(canvas.Dc(), 5, 5);

    EXPECT_EQ(RGB(0, 0, 255), canvas.At(4, 4));  // drawn at (5, 5) and no further
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(cx + 5, cy + 5));
    std::set<COLORREF> colours;
    for (int y = 5; y < cy + 5; ++y)
        for (int x = 5; x < cx + 5; ++x) colours.insert(canvas.At(x, y));
    EXPECT_GT(colours.size(), 20u);  // grain and gradients, not a flat fill
    // Lit from the top left: that bevel is brighter than the opposite one.
    EXPECT_GT(GetRValue(canvas.At(6, cy / 2 + 5)), GetRValue(canvas.At(cx + 3, cy / 2 + 5)) + 60);
    EXPECT_GT(GetRValue(canvas.At(cx / 2 + 5, 6)), GetRValue(canvas.At(cx / 2 + 5, cy + 3)) + 60);
    COLORREF crPlate = canvas.At(cx / 2 + 5, cy / 2 + 5);
    EXPECT_GT(GetRValue(crPlate), GetGValue(crPlate) + 50);  // still the given red
}

TEST(CShadeRect, EveryKindPaints)
{
    RECT rc = { 0, 0, 30, 30 };
    // Every kind value from SHS_NOISE through SHS_METAL must paint more than 3 colours and cover
    // all 30 × 30 pixels, leaving no canvas blue.
    for (UINT nKind = SHS_NOISE; nKind <= SHS_METAL; ++nKind) {
        CShadeRect shade(rc);
        shade.SetColors(RGB(255, 255, 255), RGB(128, 128, 128), RGB(0, 0, 0));
        shade.SetShade(nKind, 4, 0, 0, 0);
        CPixelCanvas canvas(30, 30, RGB(0, 0, 255));
        shade.OnDrawBackground(canvas.Dc(), 0, 0);
        std::set<COLORREF> colours;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) colours.insert(canvas.At(x, y));
        EXPECT_GT(colours.size(), 3u) << "kind " << nKind;
        EXPECT_EQ(0u, colours.count(RGB(0, 0, 255))) << "kind " << nKind;
    }
}
