// Owned GDI objects and device contexts. Each wrapper owns one handle and
// cannot be copied.
#pragma once
#include <windows.h>

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rc) : RECT(rc) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(POINT pt) const { return ::PtInRect(this, pt) != FALSE; }
};

// A GDI object owned by its wrapper; deleted with it.
template <class THandle>
class CGdiObjectT {
public:
    CGdiObjectT() = default;
    explicit CGdiObjectT(THandle h) : m_h(h) {}
    ~CGdiObjectT() { DeleteObject(); }
    CGdiObjectT(const CGdiObjectT&) = delete;
    CGdiObjectT& operator=(const CGdiObjectT&) = delete;

    THandle GetSafeHandle() const { return m_h; }
    operator THandle() const { return m_h; }
    void Attach(THandle h) { DeleteObject(); m_h = h; }
    THandle Detach() { THandle h = m_h; m_h = nullptr; return h; }
    void DeleteObject()
    {
        if (m_h) ::DeleteObject(m_h);
        m_h = nullptr;
    }

private:
    THandle m_h = nullptr;
};

class CFont : public CGdiObjectT<HFONT> {
public:
    bool CreateFontIndirect(const LOGFONTA& lf)
    {
        Attach(::CreateFontIndirectA(&lf));
        return GetSafeHandle() != nullptr;
    }
};

class CBrush : public CGdiObjectT<HBRUSH> {
public:
    bool CreateSolidBrush(COLORREF colour)
    {
        Attach(::CreateSolidBrush(colour));
        return GetSafeHandle() != nullptr;
    }
};

class CBitmap : public CGdiObjectT<HBITMAP> {
public:
    bool CreateCompatibleBitmap(HDC hdc, int cx, int cy)
    {
        Attach(::CreateCompatibleBitmap(hdc, cx, cy));
        return GetSafeHandle() != nullptr;
    }
    SIZE GetSize() const
    {
        BITMAP bm = {};
        if (GetSafeHandle()) ::GetObjectA(GetSafeHandle(), sizeof bm, &bm);
        SIZE size = { bm.bmWidth, bm.bmHeight };
        return size;
    }
};

// BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC {
public:
    explicit CPaintDC(HWND hwnd) : m_hWnd(hwnd) { m_hDC = ::BeginPaint(hwnd, &m_ps); }
    ~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    operator HDC() const { return m_hDC; }
    const PAINTSTRUCT& PaintStruct() const { return m_ps; }

private:
    HWND m_hWnd;
    HDC m_hDC;
    PAINTSTRUCT m_ps;
};

// The client-area device context of a window, released with the wrapper.
class CClientDC {
public:
    explicit CClientDC(HWND hwnd) : m_hWnd(hwnd), m_hDC(::GetDC(hwnd)) {}
    ~CClientDC() { if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC); }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// A memory device context compatible with another one, deleted with the wrapper.
class CCompatibleDC {
public:
    explicit CCompatibleDC(HDC hdc) : m_hDC(::CreateCompatibleDC(hdc)) {}
    ~CCompatibleDC() { if (m_hDC) ::DeleteDC(m_hDC); }
    CCompatibleDC(const CCompatibleDC&) = delete;
    CCompatibleDC& operator=(const CCompatibleDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
};

// Selects an object into a device context and puts the previous one back.
class CSelectObject {
public:
    CSelectObject(HDC hdc, HGDIOBJ obj) : m_hDC(hdc), m_hOld(obj ? ::SelectObject(hdc, obj) : nullptr) {}
    ~CSelectObject() { if (m_hOld) ::SelectObject(m_hDC, m_hOld); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
