/*
 * Checks the corner picture of the home view as plain functions: which resource a month-day picks
 * under a display variant and code entry, how leading digits become a month-day, the edition label
 * by edition code, and the rectangles for the label and for the band restored around the picture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "view/CornerPicture.h"

namespace {

// nMonthDay is month times 100 plus day, so 1225 is 25 December and 108 is 8 January; nResource is
// the resource that day must pick.
struct DateCase {
    int nMonthDay;
    UINT nResource;
};

// Both edges of every season window, and the days just outside.
const DateCase kDateCases[] = {
    { 101, 4006 },  { 107, 4006 },  { 108, 1023 },  { 1231, 4002 },  { 320, 1023 },  { 321, 4003 },
    { 327, 4003 },  { 328, 1023 },  { 620, 1023 },  { 621, 4000 },   { 627, 4000 },  { 628, 1023 },
    { 920, 1023 },  { 921, 4001 },  { 927, 4001 },  { 928, 1023 },   { 1030, 1023 }, { 1031, 4004 },
    { 1101, 4004 }, { 1107, 4004 }, { 1108, 1023 }, { 1220, 1023 },  { 1221, 4002 }, { 1222, 4002 },
    { 1223, 4005 }, { 1225, 4005 }, { 1227, 4005 }, { 1228, 4002 },  { 0, 1023 },    { 1500, 1023 },
};

// With variant 8 and no code entry, each listed day must give its resource. 1221–1222 and
// 1228–1231 give 4002 while 1223–1227 give 4005, so the inner window wins over the one around it;
// 0 and 1500 are no dates and give 1023, like any day outside a window.
TEST(CornerPicture, DateWindowsChooseTheSeasonPicture)
{
    for (const DateCase& c : kDateCases) {
        EXPECT_EQ(c.nResource, ChooseCornerResource(c.nMonthDay, 8, false)) << "D = " << c.nMonthDay;
    }
}

// Variant 9 gives 1023 on every listed day, while variant 0 still gives 4005 on 1225.
TEST(CornerPicture, DisplayVariantAboveEightAlwaysShowsTheDefault)
{
    for (const DateCase& c : kDateCases) {
        EXPECT_EQ(1023u, ChooseCornerResource(c.nMonthDay, 9, false)) << "D = " << c.nMonthDay;
    }
    EXPECT_EQ(4005u, ChooseCornerResource(1225, 0, false));
}

// Code entry gives 130 whatever the day, even under variant 9, which otherwise forces 1023.
TEST(CornerPicture, CodeEntryShowsTheKeyWhateverTheDay)
{
    EXPECT_EQ(130u, ChooseCornerResource(1225, 0, true));
    EXPECT_EQ(130u, ChooseCornerResource(108, 0, true));
    EXPECT_EQ(130u, ChooseCornerResource(108, 9, true));
}

// Digits are read from the start up to the first non-digit: "0108" gives 108 and "1031x" gives
// 1031. Text not starting with a digit, empty text and null all give 0.
TEST(CornerPicture, MonthDayIsTheTextsLeadingDigits)
{
    const struct {
        const char* pszText;
        int nExpected;
    } cases[] = {
        { "1225", 1225 }, { "108", 108 }, { "0108", 108 }, { "1031x", 1031 }, { "", 0 }, { "x12", 0 }, { nullptr, 0 },
    };
    for (const auto& c : cases) EXPECT_EQ(c.nExpected, ParseMonthDay(c.pszText)) << (c.pszText ? c.pszText : "null");
}

TEST(CornerPicture, EditionLabelByEditionCode)
{
    EXPECT_STREQ("V. Summit 15.10", EditionLabel(1400));
    EXPECT_STREQ("V. Plus 15.10", EditionLabel(1500));
    EXPECT_STREQ("V.Starter 15.10", EditionLabel(0));
    EXPECT_STREQ("V.Starter 15.10", EditionLabel(1300));
}

TEST(CornerPicture, EditionLabelSitsUnderThePicture)
{
    // The label rectangle comes out 150 wide and 30 high: left 885, top 570, right 1035, bottom
    // 600.
    RECT rc = EditionLabelRect(900, 500, 120, 100);
    EXPECT_EQ(885, rc.left);
    EXPECT_EQ(570, rc.top);
    EXPECT_EQ(1035, rc.right);
    EXPECT_EQ(600, rc.bottom);
}

TEST(CornerPicture, RestoreBandByCodeEntryRedrawAndMenu)
{
    const int R = 1000;
    const int B = 600;
    const int h = 66;
    RECT rc = {};
    POINT pt = {};

    // The key over a redraw: a wider band, read 15 pixels further right.
    ASSERT_TRUE(CornerRestoreBand(R, B, h, true, true, false, &rc, &pt));
    EXPECT_EQ(835, rc.left);
    EXPECT_EQ(450, rc.top);
    EXPECT_EQ(1015, rc.right);
    EXPECT_EQ(600, rc.bottom);
    EXPECT_EQ(850, pt.x);
    EXPECT_EQ(450, pt.y);

    // The home menu: the band under the picture, from the same place.
    for (bool bCodeEntry : { false, true }) {
        ASSERT_TRUE(CornerRestoreBand(R, B, h, bCodeEntry, false, true, &rc, &pt));
        EXPECT_EQ(850, rc.left);
        EXPECT_EQ(534, rc.top);
        EXPECT_EQ(1000, rc.right);
        EXPECT_EQ(600, rc.bottom);
        EXPECT_EQ(850, pt.x);
        EXPECT_EQ(534, pt.y);
    }
    // The redraw flag set together with the home menu still gives the menu band, with top 534.
    ASSERT_TRUE(CornerRestoreBand(R, B, h, false, true, true, &rc, &pt));
    EXPECT_EQ(534, rc.top);

    // Another menu without the key redraw: nothing restored.
    EXPECT_FALSE(CornerRestoreBand(R, B, h, false, false, false, &rc, &pt));
    EXPECT_FALSE(CornerRestoreBand(R, B, h, false, true, false, &rc, &pt));
    EXPECT_FALSE(CornerRestoreBand(R, B, h, true, false, false, &rc, &pt));
}

}  // namespace
