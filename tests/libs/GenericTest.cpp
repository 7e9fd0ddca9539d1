/*
 * Tests how CGeneric reads colours from colors.ini in a given user directory, and how it creates
 * fonts. A colour outside 0–255 and a missing colour each keep the value of a freshly built
 * CGeneric, while a directory without the file gives all defaults. The font test expects the point
 * size to be turned into pixels at the screen's vertical resolution.
 */
#include <gtest/gtest.h>

#include <string>

#include "contracts/KemButtons.h"
#include "harness/ScratchDir.h"

TEST(CGeneric, ReadsTheColoursOfTheUserDirectoryAndKeepsDefaultsForTheRest)
{
    CScratchDir dir;
    // Spaces inside "10, 20,30" must be tolerated; 300 is out of range for a colour component.
    ASSERT_TRUE(WriteWholeFile(dir.File("colors.ini"), "[COLORS]\r\nBackground=10, 20,30\r\nText=300,0,0\r\n"));
    CGeneric defaults;
    CGeneric generic;
    generic.GetColorValuesAndFonts(dir.Path().c_str(), 0, 1500, true, 0);
    EXPECT_EQ(RGB(10, 20, 30), generic.m_crBackground);
    EXPECT_EQ(defaults.m_crText, generic.m_crText);  // out of range
    EXPECT_EQ(defaults.m_crBand, generic.m_crBand);  // missing

    // A light background, dark text and a darker band when nothing is set.
    generic.GetColorValuesAndFonts((dir.Path() + "\\absent").c_str(), 0, 1500, true, 0);
    auto brightness = [](COLORREF cr) { return GetRValue(cr) + GetGValue(cr) + GetBValue(cr); };
    EXPECT_GT(brightness(generic.m_crBackground), 600);
    EXPECT_LT(brightness(generic.m_crText), 200);
    EXPECT_LT(brightness(generic.m_crBand), brightness(generic.m_crBackground));
}

TEST(CGeneric, CreatesTheFontAtTheScreensResolution)
{
    HDC hdcScreen = ::GetDC(nullptr);
    int nDpi = ::GetDeviceCaps(hdcScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdcScreen);

    CGeneric generic;
    CFont font;
    int nHeight = 0;
    ASSERT_TRUE(generic.CreateGenericFont(&font, "Arial", 10, &nHeight, 1, 1, 0, 1, 0));
    // MulDiv(10, dpi, 72): at 96 dpi, 10 points become 960 / 72 = 13.33, rounded to 13 pixels.
    EXPECT_EQ(::MulDiv(10, nDpi, 72), nHeight);
    LOGFONTA lf = {};
    ASSERT_TRUE(::GetObjectA(font, sizeof lf, &lf));
    EXPECT_EQ(std::string("Arial"), lf.lfFaceName);
    // A negative lfHeight asks for the character height rather than the cell height.
    EXPECT_EQ(-nHeight, lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_EQ(CLEARTYPE_QUALITY, lf.lfQuality);
}
