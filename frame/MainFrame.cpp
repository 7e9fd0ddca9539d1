#include "frame/MainFrame.h"

#include <cstring>

#include "app/AppGlobals.h"
#include "frame/FrameSettings.h"
#include "view/ChildView.h"

namespace {

const char kBlankPsNumber[] = "         ";  // nine blanks: no card registered
const DWORD kFrameStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;  // 0x80880000

const char kDiskWarning[] =
    "Vous travaillez actuellement avec le disque de sauvegarde ou bien votre disque n'est pas reconnu par le "
    "système.\nVeuillez prendre contact avec le service technique avant de continuer.";

const char kDataProtectionNotice[] =
    "Le Règlement Général sur la Protection des Données (RGPD) est entré en application le 25 mai 2018. En tant "
    "que responsable de traitement, vous devez tenir un registre des activités recensant tous les traitements que "
    "vous mettez en œuvre dans le cadre de suivi des patients. Veuillez consulter le document RGPD de votre "
    "logiciel metier KEM.";

}  // namespace

CMainFrame* GetMainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

CMainFrame::CMainFrame()
{
    SetPatientNumber(g_cmdInfo.m_lPatientNumber);

    if (g_cmdInfo.m_strMenuValue.IsEmpty()) {
        SetMenuValue("MAIN");
    } else if (g_cmdInfo.m_strMenuValue == "KEMUSER") {
        // A KEMUSER start is a normal start: from here on the whole program
        // sees an empty menu value.
        SetMenuValue("MAIN");
        m_bKemUserStart = true;
        g_cmdInfo.m_strMenuValue.Empty();
    } else {
        SetMenuValue(g_cmdInfo.m_strMenuValue);
    }
    SetTopBottomButtons(true, true);

    std::memcpy(m_szPsNumber, kBlankPsNumber, sizeof m_szPsNumber);
    std::memset(m_szCodeTyped, 0, sizeof m_szCodeTyped);

    // The agenda's hand-off file of an earlier run.
    ::DeleteFileA(GetTempDir() + "\\agenda.tmp");

    if (Create(nullptr, "Mivora", WS_OVERLAPPEDWINDOW, rectDefault, nullptr, nullptr)) {
        LoadAccelTable(128);
        CreateHomeView();
        CheckDatabaseVersion();
    }
    CheckSystemDate();
    m_hZoneCursor = static_cast<HCURSOR>(
        ::LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(1002), IMAGE_CURSOR, 0, 0, 0));
    CheckWorkingDisk();
    if (IsStationCheckEnabled()) CheckStations(g_cmdInfo.m_strMenuValue.IsEmpty() && !m_bKemUserStart);
    SetDataProtectionNotice();
    ReadEClaimAutoStart();
    GetGeneric().CreateGenericFont(&m_fontText, "Arial", 10, nullptr, 0, 1, 0, 0, 0);
}

CMainFrame::~CMainFrame()
{
    if (m_hZoneCursor) ::DestroyCursor(m_hZoneCursor);
    delete m_pHomeView;
}

char CMainFrame::InstallDrive() const
{
    return GetUserDir().IsEmpty() ? 'C' : GetUserDir().GetAt(0);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CKemFrame::PreCreateWindow(cs)) return FALSE;
    cs.style = static_cast<LONG>(kFrameStyle);
    cs.dwExStyle = 0;
    // The rectangle holds a position and a size.
    CRect rc = GetWindowDimension(nullptr);
    cs.x = rc.left;
    cs.y = rc.top;
    cs.cx = rc.right;
    cs.cy = rc.bottom;
    cs.lpszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                       static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), nullptr);
    return TRUE;
}

void CMainFrame::CreateHomeView()
{
    CRect rcWindow = GetWindowDimension(nullptr);
    CRect rcView(0, GetTopBarBottom(), rcWindow.right, GetLowerBandRect().top);
    m_pHomeView = new CChildView;
    m_pHomeView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rcView, this, ID_HOME_VIEW);
    if (GetBackgroundBrush()) {
        ::SetClassLongPtrA(m_pHomeView->m_hWnd, GCLP_HBRBACKGROUND,
                           reinterpret_cast<LONG_PTR>(GetBackgroundBrush()));
        SetChildView(m_pHomeView);
    }
}

void CMainFrame::CheckWorkingDisk()
{
    char szType[40] = {};
    ::GetPrivateProfileStringA("CONTROLDISK", "TypeDisk", "", szType, sizeof szType, KemDiskPath(InstallDrive()));
    if (std::strcmp(szType, "TRAVAIL") != 0) AfxMessageBox(kDiskWarning, MB_ICONHAND);
}

bool CMainFrame::IsStationCheckEnabled() const
{
    return ::GetPrivateProfileIntA("DATABASE", "Check", 1, PracticeParamsPath(InstallDrive())) == 1;
}

void CMainFrame::SetDataProtectionNotice()
{
    char szDisplay[16] = {};
    ::GetPrivateProfileStringA("RGPD", "Display", "O", szDisplay, sizeof szDisplay,
                               PracticeParamsPath(InstallDrive()));
    if (GetMenuValue() == "MAIN" && szDisplay[0] == 'O') SetNoticeText(kDataProtectionNotice);
}

void CMainFrame::ReadEClaimAutoStart()
{
    m_bEClaimAutoStart = ::GetPrivateProfileIntA("FSEAPP", "AutoStart", 0, KemConfigPath(GetProfileDir())) == 1;
}

void CMainFrame::StartCodeEntry(int nKind)
{
    m_nCodeLength = 0;
    m_bCodeEntry = true;
    m_nCodeKind = nKind;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        POINT pt = { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        OnLButtonDownFrame(static_cast<UINT>(wParam), pt);
        return 0;
    }
    case WM_LBUTTONUP:
        return Default();
    case WM_MOUSEMOVE: {
        POINT pt = { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        OnMouseMove(static_cast<UINT>(wParam), pt);
        return 0;
    }
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam));
        return 0;
    case WM_SETFOCUS:
        // The focus stays on the frame so that typed characters reach the
        // code entry; it is not passed on to the home view.
        return 0;
    case WM_SYSCOMMAND:
        OnSysCommandFrame(static_cast<UINT>(wParam), lParam);
        return 0;
    default:
        return CKemFrame::WindowProc(msg, wParam, lParam);
    }
}

void CMainFrame::OnLButtonDownFrame(UINT nFlags, POINT pt)
{
    if (GetAgendaRect().PtInRect(pt)) {
        RunAgenda(true, 0, nullptr, nullptr, nullptr);
        return;
    }
    if (IsClickFilter() && !GetLowerBandRect().PtInRect(pt)) return;
    OnLButtonDown(nFlags, pt);
}

void CMainFrame::OnChar(UINT nChar)
{
    if (!m_bCodeEntry) return;
    if (m_nCodeLength < 0 || m_nCodeLength > 2) m_nCodeLength = 0;
    m_szCodeTyped[m_nCodeLength++] = static_cast<char>(nChar);
    if (m_nCodeLength < 3) {
        Default();
        return;
    }
    OnCodeComplete();
}

void CMainFrame::OnCodeComplete()
{
    const CString* pCode = nullptr;
    switch (m_nCodeKind) {
    case CODE_KIND_START: pCode = &m_strStartCode; break;
    case CODE_KIND_ACCOUNTS: pCode = &m_strAccountsCode; break;
    case CODE_KIND_STATS: pCode = &m_strStatsCode; break;
    default: break;
    }
    // A stored code shorter than three characters never matches.
    bool bMatch = pCode && pCode->GetLength() >= 3 && std::memcmp(m_szCodeTyped, pCode->GetString(), 3) == 0;
    if (!bMatch) {
        ::MessageBeep(0);
        PostMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
        m_nCodeLength = 0;
        return;
    }
    m_bCodeEntry = false;
    if (m_nCodeKind == CODE_KIND_START) {
        PostMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
        CheckPsCard();
        return;
    }
    SetMenuValue(m_nCodeKind == CODE_KIND_ACCOUNTS ? "CMPTNORMAL" : "STATISTIQUE");
    CreateMenu(m_pHomeView);
    InvalidateRect(&GetMenuAreaRect(), TRUE);
}

void CMainFrame::OnSysCommandFrame(UINT nId, LPARAM lParam)
{
    const CString& strMenu = g_cmdInfo.m_strMenuValue;
    if ((nId & 0xFFF0) == SC_CLOSE && (strMenu.IsEmpty() || strMenu == "MAIN")) DoExitCommand(ID_CMD_F8);
    OnSysCommand(nId, lParam);
}

void CMainFrame::OnClose()
{
    if (!m_bMutexReleased) {
        ReleaseInstanceMutex();
        m_bMutexReleased = true;
    }
    CKemFrame::OnClose();
}

BOOL CMainFrame::DestroyWindow()
{
    if (!m_bMutexReleased) {
        ReleaseInstanceMutex();
        m_bMutexReleased = true;
    }
    return CKemFrame::DestroyWindow();
}
