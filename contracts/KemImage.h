// Image library: a picture decoded by GDI+ and drawn stretched.
#pragma once
#include <windows.h>

#include <memory>

namespace Gdiplus {
class Bitmap;
}

// A picture decoded by GDI+ from a copy of its bytes. GDI+ reads the pixels
// through the stream for the bitmap's whole life, so the copy lives as long
// as the bitmap. Every picture of the program that is kept as a resource is
// decoded by this one class.
class CDecodedPicture {
public:
    CDecodedPicture();
    ~CDecodedPicture();
    CDecodedPicture(const CDecodedPicture&) = delete;
    CDecodedPicture& operator=(const CDecodedPicture&) = delete;

    // False when the bytes are empty or no picture GDI+ knows.
    bool Decode(const void* pBytes, DWORD nSize);
    // A resource of hModule; false when there is none (null hResource).
    bool DecodeResource(HMODULE hModule, HRSRC hResource);
    // The decoded picture, or null.
    Gdiplus::Bitmap* GetBitmap() const;
    void Release();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

enum { CXIMAGE_FORMAT_UNKNOWN = 0, CXIMAGE_FORMAT_BMP = 1, CXIMAGE_FORMAT_JPG = 3, CXIMAGE_FORMAT_PNG = 4 };

class CxImage {
public:
    CxImage();
    // Loads a picture file; a file that cannot be read gives an invalid
    // picture of 0 x 0 pixels.
    CxImage(const char* pszFile, DWORD nImageType);
    virtual ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    bool Load(const char* pszFile, DWORD nImageType);
    // Loads a picture kept as a resource of hModule.
    bool LoadResource(HRSRC hResource, DWORD nImageType, HMODULE hModule);
    bool IsValid() const;
    DWORD GetWidth() const;
    DWORD GetHeight() const;
    // Draws the picture stretched to rcDest, clipped to pClip when given.
    long Draw(HDC hdc, const RECT& rcDest, const RECT* pClip = nullptr, bool bSmooth = false,
              bool bFlip = false);
    void Destroy();

private:
    CDecodedPicture m_picture;
};
