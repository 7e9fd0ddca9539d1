/*
 * CShadeRect keeps a 32-bit top-down DIB section the size of the area it was given, and
 * KemShade::Fill paints its pixels from the Impl's pattern. The first build happens lazily in
 * OnDrawBackground or at once in SetShade. After that, SetColors rebuilds too, and each drawing
 * only copies the ready pixels. For an empty area, or when the DIB cannot be made, there are no
 * pixels: building only marks the pattern as built, and drawing does nothing.
 */
#include "contracts/KemShader.h"

#include <cstdint>

#include "ShadePattern.h"
#include "framework/AfxGdi.h"

struct CShadeRect::Impl {
    int cx = 0, cy = 0;
    // The default is a hard bump with grain 8, highlight 10 and no colouring, lit white over the
    // button-face colour and darkened toward the button shadow.
    KemShade::Pattern pattern = { SHS_HARDBUMP, 8, 10, 0, 0, RGB(255, 255, 255), ::GetSysColor(COLOR_BTNFACE),
                                  ::GetSysColor(COLOR_BTNSHADOW) };
    CBitmap bmpPattern;  // 32-bit top-down DIB section
    std::uint32_t* pPixels = nullptr;  // owned by bmpPattern
    bool bBuilt = false;

    void Build()
    {
        bBuilt = true;
        if (!pPixels) return;
        // GdiFlush makes sure pending GDI work on the section is finished before the pixels are
        // used.
        KemShade::Fill(pattern, cx, cy, pPixels);
        ::GdiFlush();
    }
};

CShadeRect::CShadeRect(const RECT& rcArea) : m_pImpl(new Impl)
{
    // An inverted or empty rectangle gives a size of zero, which leaves pPixels null.
    m_pImpl->cx = rcArea.right > rcArea.left ? rcArea.right - rcArea.left : 0;
    m_pImpl->cy = rcArea.bottom > rcArea.top ? rcArea.bottom - rcArea.top : 0;
    if (m_pImpl->cx == 0 || m_pImpl->cy == 0) return;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = m_pImpl->cx;
    // The negative height makes the DIB top-down, which matches Fill's top-row-first order.
    bmi.bmiHeader.biHeight = -m_pImpl->cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_pImpl->bmpPattern.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
    if (m_pImpl->bmpPattern.GetSafeHandle()) m_pImpl->pPixels = static_cast<std::uint32_t*>(pBits);
}

CShadeRect::~CShadeRect() { delete m_pImpl; }

void CShadeRect::SetColors(COLORREF crLight, COLORREF crMiddle, COLORREF crDark)
{
    m_pImpl->pattern.crLight = crLight;
    m_pImpl->pattern.crMiddle = crMiddle;
    m_pImpl->pattern.crDark = crDark;
    // Before the first build the colours are only stored, and the first draw uses them.
    if (m_pImpl->bBuilt) m_pImpl->Build();
}

void CShadeRect::SetShade(UINT nShadeId, BYTE nGranularity, BYTE nHighlight, BYTE nColoring, COLORREF crColor)
{
    m_pImpl->pattern.nShadeId = nShadeId;
    m_pImpl->pattern.nGranularity = nGranularity;
    m_pImpl->pattern.nHighlight = nHighlight;
    m_pImpl->pattern.nColoring = nColoring;
    m_pImpl->pattern.crColor = crColor;
    m_pImpl->Build();
}

// Copies the cx by cy pattern so that its top-left corner lands at x, y in hdc.
void CShadeRect::OnDrawBackground(HDC hdc, int x, int y)
{
    if (!m_pImpl->pPixels) return;
    if (!m_pImpl->bBuilt) m_pImpl->Build();
    CCompatibleDC dcPattern(hdc);
    CSelectObject select(dcPattern, m_pImpl->bmpPattern);
    ::BitBlt(hdc, x, y, m_pImpl->cx, m_pImpl->cy, dcPattern, 0, 0, SRCCOPY);
}
