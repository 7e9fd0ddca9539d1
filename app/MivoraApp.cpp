#include "app/MivoraApp.h"

#include <cstring>
#include <new>

#include "app/AppGlobals.h"
#include "app/ModuleWindows.h"
#include "app/PortableDatabase.h"
#include "checks/SaveBase.h"
#include "frame/MainFrame.h"
#include "view/ChildView.h"

namespace {

const char kDatabaseMismatch[] =
    "La base de données de KEM est corrompue ou la version est incorrecte.\nLa Version attendue est KEM 13.00 ou "
    "VPLUS 2.0.";
const char kCountdownLine[] = "\n\n10 sec restantes pour la fermeture...";

}  // namespace

CMivoraApp theApp;

CMivoraApp::CMivoraApp() = default;

CMivoraApp::~CMivoraApp() = default;

BOOL CMivoraApp::InitInstance()
{
    g_hInstanceMutex = ::CreateMutexA(nullptr, TRUE, "MIVORAAPP");
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return TRUE;

    ParseCommandLine(g_cmdInfo);

    if (g_cmdInfo.m_strMenuValue.IsEmpty()) {
        if (HWND hwndModule = FindBlockingModuleWindow()) {
            BringModuleWindowForward(hwndModule);
            return TRUE;
        }
    }

    if (!CheckPortableDatabase()) return TRUE;

    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox("Echec d'initialisation de OLE.");
        return FALSE;
    }

    m_pFrame.reset(new (std::nothrow) CMainFrame);
    CMainFrame* pFrame = m_pFrame.get();
    if (!pFrame) return FALSE;
    // Without its window (not created, or closed while the frame was being
    // built) the frame has no home view: nothing after this could run.
    if (!pFrame->m_hWnd) return FALSE;
    m_pMainWnd = pFrame;

    if (!ShowMainFrame(pFrame)) return TRUE;
    if (pFrame->m_bDatabaseOk)
        RunStartupSeries(pFrame);
    else
        CloseOnDatabaseMismatch(pFrame);
    return TRUE;
}

bool CMivoraApp::ShowMainFrame(CMainFrame* pFrame)
{
    pFrame->CreateFrameButtons();
    pFrame->CreateMenu(pFrame->m_pHomeView);
    pFrame->PostMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    if (std::memcmp(pFrame->m_szPsNumber, "         ", 9) == 0) pFrame->CheckPsCard();
    if (!pFrame->m_hWnd) return false;
    if (pFrame->m_bCodeEntry)
        pFrame->SetFocus();
    else
        pFrame->m_pHomeView->SetFocus();
    if (g_cmdInfo.m_hCallerWnd) ::SendMessageA(g_cmdInfo.m_hCallerWnd, WM_COMMAND, ID_CMD_FRAME_SHOWN, 0);
    return true;
}

void CMivoraApp::RunStartupSeries(CMainFrame* pFrame)
{
    const bool bNormalStart = g_cmdInfo.m_strMenuValue.IsEmpty();
    if (bNormalStart) pFrame->StartCompanionServices();
    if (pFrame->m_bEClaimAutoStart && !::FindWindowA(nullptr, "EClaim"))
        pFrame->LoadKemModule("eclaim.exe", 1, "TIMG=10", false, 0);
    if (bNormalStart) {
        pFrame->CheckReferenceUpdate();
        pFrame->OpenGlobalMemo();
        pFrame->CheckBackupReminder();
        pFrame->CheckAccountingClosure();
    }
    pFrame->RunWorkstationTools();
}

void CMivoraApp::CloseOnDatabaseMismatch(CMainFrame* pFrame)
{
    CSaveBase dlg;
    dlg.m_strMessage = kDatabaseMismatch;
    dlg.m_strText = dlg.m_strMessage + kCountdownLine;
    dlg.DoModal();
    pFrame->m_bCodeEntry = false;
    // Handled like F8: the exit clean-up runs and the window goes (unless it
    // was closed while the countdown ran).
    if (pFrame->m_hWnd) pFrame->PostMessage(WM_COMMAND, ID_CMD_F8, 0);
}

int CMivoraApp::ExitInstance()
{
    m_pFrame.reset();
    AfxOleTerm(FALSE);
    ReleaseInstanceMutex();
    return CWinApp::ExitInstance();
}
