/*
 * Decodes pictures from files or resources with GDI+ and draws them into a device context. The
 * bytes are copied into a movable global block, and a stream over that block feeds
 * Gdiplus::Bitmap::FromStream. CDecodedPicture keeps the block and the bitmap together in its Impl
 * until Release. CxImage wraps one CDecodedPicture: Load reads a whole file into memory first,
 * LoadResource decodes a resource's bytes, and Draw scales, clips or flips the bitmap into a
 * rectangle.
 */
#include "contracts/KemImage.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <memory>

#include "framework/AfxHandle.h"

namespace {

// A movable global block, freed with its owner.
class CGlobalBlock {
public:
    CGlobalBlock() = default;
    ~CGlobalBlock() { Free(); }
    CGlobalBlock(const CGlobalBlock&) = delete;
    CGlobalBlock& operator=(const CGlobalBlock&) = delete;

    // A block holding a copy of the bytes, or false.
    bool Assign(const void* pBytes, DWORD nSize)
    {
        Free();
        // Each Assign replaces the earlier block; a failed allocation or lock leaves none.
        m_h = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
        if (!m_h) return false;
        void* p = ::GlobalLock(m_h);
        if (!p) {
            Free();
            return false;
        }
        std::memcpy(p, pBytes, nSize);
        ::GlobalUnlock(m_h);
        return true;
    }
    HGLOBAL Get() const { return m_h; }
    void Free()
    {
        if (m_h) ::GlobalFree(m_h);
        m_h = nullptr;
    }

private:
    HGLOBAL m_h = nullptr;
};

struct StreamRelease {
    // Lets unique_ptr release the COM stream on every return from Decode.
    void operator()(IStream* p) const { if (p) p->Release(); }
};

}  // namespace

struct CDecodedPicture::Impl {
    CGlobalBlock block;
    std::unique_ptr<Gdiplus::Bitmap> pBitmap;
};

// Impl is made once here and lives as long as the object; Release empties it but does not free it.
CDecodedPicture::CDecodedPicture() : m_pImpl(new Impl) {}

CDecodedPicture::~CDecodedPicture() { Release(); }

bool CDecodedPicture::Decode(const void* pBytes, DWORD nSize)
{
    // Emptied first, so any failure below leaves no picture at all.
    Release();
    if (nSize == 0 || !m_pImpl->block.Assign(pBytes, nSize)) return false;
    IStream* pRawStream = nullptr;
    // FALSE leaves the block owned by CGlobalBlock, so releasing the stream does not free it.
    if (FAILED(::CreateStreamOnHGlobal(m_pImpl->block.Get(), FALSE, &pRawStream))) {
        m_pImpl->block.Free();
        return false;
    }
    std::unique_ptr<IStream, StreamRelease> pStream(pRawStream);
    m_pImpl->pBitmap.reset(Gdiplus::Bitmap::FromStream(pStream.get()));
    // A null bitmap and a bad GDI+ status both count as failure, and Release then drops the bitmap
    // and the block together.
    if (!m_pImpl->pBitmap || m_pImpl->pBitmap->GetLastStatus() != Gdiplus::Ok) {
        Release();
        return false;
    }
    return true;
}

bool CDecodedPicture::DecodeResource(HMODULE hModule, HRSRC hResource)
{
    Release();
    if (!hResource) return false;
    DWORD nSize = ::SizeofResource(hModule, hResource);
    // Decode copies the resource's bytes into a block of its own, so the picture does not point
    // into the module.
    HGLOBAL hData = ::LoadResource(hModule, hResource);  // module memory: never freed
    const void* pBytes = hData ? ::LockResource(hData) : nullptr;
    if (!pBytes) return false;
    return Decode(pBytes, nSize);
}

Gdiplus::Bitmap* CDecodedPicture::GetBitmap() const { return m_pImpl->pBitmap.get(); }

void CDecodedPicture::Release()
{
    // The bitmap reads from the block: it goes first.
    m_pImpl->pBitmap.reset();
    m_pImpl->block.Free();
}

CxImage::CxImage() = default;

// A failed load leaves an empty image, which IsValid reports.
CxImage::CxImage(const char* pszFile, DWORD nImageType) { Load(pszFile, nImageType); }

CxImage::~CxImage() { Destroy(); }

bool CxImage::Load(const char* pszFile, DWORD)
{
    // Any earlier picture goes first, so a failed load leaves the image empty.
    m_picture.Release();
    if (!pszFile) return false;
    // Read into memory so that the file is not held while the picture lives.
    CAutoHandle file(::CreateFileA(pszFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    LARGE_INTEGER size = {};
    // Empty files and files over 256 MiB (268435456 bytes) are refused, which also keeps the size
    // within the DWORD that ReadFile takes.
    if (!::GetFileSizeEx(file, &size) || size.QuadPart <= 0 || size.QuadPart > 256 * 1024 * 1024) return false;
    std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(size.QuadPart)]);
    DWORD nRead = 0;
    // A short read counts as a failure rather than decoding part of the file.
    if (!::ReadFile(file, bytes.get(), static_cast<DWORD>(size.QuadPart), &nRead, nullptr) ||
        nRead != static_cast<DWORD>(size.QuadPart))
        return false;
    return m_picture.Decode(bytes.get(), nRead);
}

bool CxImage::LoadResource(HRSRC hResource, DWORD, HMODULE hModule)
{
    return m_picture.DecodeResource(hModule, hResource);
}

bool CxImage::IsValid() const { return m_picture.GetBitmap() != nullptr; }

DWORD CxImage::GetWidth() const { return IsValid() ? m_picture.GetBitmap()->GetWidth() : 0; }

DWORD CxImage::GetHeight() const { return IsValid() ? m_picture.GetBitmap()->GetHeight() : 0; }

long CxImage::Draw(HDC hdc, const RECT& rcDest, const RECT* pClip, bool bSmooth, bool bFlip)
{
    // Returns 1 when GDI+ drew the picture, and 0 for no picture, no context or any GDI+ error.
    if (!IsValid() || !hdc) return 0;
    Gdiplus::Graphics graphics(hdc);
    if (graphics.GetLastStatus() != Gdiplus::Ok) return 0;
    if (bSmooth) {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    } else {
        // Without smoothing, nearest-neighbour sampling with a half pixel offset keeps scaled
        // pixels as hard blocks.
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    }
    // The clip rectangle uses the same coordinates as rcDest.
    if (pClip)
        graphics.SetClip(Gdiplus::Rect(pClip->left, pClip->top, pClip->right - pClip->left, pClip->bottom - pClip->top));
    int cx = rcDest.right - rcDest.left, cy = rcDest.bottom - rcDest.top;
    Gdiplus::Status status;
    if (bFlip) {
        // Upside down: the top edge of the picture lands on the bottom edge.
        Gdiplus::Point points[3] = { Gdiplus::Point(rcDest.left, rcDest.bottom),
                                     Gdiplus::Point(rcDest.right, rcDest.bottom),
                                     Gdiplus::Point(rcDest.left, rcDest.top) };
        // The three points are where the picture's upper-left, upper-right and lower-left corners
        // land, so left and right stay in place and only top and bottom swap.
        status = graphics.DrawImage(m_picture.GetBitmap(), points, 3);
    } else {
        // Scaled to fill rcDest, whatever the picture's own size.
        status = graphics.DrawImage(m_picture.GetBitmap(), rcDest.left, rcDest.top, cx, cy);
    }
    return status == Gdiplus::Ok ? 1 : 0;
}

void CxImage::Destroy() { m_picture.Release(); }
