// A PNG picture kept as a resource of a module, decoded by GDI+.
#pragma once
#include <windows.h>

#include "contracts/KemImage.h"

class CGdiPlusBitmapResource {
public:
    CGdiPlusBitmapResource() = default;
    CGdiPlusBitmapResource(const CGdiPlusBitmapResource&) = delete;
    CGdiPlusBitmapResource& operator=(const CGdiPlusBitmapResource&) = delete;

    // Loads resource nId of type "PNG" from hModule; pszType is ignored, the
    // pictures are always of type "PNG". False when it is missing, empty or
    // cannot be decoded.
    bool Load(UINT nId, LPCSTR pszType, HMODULE hModule);

    // The decoded picture, or null.
    Gdiplus::Bitmap* GetBitmap() const { return m_picture.GetBitmap(); }

private:
    CDecodedPicture m_picture;
};
