/*
 * Decides whether this start may go on, then builds, shows and checks the main frame. InitInstance
 * stops quietly, returning TRUE with no frame, when another process holds the mutex, when a module
 * window is brought forward instead, when the portable database check says no, or when the frame's
 * window goes while being shown. It fails outright when the mutex cannot be created, OLE will not
 * start or the frame has no window. Once the frame is shown, it runs either the start-up checks or
 * the database-mismatch close. ExitInstance undoes the start in reverse: frame, then OLE, then
 * mutex ownership.
 */
#include "app/MivoraApp.h"

#include <new>

#include "app/ModuleWindows.h"
#include "app/PortableDatabase.h"
#include "checks/BackupReminder.h"
#include "checks/ClosureReminder.h"
#include "checks/CompanionServices.h"
#include "checks/ReferenceUpdate.h"
#include "checks/SaveBase.h"
#include "checks/WorkstationTools.h"
#include "frame/MainFrame.h"
#include "practice/ShellCommands.h"
#include "view/ChildView.h"

namespace {

// CloseOnDatabaseMismatch shows this as the dialog's message; its text is this plus
// kCountdownLine.
const char kDatabaseMismatch[] =
    "La base de données de KEM est corrompue ou la version est incorrecte.\nLa Version attendue est KEM 13.00 ou "
    "VPLUS 2.0.";
const char kCountdownLine[] = "\n\n10 sec restantes pour la fermeture...";
// Without its mutex nothing would keep a second copy from working on the
// same station and the same files: the start stops there.
const char kNoInstanceGuard[] =
    "Mivora ne peut pas vérifier qu'il n'est pas déjà ouvert sur ce poste.\nVeuillez redémarrer l'ordinateur "
    "puis relancer Mivora.";

}  // namespace

CMivoraApp theApp;

CMivoraApp::CMivoraApp() = default;

CMivoraApp::~CMivoraApp() = default;

BOOL CMivoraApp::InitInstance()
{
    // Made before anything else, so a second start stops before it parses the command line or
    // opens a window.
    m_pInstanceMutex.reset(new CInstanceMutex("MIVORAAPP"));
    if (m_pInstanceMutex->IsHeldElsewhere()) return TRUE;
    // Neither held elsewhere nor created: the start cannot tell whether another copy runs, so it
    // fails.
    if (!m_pInstanceMutex->IsCreated()) {
        AfxMessageBox(kNoInstanceGuard, MB_ICONHAND);
        return FALSE;
    }

    ParseCommandLine(m_cmdInfo);

    // Only a start without a menu value gives way to an open module window. A start with one goes
    // on even while a module is open.
    if (m_cmdInfo.m_strMenuValue.IsEmpty()) {
        if (HWND hwndModule = FindBlockingModuleWindow()) {
            BringModuleWindowForward(hwndModule);
            return TRUE;
        }
    }

    // A refused or unfinished synchronisation ends the start without a frame.
    if (!CheckPortableDatabase()) return TRUE;

    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox("Echec d'initialisation de OLE.");
        return FALSE;
    }

    // The frame gets a raw pointer to the mutex; the application keeps ownership, and ExitInstance
    // releases it.
    CFrameStart start;
    start.lPatientNumber = m_cmdInfo.m_lPatientNumber;
    start.strMenuValue = m_cmdInfo.m_strMenuValue;
    start.pInstanceMutex = m_pInstanceMutex.get();
    // With nothrow, a failed allocation gives null, which is checked next, instead of an exception
    // out of InitInstance.
    m_pFrame.reset(new (std::nothrow) CMainFrame(start));
    CMainFrame* pFrame = m_pFrame.get();
    if (!pFrame) return FALSE;
    // Without its window (not created, or closed while the frame was being
    // built) the frame has no home view: nothing after this could run.
    if (!pFrame->m_hWnd) return FALSE;
    m_pMainWnd = pFrame;

    // The window closed while being shown: no checks run.
    if (!ShowMainFrame(pFrame)) return TRUE;
    if (pFrame->IsDatabaseOk())
        RunStartupSeries(pFrame);
    else
        CloseOnDatabaseMismatch(pFrame);
    return TRUE;
}

// Buttons come before the menu built on the home view. The posted redraw runs only once the
// message loop dispatches it, after the show. CheckPsCard can close the window, hence the handle
// check after it.
bool CMivoraApp::ShowMainFrame(CMainFrame* pFrame)
{
    pFrame->CreateFrameButtons();
    pFrame->CreateMenu(pFrame->GetHomeView());
    pFrame->PostMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    pFrame->CheckPsCard();
    if (!pFrame->m_hWnd) return false;
    pFrame->TakeFocus();
    // Sent, not posted: the caller has handled the notice before the checks start.
    if (m_cmdInfo.m_hCallerWnd) ::SendMessageA(m_cmdInfo.m_hCallerWnd, WM_COMMAND, ID_CMD_FRAME_SHOWN, 0);
    return true;
}

void CMivoraApp::RunStartupSeries(CMainFrame* pFrame)
{
    // A normal start has no menu value. Only such a start runs companion services, the reference
    // update, the memo and the two reminders. The EClaim autostart and the workstation tools run
    // on every start.
    const bool bNormalStart = pFrame->StartMenuValue().IsEmpty();
    const CPracticePlaces places = pFrame->Places();
    if (bNormalStart) StartCompanionServices(places);
    // Skipped when a window titled "EClaim" already exists, so there is no second copy.
    if (pFrame->IsEClaimAutoStart() && !::FindWindowA(nullptr, "EClaim"))
        pFrame->LoadKemModule("eclaim.exe", 1, "TIMG=10", false, 0);
    if (bNormalStart) {
        CheckReferenceUpdate(places);
        pFrame->OpenGlobalMemo();
        CheckBackupReminder(places, pFrame->GetDateNow(2));
        CheckAccountingClosure(pFrame->GetFileIO(), places, pFrame->GetDateNow(2));
    }
    RunWorkstationTools(places, pFrame->GetDateNow(2));
}

void CMivoraApp::CloseOnDatabaseMismatch(CMainFrame* pFrame)
{
    CSaveBase dlg;
    dlg.m_strMessage = kDatabaseMismatch;
    dlg.m_strText = dlg.m_strMessage + kCountdownLine;
    // Blocks until the dialog ends; the day is ended only after that.
    dlg.DoModal();
    pFrame->EndDayOnDatabaseMismatch();
}

int CMivoraApp::ExitInstance()
{
    // The frame goes before OLE is terminated. Mutex ownership is released last, and only if the
    // mutex object was made.
    m_pFrame.reset();
    AfxOleTerm(FALSE);
    if (m_pInstanceMutex) m_pInstanceMutex->ReleaseOwnership();
    return CWinApp::ExitInstance();
}
