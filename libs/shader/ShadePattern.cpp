#include "ShadePattern.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace KemShade {

namespace {

// Tone of a pixel: 0 is the dark colour, 0.5 the middle one, 1 the light one.
double Tone(const Pattern& p, int x, int y, int cx, int cy)
{
    double fx = cx > 1 ? static_cast<double>(x) / (cx - 1) : 0.5;
    double fy = cy > 1 ? static_cast<double>(y) / (cy - 1) : 0.5;
    switch (p.nShadeId) {
    case 1:  // diagonal: light in the top-left corner
        return 1.0 - (fx + fy) / 2.0;
    case 2:  // horizontal: light on the left
        return 1.0 - fx;
    case 3:  // vertical: light at the top
        return 1.0 - fy;
    case 4:  // horizontal bump: a light ridge along the middle row
        return 1.0 - std::fabs(fy - 0.5) * 2.0;
    case 5:  // vertical bump: a light ridge down the middle column
        return 1.0 - std::fabs(fx - 0.5) * 2.0;
    case 6: {  // soft bump: a dome, light in the centre
        double dx = fx - 0.5, dy = fy - 0.5;
        return std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) * 1.4);
    }
    case 7: {  // hard bump: a raised plate with sharp bevels
        int nBevel = std::clamp(std::min(cx, cy) / 12, 2, 5);
        int nLeft = x, nTop = y, nRight = cx - 1 - x, nBottom = cy - 1 - y;
        int nNearLight = std::min(nLeft, nTop), nNearDark = std::min(nRight, nBottom);
        if (std::min(nNearLight, nNearDark) < nBevel) return nNearLight <= nNearDark ? 1.0 : 0.0;
        // The plate itself curves slightly away from the light.
        return 0.62 - 0.24 * fy;
    }
    case 8:  // metal: vertical sheen with fine horizontal bands
        return 0.5 + 0.35 * std::cos(fy * 3.14159 * 2.0) * (0.6 + 0.4 * std::sin(fx * 3.14159));
    default:  // noise: the middle colour, the grain does the rest
        return 0.5;
    }
}

int Mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

int Channel(const Pattern& p, double tone, int nShift)
{
    int nLight = (p.crLight >> nShift) & 0xFF, nMiddle = (p.crMiddle >> nShift) & 0xFF;
    int nDark = (p.crDark >> nShift) & 0xFF;
    return tone >= 0.5 ? Mix(nMiddle, nLight, (tone - 0.5) * 2.0) : Mix(nDark, nMiddle, tone * 2.0);
}

int Luminance(COLORREF cr) { return 30 * GetRValue(cr) + 59 * GetGValue(cr) + 11 * GetBValue(cr); }

}  // namespace

void Fill(const Pattern& pattern, int cx, int cy, std::uint32_t* pPixels)
{
    // Callers give the outer colours in either order; the brighter one is
    // the light, so that bumps always stand out of the surface.
    Pattern p = pattern;
    if (Luminance(p.crLight) < Luminance(p.crDark)) std::swap(p.crLight, p.crDark);

    // A fixed seed: the same pattern every time it is built.
    std::uint32_t nSeed = 0x2545F491u;
    int nGrain = p.nGranularity;
    double dColoring = std::min<int>(p.nColoring, 100) / 100.0;
    double dHighlight = std::min<int>(p.nHighlight, 100) / 100.0;
    for (int y = 0; y < cy; ++y) {
        // The highlight lights the upper part, fading out at mid-height.
        double fy = cy > 1 ? static_cast<double>(y) / (cy - 1) : 0.5;
        int nLift = static_cast<int>(std::lround(255.0 * dHighlight * std::max(0.0, 0.5 - fy)));
        for (int x = 0; x < cx; ++x) {
            double tone = std::clamp(Tone(p, x, y, cx, cy), 0.0, 1.0);
            nSeed = nSeed * 1664525u + 1013904223u;
            int nNoise = nGrain > 0 ? static_cast<int>((nSeed >> 16) % static_cast<unsigned>(2 * nGrain + 1)) - nGrain : 0;
            int rgb[3];
            for (int c = 0; c < 3; ++c) {
                int v = Channel(p, tone, 8 * c);
                if (dColoring > 0.0) v = Mix(v, (p.crColor >> (8 * c)) & 0xFF, dColoring);
                // The grain darkens or brightens each channel by a share of
                // itself, so it keeps the hue; the highlight is white light.
                v += v * nNoise / 100;
                rgb[c] = std::clamp(v + nLift, 0, 255);
            }
            // COLORREF is 0x00BBGGRR; the DIB wants 0x00RRGGBB.
            pPixels[static_cast<size_t>(y) * cx + x] =
                (static_cast<std::uint32_t>(rgb[0]) << 16) | (static_cast<std::uint32_t>(rgb[1]) << 8) | rgb[2];
        }
    }
}

}  // namespace KemShade
