/*
 * Loads PNG resources from a resource DLL that is mapped as data into CGdiPlusBitmapResource
 * objects, and checks which loads succeed and which bitmap each one leaves behind. The fixture
 * starts GDI+ before each test and shuts it down afterwards, freeing the loaded module first;
 * m_hModule keeps only the last module loaded. The cases cover the frame's corner pictures, an
 * unknown id, reloading into one object, a patched copy of the DLL with bad resources, and a type
 * argument that does not match.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <string>

#include "ScratchDir.h"
#include "view/GdiPlusBitmapResource.h"

namespace {

using namespace Gdiplus;

// MIVORA_BIN_DIR must expand to a string literal, because it is joined to the file name by literal
// concatenation.
const char kResourceDll[] = MIVORA_BIN_DIR "\\KemFrameRes.dll";

// GDI+ for the test, and a resource module loaded as data.
class ViewBitmapResource : public ::testing::Test {
protected:
    void SetUp() override
    {
        GdiplusStartupInput input;
        // Each Bitmap needs GDI+ running; m_token is handed back to GdiplusShutdown in TearDown.
        ASSERT_EQ(Ok, GdiplusStartup(&m_token, &input, nullptr));
    }
    void TearDown() override
    {
        if (m_hModule) ::FreeLibrary(m_hModule);
        GdiplusShutdown(m_token);
    }
    HMODULE LoadAsData(const std::string& path)
    {
        // LOAD_LIBRARY_AS_DATAFILE maps the DLL for resource lookups without running any of its
        // code.
        m_hModule = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        return m_hModule;
    }

    ULONG_PTR m_token = 0;
    HMODULE m_hModule = nullptr;
};

UINT WidthOf(const CGdiPlusBitmapResource& picture)
{
    // Zero stands for no bitmap, so a width check fails when the load left nothing as well as when
    // the image has no width.
    return picture.GetBitmap() ? picture.GetBitmap()->GetWidth() : 0;
}

TEST_F(ViewBitmapResource, LoadsEveryCornerPictureOfTheFrameResources)
{
    HMODULE hModule = LoadAsData(kResourceDll);
    ASSERT_NE(nullptr, hModule) << kResourceDll;
    // Each id must load as a PNG resource with a nonzero width; the id is printed on failure.
    for (UINT nId : { 1023u, 4000u, 4001u, 4002u, 4003u, 4004u, 4005u, 4006u }) {
        CGdiPlusBitmapResource picture;
        ASSERT_TRUE(picture.Load(nId, "PNG", hModule)) << nId;
        EXPECT_NE(nullptr, picture.GetBitmap());
        EXPECT_GT(WidthOf(picture), 0u) << nId;
    }
}

TEST_F(ViewBitmapResource, MissingIdFailsAndHoldsNothing)
{
    HMODULE hModule = LoadAsData(kResourceDll);
    ASSERT_NE(nullptr, hModule);
    CGdiPlusBitmapResource picture;
    EXPECT_FALSE(picture.Load(4999, "PNG", hModule));
    EXPECT_EQ(nullptr, picture.GetBitmap());
}

TEST_F(ViewBitmapResource, ReloadReplacesThePicture)
{
    HMODULE hModule = LoadAsData(kResourceDll);
    ASSERT_NE(nullptr, hModule);
    CGdiPlusBitmapResource picture;
    ASSERT_TRUE(picture.Load(4000, "PNG", hModule));
    // The second load goes into the same object and must replace the first picture.
    ASSERT_TRUE(picture.Load(1023, "PNG", hModule));
    EXPECT_GT(WidthOf(picture), 0u);
    // A failed load after a good one leaves nothing behind either.
    EXPECT_FALSE(picture.Load(4999, "PNG", hModule));
    EXPECT_EQ(nullptr, picture.GetBitmap());
}

TEST_F(ViewBitmapResource, UndecodableAndEmptyResourcesFail)
{
    // A copy of the resource module with a PNG resource that is not a
    // picture, and an empty one.
    CScratchDir dir;
    const std::string copy = dir.File("BadRes.dll");
    ASSERT_TRUE(::CopyFileA(kResourceDll, copy.c_str(), FALSE));
    HANDLE hUpdate = ::BeginUpdateResourceA(copy.c_str(), FALSE);
    ASSERT_NE(nullptr, hUpdate);
    static char szNotPicture[] = "not a picture at all";
    static char chEmpty = 0;
    // The first resource holds text and its NUL; the zero-length one's result is not asserted,
    // because if it is not added, 9002 still fails as a missing id.
    ASSERT_TRUE(::UpdateResourceA(hUpdate, "PNG", MAKEINTRESOURCEA(9001), 0, szNotPicture, sizeof szNotPicture));
    ::UpdateResourceA(hUpdate, "PNG", MAKEINTRESOURCEA(9002), 0, &chEmpty, 0);
    // FALSE writes the changes into the copy; the DLL that was copied is not touched.
    ASSERT_TRUE(::EndUpdateResourceA(hUpdate, FALSE));

    HMODULE hModule = LoadAsData(copy);
    ASSERT_NE(nullptr, hModule);
    CGdiPlusBitmapResource picture;
    EXPECT_FALSE(picture.Load(9001, "PNG", hModule));
    EXPECT_EQ(nullptr, picture.GetBitmap());
    EXPECT_FALSE(picture.Load(9002, "PNG", hModule));
    EXPECT_EQ(nullptr, picture.GetBitmap());
    // The good pictures of the copy still load.
    EXPECT_TRUE(picture.Load(1023, "PNG", hModule));
}

TEST_F(ViewBitmapResource, TypeArgumentIsIgnored)
{
    HMODULE hModule = LoadAsData(kResourceDll);
    ASSERT_NE(nullptr, hModule);
    CGdiPlusBitmapResource picture;
    // Type GIF still finds PNG resource 1023, so the type string does not narrow the lookup.
    EXPECT_TRUE(picture.Load(1023, "GIF", hModule));
}

}  // namespace
