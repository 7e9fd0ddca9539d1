// Shader library: a shaded background painted from three colours.
#pragma once
#include <windows.h>

enum {
    SHS_NOISE = 0,
    SHS_DIAGSHADE = 1,
    SHS_HSHADE = 2,
    SHS_VSHADE = 3,
    SHS_HBUMP = 4,
    SHS_VBUMP = 5,
    SHS_SOFTBUMP = 6,
    SHS_HARDBUMP = 7,
    SHS_METAL = 8,
};

class CShadeRect {
public:
    explicit CShadeRect(const RECT& rcArea);
    virtual ~CShadeRect();
    CShadeRect(const CShadeRect&) = delete;
    CShadeRect& operator=(const CShadeRect&) = delete;

    void SetColors(COLORREF crLight, COLORREF crMiddle, COLORREF crDark);
    // Builds the pattern: shade kind (SHS_*), grain, highlight strength,
    // colouring strength and its colour.
    void SetShade(UINT nShadeId, BYTE nGranularity, BYTE nHighlight, BYTE nColoring, COLORREF crColor);
    // Paints the pattern into hdc with its top-left corner at (x, y).
    void OnDrawBackground(HDC hdc, int x, int y);

private:
    struct Impl;
    Impl* m_pImpl;
};
