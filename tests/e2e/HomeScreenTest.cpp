// The home screen as shown: pictures of the view saved under the build
// folder, their corners compared by date, display variant, edition and
// code entry.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellSession.h"

namespace {

const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";
const UINT kHomeViewId = 2000;
// The corner pictures are at most this large, in the view's bottom-right.
const int kCornerSize = 200;

// Pixels that differ between two pictures of one size, inside and outside
// the corner.
struct CDifference {
    int nCorner = 0;
    int nElsewhere = 0;
};

CDifference Compare(const e2e::CScreenPixels& a, const e2e::CScreenPixels& b)
{
    CDifference diff;
    for (int y = 0; y < a.cy; ++y) {
        for (int x = 0; x < a.cx; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            bool bCorner = x >= a.cx - kCornerSize && y >= a.cy - kCornerSize;
            ++(bCorner ? diff.nCorner : diff.nElsewhere);
        }
    }
    return diff;
}

struct CScreen {
    const char* pszName;
    const char* pszToday;
    const char* pszDisplayVariant;
    const char* pszEdition;
    bool bCodeEntry;
};

// Starts the shell on a fresh practice with these settings and takes the
// home view's pixels once painted; saves them as <build>\home-<name>.png
// for whoever wants to look.
e2e::CScreenPixels ShowHomeScreen(const CScreen& screen)
{
    e2e::CScreenPixels pixels;
    DemoPracticeOptions options;
    if (screen.bCodeEntry) options.statsCode = "XYZ";
    options.today = screen.pszToday;
    CShellSession shell(options);
    WriteIni(kFrameIni, "SESSION", "DisplayVariant", screen.pszDisplayVariant);
    WriteIni(kFrameIni, "SESSION", "Edition", screen.pszEdition);
    shell.Start();
    HWND hwndFrame = shell.WaitForFrame();
    EXPECT_NE(hwndFrame, nullptr) << screen.pszName;
    if (!hwndFrame) return pixels;
    HWND hwndView = ::GetDlgItem(hwndFrame, kHomeViewId);
    EXPECT_NE(hwndView, nullptr) << screen.pszName;
    if (screen.bCodeEntry) shell.PressKey(VK_F5);
    // The corner's redraw command, and the key's, handled; then painted.
    EXPECT_TRUE(shell.Barrier()) << screen.pszName;
    EXPECT_TRUE(e2e::CaptureSettled(hwndView, &pixels)) << screen.pszName;
    e2e::SavePicture(hwndView, e2e::BinDir() + "\\..\\home-" + screen.pszName + ".png");
    return pixels;
}

class HomeScreen : public e2e::CEndToEndTest {};

TEST_F(HomeScreen, CornerFollowsDateDisplayVariantEditionAndCodeEntry)
{
    const CScreen screens[] = {
        { "0108", "20260108", "0", "1500", false },     // default picture, "V. Plus 15.10"
        { "1225", "20261225", "0", "1500", false },     // 4005, no label
        { "1225-variant9", "20261225", "9", "1500", false },
        { "0108-summit", "20260108", "0", "1400", false },
        { "0108-code", "20260108", "0", "1500", true },  // the key
        { "0108-variant9", "20260108", "9", "1500", false },
    };
    std::vector<e2e::CScreenPixels> pictures;
    for (const CScreen& screen : screens) {
        e2e::CScreenPixels pixels = ShowHomeScreen(screen);
        ASSERT_GT(pixels.cx, kCornerSize) << screen.pszName;
        ASSERT_GT(pixels.cy, kCornerSize) << screen.pszName;
        pictures.push_back(pixels);
        e2e::KillLeftovers();
    }
    const e2e::CScreenPixels& plain = pictures[0];
    for (size_t i = 1; i < pictures.size(); ++i) {
        ASSERT_EQ(plain.cx, pictures[i].cx);
        ASSERT_EQ(plain.cy, pictures[i].cy);
    }

    // Christmas: another corner, the rest of the screen unchanged.
    CDifference christmas = Compare(plain, pictures[1]);
    EXPECT_GT(christmas.nCorner, 500);
    EXPECT_EQ(0, christmas.nElsewhere);
    // Display variant 9 (which has colours of its own): the default picture
    // and its label even at Christmas.
    CDifference variant9 = Compare(pictures[5], pictures[2]);
    EXPECT_EQ(0, variant9.nCorner);
    EXPECT_EQ(0, variant9.nElsewhere);
    // Another edition: only the label changes.
    CDifference summit = Compare(plain, pictures[3]);
    EXPECT_GT(summit.nCorner, 20);
    EXPECT_EQ(0, summit.nElsewhere);
    // Code entry: the key instead of the date picture.
    CDifference key = Compare(plain, pictures[4]);
    EXPECT_GT(key.nCorner, 500);
    EXPECT_EQ(0, key.nElsewhere);
}

// The frame's resource module with every corner picture replaced by bytes
// that are no picture.
void DamageCornerPictures(const char* pszModule)
{
    static char szNotPicture[] = "not a picture at all";
    HANDLE hUpdate = ::BeginUpdateResourceA(pszModule, FALSE);
    ASSERT_NE(hUpdate, nullptr);
    for (UINT nId : { 1023u, 4000u, 4001u, 4002u, 4003u, 4004u, 4005u, 4006u })
        ASSERT_TRUE(::UpdateResourceA(hUpdate, "PNG", MAKEINTRESOURCEA(nId), 0, szNotPicture, sizeof szNotPicture));
    ASSERT_TRUE(::EndUpdateResourceA(hUpdate, FALSE));
}

TEST(CornerFault, APictureThatCannotBeShownIsReportedOncePerStart)
{
    CShellSession shell;
    DamageCornerPictures("M:\\mivora\\KemFrameRes.dll");
    shell.Start();
    HWND hwndBox = shell.WaitForMessageBox("Mivora");
    ASSERT_NE(hwndBox, nullptr);
    EXPECT_EQ(e2e::MessageBoxText(hwndBox), "Impossible d'afficher l'image.\nVeuillez saisir le mot de passe.");
    ASSERT_TRUE(e2e::AnswerMessageBox(hwndBox, IDOK));
    ASSERT_NE(shell.WaitForFrame(), nullptr);
    // The corner is drawn again and again: the box stays away.
    shell.Command(3000);
    shell.Command(3000);
    ASSERT_TRUE(shell.Barrier());
    EXPECT_EQ(shell.WaitForMessageBox("Mivora", 0), nullptr);
    shell.PressKey(VK_F8);
    EXPECT_TRUE(shell.Program().EndsWithoutShowingMore(15000));
}

}  // namespace
