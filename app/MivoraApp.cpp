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

    CMainFrame* pFrame = new (std::nothrow) CMainFrame;
    if (!pFrame) return FALSE;
    if (!pFrame->m_hWnd) {
        // Without its window the frame has no home view: nothing after this
        // could run.
        delete pFrame;
        return FALSE;
    }
    m_pMainWnd = pFrame;

    ShowMainFrame(pFrame);
    if (pFrame->m_bDatabaseOk)
        RunStartupSeries(pFrame);
    else
        CloseOnDatabaseMismatch(pFrame);
    return TRUE;
}

void CMivoraApp::ShowMainFrame(CMainFrame* pFrame)
{
    pFrame->CreateFrameButtons();
    pFrame->CreateMenu(pFrame->m_pHomeView);
    pFrame->PostMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    if (std::memcmp(pFrame->m_szPsNumber, "         ", 9) == 0) pFrame->CheckPsCard();
    if (pFrame->m_bCodeEntry)
        pFrame->SetFocus();
    else
        pFrame->m_pHomeView->SetFocus();
    if (g_cmdInfo.m_hCallerWnd) ::SendMessageA(g_cmdInfo.m_hCallerWnd, WM_COMMAND, ID_CMD_FRAME_SHOWN, 0);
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
    // Handled like F8: the exit clean-up runs and the window goes.
    pFrame->PostMessage(WM_COMMAND, ID_CMD_F8, 0);
}

int CMivoraApp::ExitInstance()
{
    AfxOleTerm(FALSE);
    ReleaseInstanceMutex();
    return CWinApp::ExitInstance();
}
