// Buttons library: owner-drawn command buttons, shaded buttons, the shared
// colour-and-font object and the back-buffer device context.
#pragma once
#include <windows.h>

#include "framework/AfxGdi.h"
#include "framework/AfxWin.h"
#include "KemShader.h"

// A push button drawn by the library. The frame's command buttons carry a
// label and a command text (their "URL").
class CButtonST : public CWnd {
public:
    enum {
        BTNST_COLOR_BK_IN = 0,
        BTNST_COLOR_FG_IN = 1,
        BTNST_COLOR_BK_OUT = 2,
        BTNST_COLOR_FG_OUT = 3,
        BTNST_COLOR_BK_FOCUS = 4,
        BTNST_COLOR_FG_FOCUS = 5,
        BTNST_MAX_COLORS = 6,
    };

    CButtonST();
    ~CButtonST() override;

    // A button window of ours, child of pParent, with this id and label.
    BOOL Create(const char* pszLabel, const RECT& rc, CWnd* pParent, UINT nId);
    void SetURL(const char* pszUrl) { m_strUrl = pszUrl; }
    const CString& GetURL() const { return m_strUrl; }
    void SetLabel(const char* pszLabel);
    // The module whose icons SetIcon loads.
    void SetResourceModule(HMODULE hModule) { m_hResourceModule = hModule; }
    void SetIcon(UINT nIconIn, UINT nIconOut = 0);
    void SetColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint = TRUE);
    COLORREF GetColor(BYTE nIndex) const { return nIndex < BTNST_MAX_COLORS ? m_crColors[nIndex] : 0; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    virtual void DrawBackground(HDC hdc, const RECT& rc, bool bPressed);
    void DrawItem(const DRAWITEMSTRUCT& dis);

    CString m_strUrl;
    HMODULE m_hResourceModule = nullptr;
    HICON m_hIconIn = nullptr;   // owned
    HICON m_hIconOut = nullptr;  // owned, may be null
    COLORREF m_crColors[BTNST_MAX_COLORS];
    bool m_bMouseInside = false;
};

// A CButtonST on a shaded background.
class CShadeButtonST : public CButtonST {
public:
    CShadeButtonST();
    ~CShadeButtonST() override;

    void SetShadeColors(COLORREF crLight, COLORREF crMiddle, COLORREF crDark);
    void SetShade(UINT nShadeId, BYTE nGranularity, BYTE nHighlight, BYTE nColoring, COLORREF crColor);

protected:
    void DrawBackground(HDC hdc, const RECT& rc, bool bPressed) override;

private:
    COLORREF m_crShade[3];
    UINT m_nShadeId = SHS_HARDBUMP;
    BYTE m_nGranularity = 8, m_nHighlight = 10, m_nColoring = 0;
    COLORREF m_crColoring = 0;
    CShadeRect* m_pShade = nullptr;  // owned; rebuilt when the size changes
    SIZE m_sizeShade = {};
};

// The frame's colours and fonts.
class CGeneric {
public:
    CGeneric();

    // Creates pFont: face, point size, the pixel height when pnHeight is
    // given, then bold, smoothing (ClearType), italic, underline, strike-out.
    BOOL CreateGenericFont(CFont* pFont, const char* pszFace, int nPointSize, int* pnHeight, int bBold,
                           int bSmooth, int bItalic, int bUnderline, int bStrikeOut);
    // Reads the colour settings "colors.ini" of the user directory
    // ([COLORS] Background, Text, Band as "r,g,b"); the display variant and
    // edition choose defaults; bReload forces a fresh read.
    void GetColorValuesAndFonts(const char* pszUserDir, int nDisplayVariant, int nEdition, bool bReload,
                                int nBanner);

    COLORREF m_crBackground;
    COLORREF m_crText;
    COLORREF m_crBand;
};

// A memory device context over a back-buffer bitmap. The bitmap is made at
// the rectangle's size when it has no such size yet. Every construction
// clears the rectangle to hbrBackground or, without one, to the class
// background brush of the target's window; drawing lands in the bitmap, and
// destruction copies the rectangle to the target device context.
class CKemMemDC {
public:
    CKemMemDC(HDC hdcTarget, CBitmap* pBitmap, const RECT& rc, HBRUSH hbrBackground = nullptr);
    ~CKemMemDC();
    CKemMemDC(const CKemMemDC&) = delete;
    CKemMemDC& operator=(const CKemMemDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hdcTarget;
    HDC m_hDC;
    HGDIOBJ m_hOldBitmap;
    RECT m_rc;
};
