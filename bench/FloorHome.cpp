// The floor of the start-up benchmark: only the platform work that Mivora's
// home screen cannot do without, none of the shell's own. With the same
// manifest (version 6 common controls), it initialises OLE and GDI+, creates
// a 1024 x 768 window with twelve owner-drawn command buttons, decodes and
// draws the home screen's pictures (menu, banner, actions from the practice's
// bmp folder, the corner picture from the frame's resource module) through a
// back buffer at each paint, and once the first paint is done loads the
// backup record with MSXML. F8 closes it. Mivora's start measured against
// this one is what the shell itself costs.
//
//   FloorHome.exe        (started in <drive>:\mivora of a demo practice)
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <msxml2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/AfxGdi.h"
#include "framework/AfxHandle.h"

namespace {

// The window's size; kWidth also sets the button widths.
const int kWidth = 1024;
const int kHeight = 768;
const int kButtonCount = 12;
const UINT kFirstButtonId = 1071;
const UINT kCornerResource = 1023;  // the frame resource module's default corner picture

// Button i gets label i.
const char* const kButtonLabels[kButtonCount] = { "Dossiers",   "Patients",    "Comptabilité", "Devis",
                                                  "Statistiques", "Télétransmission", "Documents", "Quitter",
                                                  "Rappels",    "Fichiers",    "Retours",      "Utilitaires" };

// MinGW ships no import library with the MSXML identifiers.
const CLSID kClsidDomDocument60 = { 0x88d96a05, 0xf192, 0x11d4, { 0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5 } };
const CLSID kClsidDomDocument30 = { 0xf5078f32, 0xc551, 0x11d3, { 0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21 } };
const IID kIidXmlDomDocument2 = { 0x2933bf95, 0x7b36, 0x11d2, { 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60 } };

// Releases a COM pointer held in a unique_ptr; null is allowed.
struct ComRelease {
    void operator()(IUnknown* p) const { if (p) p->Release(); }
};

struct BstrFree {
    void operator()(BSTR b) const { ::SysFreeString(b); }
};
using CBstr = std::unique_ptr<OLECHAR, BstrFree>;

// Converts from the ANSI code page into a buffer sized to the byte count.
CBstr MakeBstr(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    int n = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &wide[0],
                                  static_cast<int>(wide.size()));
    // On failure n is 0 and the result is an empty BSTR, not an error.
    wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return CBstr(::SysAllocString(wide.c_str()));
}

// A movable global block holding a copy of some bytes, freed with its owner.
class CGlobalCopy {
public:
    // A failed allocation leaves m_h null, which CPicture checks before making a stream.
    CGlobalCopy(const void* pBytes, size_t nSize) : m_h(::GlobalAlloc(GMEM_MOVEABLE, nSize))
    {
        void* p = m_h ? ::GlobalLock(m_h) : nullptr;
        if (!p) return;
        std::memcpy(p, pBytes, nSize);
        ::GlobalUnlock(m_h);
    }
    ~CGlobalCopy() { if (m_h) ::GlobalFree(m_h); }
    CGlobalCopy(const CGlobalCopy&) = delete;
    CGlobalCopy& operator=(const CGlobalCopy&) = delete;
    HGLOBAL Get() const { return m_h; }

private:
    HGLOBAL m_h;
};

// A picture decoded by GDI+ from bytes in memory; the block stays under the
// bitmap for the bitmap's whole life, as GDI+ reads through the stream.
class CPicture {
public:
    CPicture(const void* pBytes, size_t nSize) : m_block(pBytes, nSize)
    {
        IStream* pRawStream = nullptr;
        // FALSE: releasing the stream leaves the block to CGlobalCopy, which frees it.
        if (!m_block.Get() || FAILED(::CreateStreamOnHGlobal(m_block.Get(), FALSE, &pRawStream))) return;
        std::unique_ptr<IStream, ComRelease> pStream(pRawStream);
        m_pBitmap.reset(Gdiplus::Bitmap::FromStream(pStream.get()));
        // A bitmap that failed to decode is dropped, so IsValid means decoded.
        if (m_pBitmap && m_pBitmap->GetLastStatus() != Gdiplus::Ok) m_pBitmap.reset();
    }
    bool IsValid() const { return m_pBitmap != nullptr; }
    // Zero for a missing picture, so callers' position arithmetic still works.
    int Width() const { return IsValid() ? static_cast<int>(m_pBitmap->GetWidth()) : 0; }
    int Height() const { return IsValid() ? static_cast<int>(m_pBitmap->GetHeight()) : 0; }

    void Draw(HDC hdc, int x, int y) const
    {
        if (!IsValid()) return;
        Gdiplus::Graphics graphics(hdc);
        // Drawn at its own pixel size with nearest-neighbour sampling, so pixels map one to one,
        // without scaling by the image's resolution.
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics.DrawImage(m_pBitmap.get(), x, y, Width(), Height());
    }

private:
    // Declared before m_pBitmap: members are destroyed in reverse order, so the block outlives the
    // bitmap reading it.
    CGlobalCopy m_block;
    std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
};

std::unique_ptr<CPicture> PictureFromFile(const std::string& strPath)
{
    // Shared for writing too, so a file that another process has open can still be read.
    CAutoHandle file(::CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return nullptr;
    DWORD nSize = ::GetFileSize(file, nullptr);
    // An empty or unsizable file gives no picture.
    if (nSize == INVALID_FILE_SIZE || nSize == 0) return nullptr;
    std::vector<char> bytes(nSize);
    DWORD nRead = 0;
    // A short read gives no picture.
    if (!::ReadFile(file, bytes.data(), nSize, &nRead, nullptr) || nRead != nSize) return nullptr;
    return std::unique_ptr<CPicture>(new CPicture(bytes.data(), nSize));
}

std::unique_ptr<CPicture> PictureFromResource(HMODULE hModule, UINT nId)
{
    // A null module, i.e. the resource library did not load, gives no picture, and the corner is
    // left out.
    HRSRC hResource = hModule ? ::FindResourceA(hModule, MAKEINTRESOURCEA(nId), "PNG") : nullptr;
    HGLOBAL hData = hResource ? ::LoadResource(hModule, hResource) : nullptr;
    const void* pBytes = hData ? ::LockResource(hData) : nullptr;
    if (!pBytes) return nullptr;
    // The resource bytes are copied into the picture's own block.
    return std::unique_ptr<CPicture>(new CPicture(pBytes, ::SizeofResource(hModule, hResource)));
}

// A module loaded for its resources only, freed with its owner.
class CResourceModule {
public:
    // Loaded as data: no code of it runs, only its resources are read.
    explicit CResourceModule(const std::string& strPath)
        : m_h(::LoadLibraryExA(strPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~CResourceModule() { if (m_h) ::FreeLibrary(m_h); }
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;
    HMODULE Get() const { return m_h; }

private:
    HMODULE m_h;
};

// Where the program lies, e.g. "C:\mivora\".
std::string ProgramFolder()
{
    char szPath[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path(szPath);
    // With no backslash, rfind gives npos and npos + 1 is 0, so the folder is empty.
    return path.substr(0, path.rfind('\\') + 1);
}

// State shared with the window procedure through g_pHome.
struct CHome {
    std::string strFolder;
    HMODULE hResources = nullptr;
    CFont fontButtons;
};

// Points at RunHome's local CHome during the message loop; the paint and draw code use it
// unchecked.
CHome* g_pHome = nullptr;

// The pictures are decoded at each paint, as the home screen does.
void PaintHome(HWND hwnd)
{
    CPaintDC dc(hwnd);
    RECT rc = {};
    ::GetClientRect(hwnd, &rc);
    {
        // Scoped so the buffer is deselected and freed before the corner is drawn on the paint DC.
        CCompatibleDC dcBuffer(dc);
        CBitmap bmpBuffer;
        // Without a buffer nothing is painted, the corner included.
        if (!bmpBuffer.CreateCompatibleBitmap(dc, rc.right, rc.bottom)) return;
        CSelectObject select(dcBuffer, bmpBuffer);
        CBrush brBack;
        brBack.CreateSolidBrush(RGB(221, 227, 237));
        ::FillRect(dcBuffer, &rc, brBack);
        const std::string bmp = g_pHome->strFolder + "bmp\\";
        // Centred across, 80 pixels down: e.g. a 600-pixel picture in a 1024-pixel client starts
        // at 212.
        if (auto menu = PictureFromFile(bmp + "menu.png")) menu->Draw(dcBuffer, (rc.right - menu->Width()) / 2, 80);
        // Drawn after the menu, so it covers the menu where they meet.
        if (auto banner = PictureFromFile(bmp + "KemTM.png")) banner->Draw(dcBuffer, 0, 0);
        // Centred across, resting on the bottom edge.
        if (auto actions = PictureFromFile(bmp + "KemActions.png"))
            actions->Draw(dcBuffer, (rc.right - actions->Width()) / 2, rc.bottom - actions->Height());
        ::BitBlt(dc, 0, 0, rc.right, rc.bottom, dcBuffer, 0, 0, SRCCOPY);
    }
    // Drawn straight onto the window at the bottom-right corner, after the blit.
    if (auto corner = PictureFromResource(g_pHome->hResources, kCornerResource))
        corner->Draw(dc, rc.right - corner->Width(), rc.bottom - corner->Height());
}

// Each button composes its face off screen, as the home screen's do.
void DrawButton(const DRAWITEMSTRUCT& dis)
{
    const int cx = dis.rcItem.right - dis.rcItem.left, cy = dis.rcItem.bottom - dis.rcItem.top;
    CCompatibleDC dc(dis.hDC);
    CBitmap bmp;
    // Without a bitmap the button is left undrawn.
    if (!bmp.CreateCompatibleBitmap(dis.hDC, cx, cy)) return;
    CSelectObject selectBitmap(dc, bmp);
    RECT rc = { 0, 0, cx, cy };
    CBrush brFace;
    brFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(dc, &rc, brFace);
    ::DrawEdge(dc, &rc, (dis.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    char szLabel[64] = {};
    ::GetWindowTextA(dis.hwndItem, szLabel, sizeof szLabel);
    CSelectObject selectFont(dc, g_pHome->fontButtons);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, szLabel, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
    ::BitBlt(dis.hDC, dis.rcItem.left, dis.rcItem.top, cx, cy, dc, 0, 0, SRCCOPY);
}

void CreateButtons(HWND hwnd, HINSTANCE hInstance)
{
    const int nGap = 3, nMargin = 5;
    // (1024 - 10 - 33) / 12 = 81 by integer division, so button i starts at 5 + 84 * i, in a row
    // at y 37 that is 36 pixels high.
    const int nWidth = (kWidth - 2 * nMargin - (kButtonCount - 1) * nGap) / kButtonCount;
    for (int i = 0; i < kButtonCount; ++i) {
        HWND hButton = ::CreateWindowExA(0, "BUTTON", kButtonLabels[i], WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                         nMargin + i * (nWidth + nGap), 37, nWidth, 36, hwnd,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstButtonId + i)),
                                         hInstance, nullptr);
        // FALSE: no redraw now; the first paint comes with ShowWindow.
        if (hButton) ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(g_pHome->fontButtons.GetSafeHandle()), FALSE);
    }
}

// The backup record's last backup time, read as the start-up reminder reads it.
void LoadBackupRecord(const std::string& strPath)
{
    IXMLDOMDocument2* pRaw = nullptr;
    // Version 6.0 first, 3.0 as fallback; with neither, nothing is read.
    if (FAILED(::CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                  reinterpret_cast<void**>(&pRaw))) &&
        FAILED(::CoCreateInstance(kClsidDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                  reinterpret_cast<void**>(&pRaw))))
        return;
    std::unique_ptr<IXMLDOMDocument2, ComRelease> pDocument(pRaw);
    // Synchronous, so load returns only once the file is parsed.
    pDocument->put_async(VARIANT_FALSE);
    CBstr path = MakeBstr(strPath);
    // Borrows path's BSTR; path frees it, so the VARIANT is never cleared.
    VARIANT source;
    source.vt = VT_BSTR;
    source.bstrVal = path.get();
    VARIANT_BOOL bLoaded = VARIANT_FALSE;
    // A missing or ill-formed file ends the read.
    if (FAILED(pDocument->load(source, &bLoaded)) || bLoaded != VARIANT_TRUE) return;
    CBstr xpath = MakeBstr("//LastBackupTime");
    IXMLDOMNode* pNode = nullptr;
    // S_FALSE means no node and a null pNode, so only S_OK counts.
    if (pDocument->selectSingleNode(xpath.get(), &pNode) == S_OK) {
        std::unique_ptr<IXMLDOMNode, ComRelease> node(pNode);
        BSTR text = nullptr;
        // The text is read and freed unused: only the cost of the read counts.
        node->get_text(&text);
        CBstr owned(text);
    }
}

LRESULT CALLBACK HomeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        PaintHome(hwnd);
        return 0;
    // The buffered paint covers the whole client, so skipping the erase avoids a flash of
    // background.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_DRAWITEM:
        // The buttons are the only owner-drawn children, so each WM_DRAWITEM is a button.
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_KEYDOWN:
        if (wParam == VK_F8) {
            ::DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// OLE for the program's life, uninitialised with its owner.
class COleSession {
public:
    // Uninitialises only if OleInitialize succeeded, which includes S_FALSE.
    COleSession() : m_bStarted(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~COleSession() { if (m_bStarted) ::OleUninitialize(); }
    COleSession(const COleSession&) = delete;
    COleSession& operator=(const COleSession&) = delete;
    bool IsStarted() const { return m_bStarted; }

private:
    bool m_bStarted;
};

// GDI+ for the program's life.
class CGdiPlusSession {
public:
    CGdiPlusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        // The token is kept for the shutdown in the destructor.
        m_bStarted = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
    }
    ~CGdiPlusSession() { if (m_bStarted) Gdiplus::GdiplusShutdown(m_token); }
    CGdiPlusSession(const CGdiPlusSession&) = delete;
    CGdiPlusSession& operator=(const CGdiPlusSession&) = delete;
    bool IsStarted() const { return m_bStarted; }

private:
    ULONG_PTR m_token = 0;
    bool m_bStarted = false;
};

int RunHome(HINSTANCE hInstance)
{
    CHome home;
    home.strFolder = ProgramFolder();
    // A library that fails to load leaves hResources null; only the corner is lost.
    CResourceModule resources(home.strFolder + "KemFrameRes.dll");
    home.hResources = resources.Get();
    LOGFONTA lf = {};
    // A negative height asks for a character height of 11 pixels.
    lf.lfHeight = -11;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    ::lstrcpyA(lf.lfFaceName, "Tahoma");
    home.fontButtons.CreateFontIndirect(lf);
    g_pHome = &home;

    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = HomeProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "FloorHome";
    if (!::RegisterClassA(&wc)) return 1;
    // WS_CLIPCHILDREN keeps the parent's paint off the buttons.
    HWND hwnd = ::CreateWindowExA(0, "FloorHome", "Floor", WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CLIPCHILDREN, 0,
                                  0, kWidth, kHeight, nullptr, nullptr, hInstance, nullptr);
    if (!hwnd) return 1;
    // Made before the show, so the buttons take part in the first paint.
    CreateButtons(hwnd, hInstance);
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    ::SetFocus(hwnd);

    // After UpdateWindow, so the first paint is done first. The path is on the program's drive:
    // "C:" plus "\kem\sauvegarde\LastBackup.xml".
    LoadBackupRecord(home.strFolder.substr(0, 2) + "\\kem\\sauvegarde\\LastBackup.xml");

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // Cleared once the loop has ended and the window is gone.
    g_pHome = nullptr;
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    // OLE before GDI+, each stopping the program with 1 on failure; the destructors shut GDI+ down
    // before OLE.
    COleSession ole;
    if (!ole.IsStarted()) return 1;
    CGdiPlusSession gdiplus;
    if (!gdiplus.IsStarted()) return 1;
    return RunHome(hInstance);
}
