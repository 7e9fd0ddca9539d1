#include <windows.h>

#include "frame/MainFrame.h"
#include "framework/ProgramStart.h"
#include "practice/ShellCommands.h"
#include "view/ChildView.h"

namespace {

const char kRegisterCardMessage[] =
    "Veuillez d'abord enregistrer votre carte PS dans la base pour faire la facturation.";

bool IsAccountingMenu(const CString& strMenu)
{
    return strMenu == "CMPTNORMAL" || strMenu == "CMPTOPDIV";
}

}  // namespace

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Once the view has started an executable, everything goes to the frame
    // library, the exit keys included.
    if (m_pHomeView && m_pHomeView->IsLaunchLocked()) return CKemFrame::OnCommand(wParam, lParam);

    const UINT nId = LOWORD(wParam);
    if (nId >= ID_CMD_F1 && nId <= ID_CMD_F11) {
        if (EndDayOnExitCommand(wParam)) return TRUE;
    } else if (nId == ID_CMD_GLOBAL_MEMO) {
        OpenGlobalMemo();
        return TRUE;
    } else if (nId == ID_CMD_MENU_SWITCH) {
        OnMenuSwitch(lParam);
        return TRUE;
    }

    if (m_pHomeView) {
        if (m_pHomeView->OnCommand(wParam, lParam)) return TRUE;
        // The view has offered a module command's button text to the frame
        // library already: a second offer would start the module, or report
        // that it cannot start, once more for the same key.
        if (nId >= ID_CMD_F1 && nId <= ID_CMD_F12) return FALSE;
    }

    if (nId == ID_CMD_ESCAPE) {
        if (OnEscape()) return TRUE;
    } else if (nId == ID_CMD_MAIN_MENU) {
        if (GetMenuValue() != "MAIN") {
            SwitchMenu("MAIN");
            return TRUE;
        }
    }
    return CKemFrame::OnCommand(wParam, lParam);
}

void CMainFrame::OnMenuSwitch(LPARAM lParam)
{
    if (LOWORD(lParam) == 1) {
        // Reload: back from the accounting menus, fresh colours, codes and
        // practitioner number.
        if (IsAccountingMenu(GetMenuValue())) SetMenuValue("MAIN");
        GetGeneric().GetColorValuesAndFonts(GetUserDir(), GetDisplayVariant(), GetEdition(), true, IsBanner());
        UpdateDatabaseFindings();
        CreateMenu(m_pHomeView.get());
    } else if (IsAccountingMenu(GetMenuValue())) {
        SetMenuValue("MAIN");
        UpdateDatabaseFindings();
        CreateMenu(m_pHomeView.get());
    } else {
        // Lock: the start code is asked again when one is stored.
        m_bCodeEntry = false;
        UpdateDatabaseFindings();
        if (!m_database.strStartCode.IsEmpty()) {
            m_bCodeEntry = true;
            m_nCodeKind = CODE_KIND_START;
        }
        m_nCodeLength = 0;
        SetFocus();
        RefreshHomeView();
        if (m_database.strStartCode.IsEmpty()) CheckPsCard();
    }
}

bool CMainFrame::OnEscape()
{
    const CString strParent = GetParentMenuValue();
    if (!strParent.IsEmpty()) {
        if (strParent == "DOSSIER" && m_strStartMenu == "IMPDOC")
            LoadKemModule("PATIENTFILE.EXE", GetPatientNumber(), "MENU=DOSSIER", true, 0);
        else
            SwitchMenu(strParent);
        return true;
    }
    if (m_bCodeEntry) {
        // The start code cannot be escaped; only its typed characters go.
        m_nCodeLength = 0;
        if (m_nCodeKind != CODE_KIND_START) m_bCodeEntry = false;
        RefreshHomeView();
        SetFocus();
        return true;
    }
    return false;
}

void CMainFrame::SwitchMenu(const char* pszMenu)
{
    SetMenuValue(pszMenu);
    CreateMenu(m_pHomeView.get());
}

void CMainFrame::OpenGlobalMemo()
{
    CString strMemo;
    strMemo.Format("%s\\memo.rtf", GetUserDir().GetString());
    if (::GetFileAttributesA(strMemo) == INVALID_FILE_ATTRIBUTES) return;

    const CString strTool = Places().OnInstallDrive("\\mivora\\GlobalMemo.exe");
    if (!::FindWindowA("GlobalMemo", nullptr))
        ShellStartProgram(m_hWnd, "OPEN", strTool, strMemo, GetUserDir(), SW_SHOW);
}

void CMainFrame::CheckPsCard()
{
    if (HasPsNumber()) return;
    AfxMessageBox(kRegisterCardMessage, MB_ICONINFORMATION);
    LoadKemModule("cpsreader.exe", 1, "MENU=CPSREADER", true, 0);
}

LRESULT CMainFrame::RefreshHomeView()
{
    return SendMessage(WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
}
