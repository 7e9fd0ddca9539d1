// A 32-bit top-down DIB selected in a memory device context, for tests that
// look at what was drawn.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/AfxGdi.h"

// Holds a memory DC with a DIB section selected into it and filled with crFill. At reads pixels
// straight from the section's memory. Copying is deleted because the DC, the bitmap and the pixel
// pointer belong together.
class CPixelCanvas {
public:
    CPixelCanvas(int cx, int cy, COLORREF crFill) : m_cx(cx), m_dc(nullptr)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the rows top-down, so row y starts at index y * cx.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_bmp.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        m_pPixels = static_cast<std::uint32_t*>(pBits);
        m_hOld = ::SelectObject(m_dc, m_bmp);
        CBrush brush;
        brush.CreateSolidBrush(crFill);
        RECT rc = { 0, 0, cx, cy };
        ::FillRect(m_dc, &rc, brush);
    }
    // Putting the old object back first means the bitmap is no longer selected into the DC when
    // m_bmp is destroyed.
    ~CPixelCanvas() { ::SelectObject(m_dc, m_hOld); }
    CPixelCanvas(const CPixelCanvas&) = delete;
    CPixelCanvas& operator=(const CPixelCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    // The pixel as a COLORREF.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        std::uint32_t v = m_pPixels[y * m_cx + x];
        // The byte order is blue, green, red from the low byte up, so 0x00FF0000 becomes RGB(255,
        // 0, 0).
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

private:
    int m_cx;
    CCompatibleDC m_dc;
    CBitmap m_bmp;
    std::uint32_t* m_pPixels = nullptr;
    HGDIOBJ m_hOld = nullptr;
};
