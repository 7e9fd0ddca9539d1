// The pixels of a shade pattern, computed apart from any device context.
#pragma once
#include <windows.h>

#include <cstdint>

namespace KemShade {

struct Pattern {
    UINT nShadeId;
    BYTE nGranularity;  // amplitude of the grain, in percent of each channel
    BYTE nHighlight;    // strength of the light along the top, 0 to 100
    BYTE nColoring;     // share of crColor mixed in, 0 to 100
    COLORREF crColor;
    COLORREF crLight, crMiddle, crDark;
};

// Fills cx * cy pixels, top row first, as 0x00RRGGBB (a 32-bit DIB's order).
void Fill(const Pattern& pattern, int cx, int cy, std::uint32_t* pPixels);

}  // namespace KemShade
