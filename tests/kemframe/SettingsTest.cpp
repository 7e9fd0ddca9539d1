// The frame's settings from C:\kprofile\KemFrame.ini, its layout and its
// resource module.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FrameTestSupport.h"

namespace {

// Gives a std::string, so that EXPECT_EQ compares characters rather than two pointers.
std::string Text(const CString& s) { return s.GetString(); }

// Checks the four edges one by one and tags each failure with what was measured.
void ExpectRect(const RECT& rc, int l, int t, int r, int b, const char* pszWhat)
{
    EXPECT_EQ(rc.left, l) << pszWhat;
    EXPECT_EQ(rc.top, t) << pszWhat;
    EXPECT_EQ(rc.right, r) << pszWhat;
    EXPECT_EQ(rc.bottom, b) << pszWhat;
}

TEST(SettingsTest, EverySettingRead)
{
    // Every key gets a value different from its default in the next test, so each getter's answer
    // can only come from the file.
    kftest::CFrameSettingsFile settings(
        "[DIRECTORIES]\r\nUserDir=D:\\kem\\user3\r\nPatientDir=P:\\patients\r\nProfileDir=D:\\prof\r\n"
        "TempDir=D:\\temp\r\nRadioDir=R:\\radio\r\n"
        "[SESSION]\r\nUserCode=7x\r\nEdition=1400\r\nDisplayVariant=9\r\nBanner=1\r\nMulti=1\r\nNetwork=1\r\n"
        "ClickFilter=1\r\n"
        "[WINDOW]\r\nX=12\r\nY=34\r\nWidth=1280\r\nHeight=900\r\n"
        "[MENUBMP]\r\nPath=E:\\pictures\\menu2.png\r\nWidth=600\r\nHeight=300\r\n");
    kftest::CTestFrame frame;

    EXPECT_EQ(Text(frame.GetUserDir()), "D:\\kem\\user3");
    EXPECT_EQ(Text(frame.GetPatientDir()), "P:\\patients");
    EXPECT_EQ(Text(frame.GetProfileDir()), "D:\\prof");
    EXPECT_EQ(Text(frame.GetTempDir()), "D:\\temp");
    EXPECT_EQ(Text(frame.GetRadioDir()), "R:\\radio");
    // "7x" yields '7': only the first character of UserCode is kept.
    EXPECT_EQ(frame.GetUserCode(), '7');
    EXPECT_EQ(frame.GetEdition(), 1400);
    EXPECT_EQ(frame.GetDisplayVariant(), 9);
    EXPECT_TRUE(frame.IsBanner());
    EXPECT_TRUE(frame.IsMulti());
    EXPECT_TRUE(frame.IsNetwork());
    EXPECT_TRUE(frame.IsClickFilter());
    // The rectangle holds X and Y as left and top, but Width and Height as right and bottom,
    // unchanged: 12, 34, 1280, 900.
    ExpectRect(frame.GetWindowDimension(nullptr), 12, 34, 1280, 900, "window: position and size");

    long lPixels = 0, lSecond = 0;
    char szPath[MAX_PATH];
    // Filling the buffer with 'x' means a missing terminator would show in the string comparison.
    std::memset(szPath, 'x', sizeof szPath);
    frame.GetMenuBmp(1, &lPixels, &lSecond, szPath);
    // The first out value is width times height, 600 × 300 = 180 000; the second is the width
    // alone.
    EXPECT_EQ(lPixels, 600L * 300L);
    EXPECT_EQ(lSecond, 600L);
    EXPECT_STREQ(szPath, "E:\\pictures\\menu2.png");
}

TEST(SettingsTest, DefaultsWithoutSettings)
{
    // An empty settings file, so every value checked below is the frame's default.
    kftest::CFrameSettingsFile settings("");
    kftest::CTestFrame frame;

    EXPECT_EQ(Text(frame.GetUserDir()), "C:\\kem\\user1");
    // Without settings, the patient directory equals the user directory and the radio directory is
    // its radio subfolder.
    EXPECT_EQ(Text(frame.GetPatientDir()), "C:\\kem\\user1");
    EXPECT_EQ(Text(frame.GetProfileDir()), "C:\\kprofile");
    EXPECT_EQ(Text(frame.GetTempDir()), "C:\\tmp");
    EXPECT_EQ(Text(frame.GetRadioDir()), "C:\\kem\\user1\\radio");
    EXPECT_EQ(frame.GetUserCode(), '1');
    EXPECT_EQ(frame.GetEdition(), 1500);
    EXPECT_EQ(frame.GetDisplayVariant(), 0);
    EXPECT_FALSE(frame.IsBanner());
    EXPECT_FALSE(frame.IsMulti());
    EXPECT_FALSE(frame.IsNetwork());
    EXPECT_FALSE(frame.IsClickFilter());
    ExpectRect(frame.GetWindowDimension(nullptr), 0, 0, 1024, 768, "window");
    EXPECT_TRUE(frame.GetMenuValue().IsEmpty());
    EXPECT_TRUE(frame.GetNoticeText().IsEmpty());
    // A brush and a font exist even when nothing is configured.
    EXPECT_NE(frame.GetBackgroundBrush(), nullptr);
    EXPECT_NE(frame.GetTextFont(), nullptr);
}

TEST(SettingsTest, DerivedDirectoriesAndMenuPictureFollowTheUserDirectory)
{
    // Only UserDir is set. The patient directory equals it, the radio directory appends \radio,
    // and the menu picture keeps only its drive, M:, under a fixed folder.
    kftest::CFrameSettingsFile settings("[DIRECTORIES]\r\nUserDir=M:\\kem\\user2\r\n");
    kftest::CTestFrame frame;

    EXPECT_EQ(Text(frame.GetPatientDir()), "M:\\kem\\user2");
    EXPECT_EQ(Text(frame.GetRadioDir()), "M:\\kem\\user2\\radio");
    char szPath[MAX_PATH] = {};
    long lPixels = 0, lSecond = 0;
    frame.GetMenuBmp(1, &lPixels, &lSecond, szPath);
    EXPECT_STREQ(szPath, "M:\\mivora\\bmp\\menu.png");
}

TEST(SettingsTest, LayoutOfCaptionBarBandAndMenuPicture)
{
    // A 1000 × 700 window and a 640 × 320 menu picture.
    kftest::CFrameSettingsFile settings(
        "[WINDOW]\r\nX=5\r\nY=6\r\nWidth=1000\r\nHeight=700\r\n[MENUBMP]\r\nWidth=640\r\nHeight=320\r\n");
    kftest::CTestFrame frame;

    // The traced layout: the top bar ends at 80, and the menu area spans 30 to 80 across the full
    // 1000 width. The lower band is the last 110 pixels, 590 to 700. The agenda is inset 10 inside
    // that band and is 160 wide. The picture is centred: (1000 − 640) / 2 = 180 to 820, and it
    // runs from 10 to 330 down the view.
    EXPECT_EQ(frame.GetTopBarBottom(), 80);
    ExpectRect(frame.GetMenuAreaRect(), 0, 30, 1000, 80, "menu area");
    ExpectRect(frame.GetLowerBandRect(), 0, 590, 1000, 700, "lower band");
    ExpectRect(frame.GetAgendaRect(), 10, 600, 170, 690, "agenda");
    ExpectRect(frame.GetMenuBmpRect(), 180, 10, 820, 330, "menu picture, in the view");

    // With the first flag false, the bar ends at 30, where the menu area starts; setting it back
    // to true gives 80 again.
    frame.SetTopBottomButtons(false, true);
    EXPECT_EQ(frame.GetTopBarBottom(), 30);
    frame.SetTopBottomButtons(true, true);
    EXPECT_EQ(frame.GetTopBarBottom(), 80);
}

TEST(SettingsTest, NamedWindowKeepsItsOwnSection)
{
    kftest::CFrameSettingsFile settings(
        "[WINDOW]\r\nX=1\r\nY=2\r\nWidth=800\r\nHeight=600\r\n[AGENDA]\r\nX=50\r\nWidth=300\r\n");
    kftest::CTestFrame frame;

    // The named section overrides WINDOW only for the keys it has: X = 50 and Width = 300 come
    // from AGENDA, while Y = 2 and Height = 600 come from WINDOW.
    ExpectRect(frame.GetWindowDimension("AGENDA"), 50, 2, 300, 600, "named window");
}

// The width and height of a PNG picture, from its header.
SIZE PngSize(HMODULE hModule, int nId)
{
    // Returns 0 × 0 when the resource is missing, shorter than 24 bytes, or lacks the PNG
    // signature.
    SIZE size = { 0, 0 };
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(nId), "PNG");
    if (!hRes) return size;
    const auto* p = static_cast<const unsigned char*>(::LockResource(::LoadResource(hModule, hRes)));
    // A PNG starts with one non-letter byte followed by "PNG". Width and height follow at offsets
    // 16 and 20 in the IHDR chunk, so 24 bytes are needed to read both.
    if (!p || ::SizeofResource(hModule, hRes) < 24 || std::memcmp(p + 1, "PNG", 3) != 0) return size;
    // PNG stores integers big-endian, most significant byte first.
    auto be32 = [](const unsigned char* q) { return static_cast<LONG>((q[0] << 24) | (q[1] << 16) | (q[2] << 8) | q[3]); };
    size.cx = be32(p + 16);
    size.cy = be32(p + 20);
    return size;
}

TEST(SettingsTest, ResourceModuleHoldsCornerPicturesCursorAndIcon)
{
    kftest::CFrameSettingsFile settings("");
    kftest::CTestFrame frame;
    HMODULE hModule = frame.GetResourceModule();
    ASSERT_NE(hModule, nullptr) << "KemFrameRes.dll beside the program";

    // Each listed picture must exist as a PNG no larger than 150 pixels on either side.
    for (int nId : { 1023, 4000, 4001, 4002, 4003, 4004, 4005, 4006 }) {
        SIZE size = PngSize(hModule, nId);
        EXPECT_GT(size.cx, 0) << nId;
        EXPECT_LE(size.cx, 150) << nId;
        EXPECT_GT(size.cy, 0) << nId;
        EXPECT_LE(size.cy, 150) << nId;
    }
    // The edition label is written from 70 pixels down the default picture.
    EXPECT_GE(PngSize(hModule, 1023).cy, 86);

    // The cursor must load, and the icon, asked for at 32 × 32, must give a bitmap 32 pixels wide.
    EXPECT_NE(::LoadCursorA(hModule, MAKEINTRESOURCEA(1002)), nullptr);
    HICON hIcon = static_cast<HICON>(::LoadImageA(hModule, MAKEINTRESOURCEA(1009), IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(hIcon, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(hIcon, &info));
    BITMAP bm = {};
    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    // GetIconInfo creates both bitmaps for the caller, who must delete them.
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    ::DestroyIcon(hIcon);
}

}  // namespace
