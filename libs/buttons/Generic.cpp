#include "contracts/KemButtons.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct ColorScheme {
    COLORREF crBackground, crText, crBand;
};

// Light blue-grey with dark text for the standard displays; the plain
// displays (variants above 8) keep a neutral grey.
ColorScheme DefaultScheme(int nDisplayVariant)
{
    if (nDisplayVariant > 8) return { RGB(236, 236, 236), RGB(32, 32, 32), RGB(200, 200, 200) };
    return { RGB(221, 227, 237), RGB(16, 32, 64), RGB(191, 202, 220) };
}

// "r,g,b" with each part from 0 to 255; anything else keeps crDefault.
COLORREF ReadColor(const char* pszIniPath, const char* pszKey, COLORREF crDefault)
{
    char szValue[64] = {};
    ::GetPrivateProfileStringA("COLORS", pszKey, "", szValue, sizeof szValue, pszIniPath);
    int r = -1, g = -1, b = -1;
    char chExtra = 0;
    if (std::sscanf(szValue, " %d , %d , %d %c", &r, &g, &b, &chExtra) != 3) return crDefault;
    if (std::min({ r, g, b }) < 0 || std::max({ r, g, b }) > 255) return crDefault;
    return RGB(r, g, b);
}

}  // namespace

CGeneric::CGeneric()
{
    ColorScheme scheme = DefaultScheme(0);
    m_crBackground = scheme.crBackground;
    m_crText = scheme.crText;
    m_crBand = scheme.crBand;
}

BOOL CGeneric::CreateGenericFont(CFont* pFont, const char* pszFace, int nPointSize, int* pnHeight, int bBold,
                                 int bSmooth, int bItalic, int bUnderline, int bStrikeOut)
{
    if (!pFont) return FALSE;
    int nDpi = 96;
    CClientDC screen(nullptr);
    if (screen) nDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    LOGFONTA lf = {};
    lf.lfHeight = -::MulDiv(nPointSize, nDpi, 72);
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = bItalic ? TRUE : FALSE;
    lf.lfUnderline = bUnderline ? TRUE : FALSE;
    lf.lfStrikeOut = bStrikeOut ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = bSmooth ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    ::lstrcpynA(lf.lfFaceName, pszFace ? pszFace : "Arial", LF_FACESIZE);
    if (pnHeight) *pnHeight = -lf.lfHeight;
    return pFont->CreateFontIndirect(lf) ? TRUE : FALSE;
}

void CGeneric::GetColorValuesAndFonts(const char* pszUserDir, int nDisplayVariant, int, bool, int)
{
    // Read afresh every time: the settings tool may have changed the file.
    ColorScheme scheme = DefaultScheme(nDisplayVariant);
    // Built whole: a path cut at MAX_PATH would name another file.
    const CString strPath = CString(pszUserDir) + "\\colors.ini";
    m_crBackground = ReadColor(strPath, "Background", scheme.crBackground);
    m_crText = ReadColor(strPath, "Text", scheme.crText);
    m_crBand = ReadColor(strPath, "Band", scheme.crBand);
}
