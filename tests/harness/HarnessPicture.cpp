/*
 * Copies what the screen shows of one window, or of the whole screen, and either saves it as a PNG
 * file through GDI+ or turns it into a COLORREF pixel array that tests compare. CopyScreen does
 * the shared first step by blitting the screen area into a bitmap compatible with the screen.
 * SavePicture passes that bitmap to the GDI+ PNG encoder inside a scoped startup session. Capture
 * reads the bitmap back as 32-bit top-down rows and converts each pixel. CaptureSettled repeats
 * Capture until two captures in a row are equal, so a frame still being painted is not returned.
 */
#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "Harness.h"
#include "framework/AfxGdi.h"

namespace e2e {

namespace {

// Ties GDI+ startup to the object's lifetime. A failed startup leaves the token at 0, which both
// IsStarted and the destructor treat as not started, so shutdown runs only after a successful
// startup. Copying is deleted so that two objects can never shut down the same token.
class CGdiPlusSession {
public:
    CGdiPlusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok) m_token = 0;
    }
    ~CGdiPlusSession() { if (m_token) Gdiplus::GdiplusShutdown(m_token); }
    CGdiPlusSession(const CGdiPlusSession&) = delete;
    CGdiPlusSession& operator=(const CGdiPlusSession&) = delete;
    bool IsStarted() const { return m_token != 0; }

private:
    ULONG_PTR m_token = 0;
};

// Looks for the CLSID of the installed encoder whose MIME type is image/png. Returns false when
// the encoder list cannot be read, is empty, or has no such encoder.
bool FindPngEncoder(CLSID* pClsid)
{
    UINT nCount = 0, nBytes = 0;
    if (Gdiplus::GetImageEncodersSize(&nCount, &nBytes) != Gdiplus::Ok || nBytes == 0) return false;
    // The ImageCodecInfo array and the strings it points into share one block of nBytes bytes. The
    // buffer is therefore sized in bytes rather than in entries, and pEncoders is valid only while
    // the buffer lives.
    std::vector<BYTE> buffer(nBytes);
    auto* pEncoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(nCount, nBytes, pEncoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < nCount; ++i) {
        if (::lstrcmpW(pEncoders[i].MimeType, L"image/png") == 0) {
            *pClsid = pEncoders[i].Clsid;
            return true;
        }
    }
    return false;
}

std::wstring Widen(const std::string& text)
{
    // Converts from the ANSI code page. The first call returns the length including the
    // terminating NUL, so "a.png" gives n = 6 and the string keeps that NUL as its last character.
    // If conversion fails, n is 0 and the result is a single NUL.
    int n = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], n);
    return wide;
}

}  // namespace

namespace {

// Copies what the screen shows of the window (null: the whole screen) into
// a new bitmap of its size.
bool CopyScreen(HWND hwnd, CBitmap* pBitmap, int* pcx, int* pcy)
{
    // With no window, the rectangle is the primary screen from its origin. Otherwise GetWindowRect
    // replaces it with the window's screen coordinates, which may be negative.
    RECT rc = { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
    if (hwnd && !::GetWindowRect(hwnd, &rc)) return false;
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    // An empty rectangle has no bitmap to create, so it is a failure.
    if (cx <= 0 || cy <= 0) return false;

    CClientDC screen(nullptr);
    CCompatibleDC memory(screen);
    // The bitmap is made compatible with the screen DC, not the memory DC, so that it gets the
    // screen's colour format.
    if (!pBitmap->CreateCompatibleBitmap(screen, cx, cy)) return false;
    CSelectObject select(memory, *pBitmap);
    // CAPTUREBLT also copies layered windows. The source origin is the window's screen position,
    // so bitmap pixel (0,0) is the window's top-left corner.
    if (!::BitBlt(memory, 0, 0, cx, cy, screen, rc.left, rc.top, SRCCOPY | CAPTUREBLT)) return false;
    *pcx = cx;
    *pcy = cy;
    return true;
}

bool Capture(HWND hwnd, CScreenPixels* pPixels)
{
    CBitmap bitmap;
    int cx = 0, cy = 0;
    if (!CopyScreen(hwnd, &bitmap, &cx, &cy)) return false;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    // With a negative height, index y * cx + x is pixel (x, y) counted from the top.
    bmi.bmiHeader.biHeight = -cy;  // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bgrx(static_cast<size_t>(cx) * cy);
    CClientDC screen(nullptr);
    // GetDIBits returns the number of scan lines it copied, and anything short of cy counts as a
    // failure.
    if (::GetDIBits(screen, bitmap, 0, cy, bgrx.data(), &bmi, DIB_RGB_COLORS) != cy) return false;
    pPixels->cx = cx;
    pPixels->cy = cy;
    pPixels->pixels.resize(bgrx.size());
    for (size_t i = 0; i < bgrx.size(); ++i)
        pPixels->pixels[i] = RGB((bgrx[i] >> 16) & 0xFF, (bgrx[i] >> 8) & 0xFF, bgrx[i] & 0xFF);
    return true;
}

}  // namespace

bool SavePicture(HWND hwnd, const std::string& pngPath)
{
    CBitmap bitmap;
    int cx = 0, cy = 0;
    if (!CopyScreen(hwnd, &bitmap, &cx, &cy)) return false;
    CGdiPlusSession gdiplus;
    CLSID png;
    if (!gdiplus.IsStarted() || !FindPngEncoder(&png)) return false;
    // The picture is declared after the session, so it is destroyed before GdiplusShutdown runs.
    Gdiplus::Bitmap picture(bitmap, nullptr);
    return picture.Save(Widen(pngPath).c_str(), &png, nullptr) == Gdiplus::Ok;
}

// Returns the second of two equal captures taken about 100 ms apart. The timeout is checked only
// after a comparison, so even a timeout of 0 sleeps once and compares once. The unsigned tick
// subtraction stays correct across a GetTickCount wraparound.
bool CaptureSettled(HWND hwnd, CScreenPixels* pPixels, DWORD dwTimeoutMs)
{
    CScreenPixels previous;
    DWORD dwStart = ::GetTickCount();
    bool bHavePrevious = Capture(hwnd, &previous);
    for (;;) {
        ::Sleep(100);
        CScreenPixels current;
        bool bCaptured = Capture(hwnd, &current);
        if (bCaptured && bHavePrevious && current == previous) {
            *pPixels = std::move(current);
            return true;
        }
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        // After a failed capture, bHavePrevious is false, so two successful captures in a row are
        // needed before a match can count.
        bHavePrevious = bCaptured;
        previous = std::move(current);
    }
}

}  // namespace e2e
