#include "GdiPlusBitmapResource.h"

#include <objbase.h>

#include <cstring>

using namespace Gdiplus;

CGdiPlusBitmapResource::~CGdiPlusBitmapResource()
{
    // The bitmap reads its pixels from the block: it goes first.
    FreeBitmap();
    FreeBuffer();
}

void CGdiPlusBitmapResource::FreeBitmap()
{
    if (m_pBitmap) DllExports::GdipDisposeImage(m_pBitmap);
    m_pBitmap = nullptr;
}

void CGdiPlusBitmapResource::FreeBuffer()
{
    if (m_hBuffer) {
        ::GlobalUnlock(m_hBuffer);
        ::GlobalFree(m_hBuffer);
    }
    m_hBuffer = nullptr;
}

bool CGdiPlusBitmapResource::Load(UINT nId, LPCSTR /*pszType*/, HMODULE hModule)
{
    // A bitmap of an earlier load would be left reading a freed block.
    FreeBitmap();
    FreeBuffer();

    HRSRC hResource = ::FindResourceA(hModule, MAKEINTRESOURCEA(nId), "PNG");
    if (!hResource) return false;
    DWORD nSize = ::SizeofResource(hModule, hResource);
    if (nSize == 0) return false;
    HGLOBAL hLoaded = ::LoadResource(hModule, hResource);
    const void* pResourceData = hLoaded ? ::LockResource(hLoaded) : nullptr;
    if (!pResourceData) return false;

    m_hBuffer = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (!m_hBuffer) return false;
    void* pBuffer = ::GlobalLock(m_hBuffer);
    if (!pBuffer) {
        ::GlobalFree(m_hBuffer);
        m_hBuffer = nullptr;
        return false;
    }
    std::memcpy(pBuffer, pResourceData, nSize);

    IStream* pStream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(m_hBuffer, FALSE, &pStream)) || !pStream) {
        FreeBuffer();
        return false;
    }
    GpBitmap* pBitmap = nullptr;
    Status status = DllExports::GdipCreateBitmapFromStream(pStream, &pBitmap);
    m_pBitmap = pBitmap;
    pStream->Release();

    if (m_pBitmap && status == Ok) return true;
    FreeBitmap();
    FreeBuffer();
    return false;
}
