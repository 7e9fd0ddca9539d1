/*
 * Gives a CButtonST a shaded face drawn by a cached CShadeRect. The cache is rebuilt whenever the
 * colours, the shade settings or the button's size change.
 */
#include "contracts/KemButtons.h"

CShadeButtonST::CShadeButtonST()
{
    // The light, middle and dark shades start as the system's highlight, face and shadow colours.
    m_crShade[0] = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_crShade[1] = ::GetSysColor(COLOR_BTNFACE);
    m_crShade[2] = ::GetSysColor(COLOR_BTNSHADOW);
}

CShadeButtonST::~CShadeButtonST() { delete m_pShade; }

void CShadeButtonST::SetShadeColors(COLORREF crLight, COLORREF crMiddle, COLORREF crDark)
{
    m_crShade[0] = crLight;
    m_crShade[1] = crMiddle;
    m_crShade[2] = crDark;
    delete m_pShade;
    // Discarding the cached shade makes the next paint build one with the new values.
    m_pShade = nullptr;
    if (m_hWnd) Invalidate(FALSE);
}

void CShadeButtonST::SetShade(UINT nShadeId, BYTE nGranularity, BYTE nHighlight, BYTE nColoring, COLORREF crColor)
{
    m_nShadeId = nShadeId;
    m_nGranularity = nGranularity;
    m_nHighlight = nHighlight;
    m_nColoring = nColoring;
    m_crColoring = crColor;
    delete m_pShade;
    m_pShade = nullptr;
    if (m_hWnd) Invalidate(FALSE);
}

void CShadeButtonST::DrawBackground(HDC hdc, const RECT& rc, bool bPressed)
{
    SIZE size = { rc.right - rc.left, rc.bottom - rc.top };
    // The cache is keyed on size alone, so a resize rebuilds it from the stored colours and
    // settings.
    if (!m_pShade || size.cx != m_sizeShade.cx || size.cy != m_sizeShade.cy) {
        delete m_pShade;
        m_pShade = nullptr;
        RECT rcShade = { 0, 0, size.cx, size.cy };
        m_pShade = new CShadeRect(rcShade);
        m_pShade->SetColors(m_crShade[0], m_crShade[1], m_crShade[2]);
        m_pShade->SetShade(m_nShadeId, m_nGranularity, m_nHighlight, m_nColoring, m_crColoring);
        m_sizeShade = size;
    }
    m_pShade->OnDrawBackground(hdc, rc.left, rc.top);
    RECT rcEdge = rc;
    // A pressed button gets a sunken edge, hover a thin raised one, and the normal state no edge
    // over the shade.
    if (bPressed)
        ::DrawEdge(hdc, &rcEdge, EDGE_SUNKEN, BF_RECT);
    else if (m_bMouseInside)
        ::DrawEdge(hdc, &rcEdge, BDR_RAISEDOUTER, BF_RECT);
}
