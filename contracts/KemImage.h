// Image library: a picture decoded by GDI+ and drawn stretched.
#pragma once
#include <windows.h>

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
    struct Impl;
    Impl* m_pImpl;
};
