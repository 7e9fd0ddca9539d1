/*
 * Main frame of the shell. The constructor picks the menu value from the start information,
 * creates the window and home view, checks the database, system date, working disk and stations,
 * and reads the notice and auto-start settings from ini files. WindowProc routes mouse clicks,
 * typed characters, system commands and a private end-of-day message. Typed characters feed a
 * three-character code entry that is checked against the codes from the database findings; a match
 * either continues start-up or switches to the accounts or statistics menu. Closing or destroying
 * the window releases ownership of the instance mutex.
 */
#include "frame/MainFrame.h"

#include <cstring>

#include "checks/SystemDateGuard.h"
#include "practice/ShellCommands.h"
#include "stations/StationCheck.h"
#include "view/ChildView.h"

namespace {

// Posted after the database mismatch warning: the day ends once the
// messages already queued have gone through, as a key press would.
const UINT WM_END_OF_DAY = WM_APP + 1;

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

CMainFrame::CMainFrame(const CFrameStart& start) : m_pInstanceMutex(start.pInstanceMutex)
{
    SetPatientNumber(start.lPatientNumber);

    // In both of the first two branches m_strStartMenu stays empty. That empty value later enables
    // the date check and the start code entry, and makes the frame's close button end the day.
    if (start.strMenuValue.IsEmpty()) {
        SetMenuValue("MAIN");
    } else if (start.strMenuValue == "KEMUSER") {
        // A KEMUSER start is a normal start: from here on the whole program
        // sees an empty menu value.
        SetMenuValue("MAIN");
        m_bKemUserStart = true;
    } else {
        // Any other start menu is remembered, and being non-empty it turns off those start-up
        // steps.
        m_strStartMenu = start.strMenuValue;
        SetMenuValue(m_strStartMenu);
    }
    SetTopBottomButtons(true, true);

    // The agenda's hand-off file of an earlier run.
    ::DeleteFileA(GetTempDir() + "\\agenda.tmp");

    // If Create fails, the home view and database check are skipped, but the rest of the
    // constructor still runs.
    if (Create(nullptr, "Mivora", WS_OVERLAPPEDWINDOW, rectDefault, nullptr, nullptr)) {
        LoadAccelTable(128);
        CreateHomeView();
        UpdateDatabaseFindings();
    }
    if (m_strStartMenu.IsEmpty()) CheckSystemDate(GetFileIO(), Places(), GetDateNow(2));
    m_zoneCursor.reset(static_cast<HCURSOR>(
        ::LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(1002), IMAGE_CURSOR, 0, 0, 0)));
    CheckWorkingDisk();
    // The last argument is true only for a plain start: no start menu and not KEMUSER.
    if (IsStationCheckEnabled()) CheckStations(GetFileIO(), Places(), m_strStartMenu.IsEmpty() && !m_bKemUserStart);
    SetDataProtectionNotice();
    ReadEClaimAutoStart();
    // Arial at 10 points with smoothing on and no pixel height requested.
    GetGeneric().CreateGenericFont(&m_fontText, "Arial", 10, nullptr, 0, 1, 0, 0, 0);
}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CKemFrame::PreCreateWindow(cs)) return FALSE;
    // Replaces the WS_OVERLAPPEDWINDOW passed to Create, so the frame is a bordered popup with a
    // system menu.
    cs.style = static_cast<LONG>(kFrameStyle);
    cs.dwExStyle = 0;
    // The rectangle holds a position and a size.
    CRect rc = GetWindowDimension(nullptr);
    cs.x = rc.left;
    cs.y = rc.top;
    // The dimension's right and bottom hold width and height; for example, (10, 20, 800, 600)
    // gives a window at (10, 20) that is 800 by 600.
    cs.cx = rc.right;
    cs.cy = rc.bottom;
    // With a null background brush the class erases nothing itself.
    cs.lpszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                       static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), nullptr);
    return TRUE;
}

void CMainFrame::CreateHomeView()
{
    CRect rcWindow = GetWindowDimension(nullptr);
    // The view spans the full window width, between the bottom of the top bar and the top of the
    // lower band.
    CRect rcView(0, GetTopBarBottom(), rcWindow.right, GetLowerBandRect().top);
    m_pHomeView.reset(new CChildView(*this));
    m_pHomeView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rcView, this, ID_HOME_VIEW);
    // Only when there is a background brush does the view's class brush change and the view become
    // the frame's child view. SetClassLongPtr changes the brush for every window of that class.
    if (GetBackgroundBrush()) {
        ::SetClassLongPtrA(m_pHomeView->m_hWnd, GCLP_HBRBACKGROUND,
                           reinterpret_cast<LONG_PTR>(GetBackgroundBrush()));
        SetChildView(m_pHomeView.get());
    }
}

void CMainFrame::UpdateDatabaseFindings()
{
    m_database = CheckDatabaseVersion(GetFileIO(), Places(), m_hWnd, m_database);
    // A stored start code on a plain start turns on code entry.
    if (!m_database.strStartCode.IsEmpty() && m_strStartMenu.IsEmpty()) StartCodeEntry(CODE_KIND_START);
}

void CMainFrame::CheckWorkingDisk()
{
    char szType[40] = {};
    ::GetPrivateProfileStringA("CONTROLDISK", "TypeDisk", "", szType, sizeof szType, KemDiskPath(Places().InstallDrive()));
    // A missing key reads as "", which differs from "TRAVAIL", so the warning is shown.
    if (std::strcmp(szType, "TRAVAIL") != 0) AfxMessageBox(kDiskWarning, MB_ICONHAND);
}

bool CMainFrame::IsStationCheckEnabled() const
{
    // A missing file or key defaults to 1 and keeps the check on; any other value turns it off.
    return ::GetPrivateProfileIntA("DATABASE", "Check", 1, PracticeParamsPath(Places().InstallDrive())) == 1;
}

void CMainFrame::SetDataProtectionNotice()
{
    char szDisplay[16] = {};
    ::GetPrivateProfileStringA("RGPD", "Display", "O", szDisplay, sizeof szDisplay,
                               PracticeParamsPath(Places().InstallDrive()));
    // A KEMUSER start was also set to "MAIN", so it shows the notice too unless Display starts
    // with something other than 'O'.
    if (GetMenuValue() == "MAIN" && szDisplay[0] == 'O') SetNoticeText(kDataProtectionNotice);
}

void CMainFrame::ReadEClaimAutoStart()
{
    // Only the value 1 turns auto-start on; a missing key gives 0.
    m_bEClaimAutoStart = ::GetPrivateProfileIntA("FSEAPP", "AutoStart", 0, Places().KemConfigPath()) == 1;
}

void CMainFrame::StartCodeEntry(int nKind)
{
    // The next character typed is stored as the first of the code.
    m_nCodeLength = 0;
    m_bCodeEntry = true;
    m_nCodeKind = nKind;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // The coordinates are sign-extended through short, so points left of or above the client
        // area come out negative.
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
    // The day's clean-up runs before the window is destroyed.
    case WM_END_OF_DAY:
        EndDay();
        DestroyWindow();
        return 0;
    default:
        return CKemFrame::WindowProc(msg, wParam, lParam);
    }
}

void CMainFrame::OnLButtonDownFrame(UINT nFlags, POINT pt)
{
    // The agenda is tested first, so a click on it opens the agenda even when the click filter is
    // on.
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
    // Keeps the index within 0 to 2. For example, "A", "B", "C" go to indexes 0, 1 and 2, and a
    // length of 3 triggers the check; after a match the length stays at 3 and is reset here on the
    // next character.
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
    case CODE_KIND_START: pCode = &m_database.strStartCode; break;
    case CODE_KIND_ACCOUNTS: pCode = &m_database.strAccountsCode; break;
    case CODE_KIND_STATS: pCode = &m_database.strStatsCode; break;
    default: break;
    }
    // A stored code shorter than three characters never matches.
    bool bMatch = pCode && pCode->GetLength() >= 3 && std::memcmp(m_szCodeTyped, pCode->GetString(), 3) == 0;
    // On a mismatch, code entry stays on and the next three characters are a new attempt.
    if (!bMatch) {
        ::MessageBeep(0);
        PostMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
        m_nCodeLength = 0;
        return;
    }
    m_bCodeEntry = false;
    // The start code only lets start-up go on; the other kinds switch menus.
    if (m_nCodeKind == CODE_KIND_START) {
        PostMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
        CheckPsCard();
        return;
    }
    // Only the accounts and statistics kinds reach this point, since an unknown kind never
    // matches.
    SetMenuValue(m_nCodeKind == CODE_KIND_ACCOUNTS ? "CMPTNORMAL" : "STATISTIQUE");
    CreateMenu(m_pHomeView.get());
    InvalidateRect(&GetMenuAreaRect(), TRUE);
}

void CMainFrame::OnSysCommandFrame(UINT nId, LPARAM lParam)
{
    // The low four bits are masked as Win32 requires. The day ends only if the F8 button carries
    // the exit command text, and the system command is passed on either way.
    if ((nId & 0xFFF0) == SC_CLOSE && (m_strStartMenu.IsEmpty() || m_strStartMenu == "MAIN"))
        DoExitCommand(ID_CMD_F8);
    OnSysCommand(nId, lParam);
}

void CMainFrame::OnClose()
{
    // Both OnClose and DestroyWindow release the mutex, since the window can end by either path.
    if (m_pInstanceMutex) m_pInstanceMutex->ReleaseOwnership();
    CKemFrame::OnClose();
}

BOOL CMainFrame::DestroyWindow()
{
    if (m_pInstanceMutex) m_pInstanceMutex->ReleaseOwnership();
    return CKemFrame::DestroyWindow();
}

void CMainFrame::EndDayOnDatabaseMismatch()
{
    m_bCodeEntry = false;
    // Unless the window was closed while the warning counted down.
    if (m_hWnd) PostMessage(WM_END_OF_DAY, 0, 0);
}

bool CMainFrame::EndDayOnExitCommand(WPARAM nCommand)
{
    // If the button is not the exit command, the window stays open.
    if (!DoExitCommand(nCommand)) return false;
    DestroyWindow();
    return true;
}

void CMainFrame::TakeFocus()
{
    // WM_SETFOCUS is swallowed, so focus is placed here: on the frame during code entry, otherwise
    // on the home view.
    if (m_bCodeEntry)
        SetFocus();
    else
        m_pHomeView->SetFocus();
}
