/*
 * Handles the home view's function-key commands in a fixed order: the corner redraw, code entry,
 * the letters command, the exit command, the batch tools, and finally any button text the frame
 * library carries out. The helpers match command texts case-sensitively. Once a command that
 * starts an executable sets the lock, the view refuses every later command.
 */
#include "HomeCommands.h"

#include "view/ChildView.h"

#include <cstring>

#include "contracts/KemButtons.h"
#include "practice/ShellCommands.h"

namespace {

// The tools are searched in this order, and the first name found in the command text wins.
const CBatchTool kBatchTools[] = {
    { "BATCHFORMAT.EXE", "BatchFormat", "BatchFormat.exe" },
    { "FILEFORMAT.EXE", "FileFormat", "FileFormat.exe" },
    { "ACKVIEWER.EXE", "AckViewer", "AckViewer.exe" },
    { "DRECANCEL.EXE", "DreCancel", "DreCancel.exe" },
};

bool Contains(const char* pszText, const char* pszPart) { return std::strstr(pszText, pszPart) != nullptr; }

bool Equals(const char* pszText, const char* pszOther) { return std::strcmp(pszText, pszOther) == 0; }

bool IsExecutableCommand(const char* pszCommandText) { return Contains(pszCommandText, ".EXE"); }

// These leave the shell in charge while they run.
bool IsLaunchExempt(const char* pszCommandText)
{
    return Equals(pszCommandText, "APPTREMIND.EXE") || Equals(pszCommandText, "CORRESPONDENTS.EXE") ||
           Contains(pszCommandText, "RUN_ONLY");
}

}  // namespace

const CBatchTool* FindBatchTool(const char* pszCommandText)
{
    for (const CBatchTool& tool : kBatchTools) {
        if (Contains(pszCommandText, tool.pszSearch)) return &tool;
    }
    return nullptr;
}

bool IsLaunchLocking(const char* pszCommandText)
{
    return IsExecutableCommand(pszCommandText) && !IsLaunchExempt(pszCommandText);
}

int ProtectedCodeKind(UINT nId, const char* pszMenuValue, const char* pszAccountsCode, const char* pszStatsCode)
{
    if (!Equals(pszMenuValue, "MAIN")) return 0;
    // An empty stored code leaves F3 or F5 unprotected, so the command goes on as usual.
    if (nId == ID_CMD_F3 && *pszAccountsCode) return CODE_KIND_ACCOUNTS;
    if (nId == ID_CMD_F5 && *pszStatsCode) return CODE_KIND_STATS;
    return 0;
}

BOOL CChildView::OnCommand(WPARAM wParam, LPARAM)
{
    // Once locked, every command returns FALSE, the corner redraw included.
    if (m_bLaunchLock) return FALSE;
    CKemFrame* pFrame = &m_host.KemFrame();

    UINT nId = LOWORD(wParam);
    if (nId < ID_CMD_F1 || nId > ID_CMD_F12) {
        if (nId != ID_CMD_REDRAW_CORNER) return FALSE;
        CClientDC dc(m_hWnd);
        DrawCornerPicture(dc, true);
        return TRUE;
    }

    if (m_host.IsCodeEntry()) {
        ::SetFocus(pFrame->m_hWnd);
        return TRUE;
    }

    int nCodeKind = ProtectedCodeKind(nId, pFrame->GetMenuValue(), m_host.AccountsCode(), m_host.StatsCode());
    if (nCodeKind != 0) {
        m_host.StartCodeEntry(nCodeKind);
        // The corner switches to the key picture.
        ::PostMessageA(pFrame->m_hWnd, WM_COMMAND, ID_CMD_REDRAW_CORNER, 0);
        ::SetFocus(pFrame->m_hWnd);
        return TRUE;
    }

    if (nId == ID_CMD_F6 && Equals(pFrame->GetMenuValue(), "IMPDOC")) {
        if (!pFrame->IsBanner()) OpenLettersAndMailing();
        return TRUE;
    }

    // The frame and this view are gone after the exit: touch nothing more.
    if (m_host.EndDayOnExitCommand(wParam)) return TRUE;

    CButtonST* pButton = pFrame->GetFrameButton(nId);
    if (!pButton) return FALSE;
    CString strCommand = pButton->GetURL();

    if (const CBatchTool* pTool = FindBatchTool(strCommand)) {
        // The context file is written first, whether the tool is then woken or started.
        WritePatientContext();
        HWND hwndTool = ::FindWindowA(nullptr, pTool->pszCaption);
        // An open tool is found by its exact caption and woken with the frame's window handle,
        // instead of being started a second time.
        if (hwndTool) {
            ::SendMessageA(hwndTool, WM_COMMAND, ID_CMD_TOOL_WAKE, reinterpret_cast<LPARAM>(pFrame->m_hWnd));
            return TRUE;
        }
        pFrame->LoadKemModule(pTool->pszModule, pFrame->GetPatientNumber(), nullptr, true, 0);
        return TRUE;
    }

    // A button text that the frame library does not carry out leaves the command unhandled and the
    // lock unchanged.
    if (!pFrame->IsSetURL(nId, this)) return FALSE;
    // Judged on the text read before it was carried out: a menu text
    // rebuilds the buttons.
    m_bLaunchLock = IsLaunchLocking(strCommand);
    return TRUE;
}
