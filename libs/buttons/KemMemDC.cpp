/*
 * Gives drawing a memory device context over a rectangle of a target, backed by the caller's
 * bitmap, and copies the result to the target when the object goes.
 */
#include "contracts/KemButtons.h"

CKemMemDC::CKemMemDC(HDC hdcTarget, CBitmap* pBitmap, const RECT& rc, HBRUSH hbrBackground)
    : m_hdcTarget(hdcTarget), m_hDC(::CreateCompatibleDC(hdcTarget)), m_hOldBitmap(nullptr), m_rc(rc)
{
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    SIZE size = pBitmap->GetSize();
    // The caller's bitmap is kept across paints and is remade only when it is missing or of
    // another size.
    if (!pBitmap->GetSafeHandle() || size.cx != cx || size.cy != cy) pBitmap->CreateCompatibleBitmap(hdcTarget, cx, cy);
    // When no memory context could be made, nothing is drawn and the destructor does nothing.
    if (!m_hDC) return;
    m_hOldBitmap = ::SelectObject(m_hDC, pBitmap->GetSafeHandle());
    // The caller draws in the target's coordinates; the bitmap starts at rc's corner.
    ::SetWindowOrgEx(m_hDC, rc.left, rc.top, nullptr);
    HBRUSH hbrClear = hbrBackground;
    if (!hbrClear) {
        HWND hwnd = ::WindowFromDC(hdcTarget);
        hbrClear = hwnd ? reinterpret_cast<HBRUSH>(::GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND)) : nullptr;
    }
    // Clears with the given brush, else the target window's class brush, else the window colour.
    if (!hbrClear) hbrClear = ::GetSysColorBrush(COLOR_WINDOW);
    ::FillRect(m_hDC, &m_rc, hbrClear);
}

CKemMemDC::~CKemMemDC()
{
    if (!m_hDC) return;
    ::BitBlt(m_hdcTarget, m_rc.left, m_rc.top, m_rc.right - m_rc.left, m_rc.bottom - m_rc.top, m_hDC, m_rc.left,
             m_rc.top, SRCCOPY);
    // The old bitmap goes back before the context is deleted, so the caller's bitmap is no longer
    // selected into it.
    if (m_hOldBitmap) ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
}
