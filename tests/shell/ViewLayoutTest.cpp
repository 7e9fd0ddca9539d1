/*
 * Checks PlaceActionsPicture, which centres a picture of the given width and height under the menu
 * picture, 5 pixels below it, and moves it up to end on the client's bottom edge when it would
 * pass that edge. Each case names the rule it tests and gives the rectangle expected.
 */
#include <gtest/gtest.h>

#include "view/HomePictures.h"

namespace {

struct PlacementCase {
    const char* pszName;
    RECT rcMenu;
    RECT rcClient;
    int w, h;
    RECT rcExpected;
};

// First case: the centre is (100 + 900) / 2 = 500, so left is 500 - 150 = 350; top is 420 + 5 =
// 425, and 525 fits under 700. Odd case: 1003 / 2 = 501 and 301 / 2 = 150 give 351 to 652.
const PlacementCase kPlacementCases[] = {
    { "centred 5 below the menu picture", { 100, 20, 900, 420 }, { 0, 0, 1000, 700 }, 300, 100,
      { 350, 425, 650, 525 } },
    { "ends exactly on the bottom edge", { 100, 20, 900, 420 }, { 0, 0, 1000, 525 }, 300, 100,
      { 350, 425, 650, 525 } },
    { "too tall: moved up to the bottom edge", { 100, 20, 900, 420 }, { 0, 0, 1000, 500 }, 300, 100,
      { 350, 400, 650, 500 } },
    { "odd widths halve toward zero", { 101, 0, 902, 100 }, { 0, 0, 1000, 700 }, 301, 50,
      { 351, 105, 652, 155 } },
    { "no picture: an empty rectangle", { 100, 20, 900, 420 }, { 0, 0, 1000, 700 }, 0, 0,
      { 500, 425, 500, 425 } },
    // y + h below zero is a huge number when compared unsigned: the picture
    // is put on the bottom edge.
    { "menu picture above the view", { 100, -300, 900, -200 }, { 0, 0, 1000, 700 }, 300, 100,
      { 350, 600, 650, 700 } },
};

TEST(ViewLayout, ActionsPicturePlacement)
{
    for (const PlacementCase& c : kPlacementCases) {
        RECT rc = PlaceActionsPicture(c.rcMenu, c.rcClient, c.w, c.h);
        EXPECT_EQ(c.rcExpected.left, rc.left) << c.pszName;
        EXPECT_EQ(c.rcExpected.top, rc.top) << c.pszName;
        EXPECT_EQ(c.rcExpected.right, rc.right) << c.pszName;
        EXPECT_EQ(c.rcExpected.bottom, rc.bottom) << c.pszName;
    }
}

}  // namespace
