// Construction: settings, resource module, colours, and the layout of the
// caption area, the top button bar and the lower band.
#include <cstring>

#include "KemFrameProfile.h"
#include "contracts/KemFrame.h"

namespace {

const char kResourceModuleName[] = "KemFrameRes.dll";

enum {
    CAPTION_HEIGHT = 30,
    TOP_BAR_HEIGHT = 50,
    LOWER_BAND_HEIGHT = 110,
    MENU_BMP_TOP = 10,
};

// The running program's folder without its trailing separator: C:\kem\kem.exe gives C:\kem. A
// failed or truncated module path, or one with no separator, gives ".".
CString ProgramFolder()
{
    char szPath[MAX_PATH] = {};
    DWORD n = ::GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    // A return equal to the buffer size means the path was cut, so it is discarded rather than
    // used in part.
    CString strPath(szPath, n < sizeof szPath ? static_cast<int>(n) : 0);
    int nSlash = -1;
    for (int i = 0; i < strPath.GetLength(); ++i) {
        if (strPath.GetAt(i) == '\\' || strPath.GetAt(i) == '/') nSlash = i;
    }
    return nSlash < 0 ? CString(".") : strPath.Left(nSlash);
}

int ReadInt(const char* pszSection, const char* pszKey, int nDefault)
{
    return static_cast<int>(::GetPrivateProfileIntA(pszSection, pszKey, nDefault, g_pszKemFrameIni));
}

bool ReadFlag(const char* pszSection, const char* pszKey, bool bDefault)
{
    return ReadInt(pszSection, pszKey, bDefault ? 1 : 0) != 0;
}

}  // namespace

CKemFrame::CKemFrame()
{
    // Settings come first, because the colours and the layout below use the directory, edition,
    // window and menu picture values it reads.
    ReadSettings();

    // Loaded as a data file: its pictures, cursor and icon are all we need.
    CString strModule = ProgramFolder() + "\\" + kResourceModuleName;
    HMODULE hModule = ::LoadLibraryExA(strModule, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // If the data-file load is refused, the module is loaded in full; when both loads fail, the
    // null handle is kept as it is.
    if (!hModule) hModule = ::LoadLibraryA(strModule);
    m_hResourceModuleOwner.reset(hModule);
    m_hResourceModule = hModule;

    m_generic.GetColorValuesAndFonts(m_strUserDir, m_nDisplayVariant, m_nEdition, false, m_bBanner ? 1 : 0);
    m_brBackground.CreateSolidBrush(m_generic.m_crBackground);

    LOGFONTA lf = {};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    std::strcpy(lf.lfFaceName, "Arial");
    m_fontFrame.CreateFontIndirect(lf);

    ComputeLayout();
}

CKemFrame::~CKemFrame() = default;

void CKemFrame::ReadSettings()
{
    // UserDir is read first because the patient and radio directories default to it.
    m_strUserDir = ReadProfileText("DIRECTORIES", "UserDir", "C:\\kem\\user1", g_pszKemFrameIni);
    m_strPatientDir = ReadProfileText("DIRECTORIES", "PatientDir", m_strUserDir, g_pszKemFrameIni);
    m_strProfileDir = ReadProfileText("DIRECTORIES", "ProfileDir", "C:\\kprofile", g_pszKemFrameIni);
    m_strTempDir = ReadProfileText("DIRECTORIES", "TempDir", "C:\\tmp", g_pszKemFrameIni);
    m_strRadioDir = ReadProfileText("DIRECTORIES", "RadioDir", m_strUserDir + "\\radio", g_pszKemFrameIni);

    CString strUserCode = ReadProfileText("SESSION", "UserCode", "1", g_pszKemFrameIni);
    m_chUserCode = strUserCode.IsEmpty() ? '1' : strUserCode.GetAt(0);
    m_nEdition = ReadInt("SESSION", "Edition", 1500);
    m_nDisplayVariant = ReadInt("SESSION", "DisplayVariant", 0);
    m_bBanner = ReadFlag("SESSION", "Banner", false);
    m_bMulti = ReadFlag("SESSION", "Multi", false);
    m_bNetwork = ReadFlag("SESSION", "Network", false);
    m_bClickFilter = ReadFlag("SESSION", "ClickFilter", false);

    // X, Y, Width and Height go into left, top, right and bottom, so the rectangle holds a
    // position and a size.
    m_rcWindow = CRect(ReadInt("WINDOW", "X", 0), ReadInt("WINDOW", "Y", 0), ReadInt("WINDOW", "Width", 1024),
                       ReadInt("WINDOW", "Height", 768));

    CString strDrive = m_strUserDir.IsEmpty() ? CString("C") : m_strUserDir.Left(1);
    m_strMenuBmpPath = ReadProfileText("MENUBMP", "Path", strDrive + ":\\mivora\\bmp\\menu.png", g_pszKemFrameIni);
    m_lMenuBmpWidth = ReadInt("MENUBMP", "Width", 640);
    m_lMenuBmpHeight = ReadInt("MENUBMP", "Height", 320);
}

void CKemFrame::ComputeLayout()
{
    const int nWidth = m_rcWindow.right;    // the window rectangle holds a size,
    const int nHeight = m_rcWindow.bottom;  // not a second corner
    // Without the top buttons the menu area is empty: its top and bottom are both the caption
    // height.
    m_nTopBarBottom = m_bTopButtons ? CAPTION_HEIGHT + TOP_BAR_HEIGHT : CAPTION_HEIGHT;
    m_rcMenuArea = CRect(0, CAPTION_HEIGHT, nWidth, m_nTopBarBottom);
    m_rcLowerBand = CRect(0, nHeight - LOWER_BAND_HEIGHT, nWidth, nHeight);
    m_rcAgenda = CRect(10, nHeight - 100, 170, nHeight - 10);

    // Centres the menu picture: at width 1024 with the 640 default, nLeft is 192, so the picture
    // spans 192 to 832 across and 10 to 330 down.
    const int nLeft = (nWidth - static_cast<int>(m_lMenuBmpWidth)) / 2;
    m_rcMenuBmp = CRect(nLeft, MENU_BMP_TOP, nLeft + static_cast<int>(m_lMenuBmpWidth),
                        MENU_BMP_TOP + static_cast<int>(m_lMenuBmpHeight));
}

// The frame has no bottom bar: all its buttons are in the top one.
void CKemFrame::SetTopBottomButtons(bool bTop, bool /*bBottom*/)
{
    m_bTopButtons = bTop;
    // Layout is recomputed before repainting, since the menu area's height depends on the flag.
    ComputeLayout();
    for (auto& pButton : m_pButtons) {
        // Buttons are only hidden here; they reappear when CreateMenu next runs with top buttons
        // on.
        if (pButton && pButton->GetSafeHwnd() && !bTop) pButton->ShowWindow(SW_HIDE);
    }
    if (m_hWnd) Invalidate(FALSE);
}

CRect CKemFrame::GetWindowDimension(const char* pszName)
{
    if (!pszName || !*pszName) return m_rcWindow;
    // A named window keeps its own section; what it leaves out is the frame's.
    return CRect(static_cast<int>(::GetPrivateProfileIntA(pszName, "X", m_rcWindow.left, g_pszKemFrameIni)),
                 static_cast<int>(::GetPrivateProfileIntA(pszName, "Y", m_rcWindow.top, g_pszKemFrameIni)),
                 static_cast<int>(::GetPrivateProfileIntA(pszName, "Width", m_rcWindow.right, g_pszKemFrameIni)),
                 static_cast<int>(::GetPrivateProfileIntA(pszName, "Height", m_rcWindow.bottom, g_pszKemFrameIni)));
}

void CKemFrame::GetMenuBmp(int, long* pnPixels, long* pnSecond, char* pszPath)
{
    // With the 640 by 320 defaults this gives 204800.
    if (pnPixels) *pnPixels = m_lMenuBmpWidth * m_lMenuBmpHeight;
    if (pnSecond) *pnSecond = m_lMenuBmpWidth;
    // pszPath must hold MAX_PATH characters; a longer path is cut and still terminated.
    if (pszPath) ::lstrcpynA(pszPath, m_strMenuBmpPath, MAX_PATH);
}

void CKemFrame::SetNoticeText(const CString& strText)
{
    m_strNoticeText = strText;
    if (m_hWnd) InvalidateRect(&m_rcLowerBand, FALSE);
}
