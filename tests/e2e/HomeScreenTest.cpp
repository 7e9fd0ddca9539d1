// The home screen as shown: pictures of the view saved under the build
// folder, their corners compared by date, display variant, edition and
// code entry.
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellSession.h"

namespace {

const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";
const UINT kHomeViewId = 2000;
// The corner pictures are at most this large, in the view's bottom-right.
const int kCornerSize = 200;

// The pixels of a saved picture.
struct CPixels {
    int cx = 0, cy = 0;
    std::vector<DWORD> argb;
    DWORD At(int x, int y) const { return argb[static_cast<size_t>(y) * cx + x]; }
};

bool LoadPixels(const std::string& path, CPixels* pPixels)
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    bool bLoaded = false;
    {
        std::wstring wide(path.begin(), path.end());
        Gdiplus::Bitmap bitmap(wide.c_str());
        if (bitmap.GetLastStatus() == Gdiplus::Ok) {
            pPixels->cx = static_cast<int>(bitmap.GetWidth());
            pPixels->cy = static_cast<int>(bitmap.GetHeight());
            pPixels->argb.resize(static_cast<size_t>(pPixels->cx) * pPixels->cy);
            Gdiplus::Rect rc(0, 0, pPixels->cx, pPixels->cy);
            Gdiplus::BitmapData data = {};
            data.Width = pPixels->cx;
            data.Height = pPixels->cy;
            data.Stride = pPixels->cx * 4;
            data.PixelFormat = PixelFormat32bppARGB;
            data.Scan0 = pPixels->argb.data();
            bLoaded = bitmap.LockBits(&rc, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                      PixelFormat32bppARGB, &data) == Gdiplus::Ok;
            if (bLoaded) bitmap.UnlockBits(&data);
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return bLoaded;
}

// Pixels that differ between two pictures of one size, inside and outside
// the corner.
struct CDifference {
    int nCorner = 0;
    int nElsewhere = 0;
};

CDifference Compare(const CPixels& a, const CPixels& b)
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

// Starts the shell on a fresh practice with these settings and saves the
// home view as <build>\home-<name>.png.
std::string ShowHomeScreen(const CScreen& screen)
{
    DemoPracticeOptions options;
    if (screen.bCodeEntry) options.statsCode = "XYZ";
    options.today = screen.pszToday;
    CShellSession shell(options);
    WriteIni(kFrameIni, "SESSION", "DisplayVariant", screen.pszDisplayVariant);
    WriteIni(kFrameIni, "SESSION", "Edition", screen.pszEdition);
    shell.Start();
    HWND hwndFrame = shell.WaitForFrame();
    EXPECT_NE(hwndFrame, nullptr) << screen.pszName;
    if (!hwndFrame) return "";
    HWND hwndView = ::GetDlgItem(hwndFrame, kHomeViewId);
    EXPECT_NE(hwndView, nullptr) << screen.pszName;
    if (screen.bCodeEntry) shell.PressKey(VK_F5);
    ::Sleep(2000);  // the view painted, the corner redrawn
    std::string path = e2e::BinDir() + "\\..\\home-" + screen.pszName + ".png";
    EXPECT_TRUE(e2e::SavePicture(hwndView, path)) << path;
    return path;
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
    std::vector<CPixels> pictures;
    for (const CScreen& screen : screens) {
        CPixels pixels;
        std::string path = ShowHomeScreen(screen);
        ASSERT_TRUE(LoadPixels(path, &pixels)) << path;
        ASSERT_GT(pixels.cx, kCornerSize);
        ASSERT_GT(pixels.cy, kCornerSize);
        pictures.push_back(pixels);
        e2e::KillLeftovers();
    }
    const CPixels& plain = pictures[0];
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

}  // namespace
