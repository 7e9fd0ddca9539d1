/*
 * Tests CxImage loading PNG files and drawing them into a device context. SetUp starts GDI+ and
 * TearDown shuts it down, so every GDI+ object must be gone by the end of the test. MakePng saves
 * a small picture through GDI+ into the scratch folder: red in its four left columns and
 * transparent in the three on the right. The tests check the loaded size, that a non-picture or
 * missing file gives an invalid empty image, and that Draw stretches the picture and blends its
 * transparent part over the canvas.
 */
#include <gtest/gtest.h>

#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "PixelCanvas.h"
#include "harness/ScratchDir.h"
#include "contracts/KemImage.h"

namespace {

// The program's WinMain starts GDI+; a test does it itself.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_token, &input, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

    // A 7 x 5 PNG: opaque red on the left (x < 4), fully transparent on the right.
    std::string MakePng()
    {
        std::string path = m_dir.File("picture.png");
        {
            Gdiplus::Bitmap bmp(7, 5, PixelFormat32bppARGB);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    bmp.SetPixel(x, y, x < 4 ? Gdiplus::Color(255, 255, 0, 0) : Gdiplus::Color(0, 0, 0, 255));
            const CLSID pngEncoder = { 0x557cf406, 0x1a04, 0x11d3, { 0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e } };
            std::wstring wide(path.begin(), path.end());
            EXPECT_EQ(Gdiplus::Ok, bmp.Save(wide.c_str(), &pngEncoder, nullptr));
        }
        return path;
    }

    ULONG_PTR m_token = 0;
    CScratchDir m_dir;
};

}  // namespace

TEST_F(ImageTest, LoadsAPngWithItsSize)
{
    CxImage image(MakePng().c_str(), CXIMAGE_FORMAT_PNG);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(7u, image.GetWidth());
    EXPECT_EQ(5u, image.GetHeight());
}

TEST_F(ImageTest, AFileThatIsNoPictureGivesAnInvalidEmptyPicture)
{
    ASSERT_TRUE(WriteWholeFile(m_dir.File("bad.png"), "not a picture at all"));
    for (const std::string& path : { m_dir.File("bad.png"), m_dir.File("absent.png") }) {
        CxImage image(path.c_str(), CXIMAGE_FORMAT_PNG);
        EXPECT_FALSE(image.IsValid()) << path;
        EXPECT_EQ(0u, image.GetWidth());
        EXPECT_EQ(0u, image.GetHeight());
    }
}

TEST_F(ImageTest, DrawStretchesAndBlendsTheTransparentPart)
{
    CxImage image(MakePng().c_str(), CXIMAGE_FORMAT_PNG);
    CPixelCanvas canvas(20, 20, RGB(255, 255, 255));
    // 14 × 10 is twice 7 × 5. Red columns 0–3 land on x = 2..9, and transparent columns 4–6 land
    // on x = 10..15.
    RECT rcDest = { 2, 2, 16, 12 };  // twice the picture's size
    ASSERT_EQ(1, image.Draw(canvas.Dc(), rcDest));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(3, 3));
    // (9, 11) is the last red column and the last row inside the rectangle.
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(9, 11));     // last red column, stretched
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(14, 6));  // transparent: the canvas shows
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(17, 6));  // outside the rectangle
    // The rectangle's right and bottom edges, 16 and 12, are exclusive.
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(5, 12));
}
