#include "view/TaskCompanion.h"

#include <windows.h>

#include "frame/MainFrame.h"
#include "frame/ModuleStartFailure.h"
#include "frame/ProgramStart.h"
#include "framework/AfxWin.h"
#include "view/ChildView.h"

const char kTaskCompanionCaption[] = "KeM Actions - les tâches du cabinet dentaire";
const char kTaskCompanionHandOff[] = "c:\\kprofile\\kemrech.ini";

void WriteTaskCompanionUser(const char* pszHandOffPath, char chUserCode)
{
    CString strUser;
    strUser.Format("%c", chUserCode);
    ::WritePrivateProfileStringA("RECHERCHE", "KeMActions_User", strUser, pszHandOffPath);
}

CString TaskCompanionProgram(char chDrive)
{
    CString strProgram;
    strProgram.Format("%c:\\mivora\\Net6.0\\KemTask.exe", chDrive);
    return strProgram;
}

CString TaskCompanionDirectory(char chDrive)
{
    CString strDirectory;
    strDirectory.Format("%c:\\kem\\user1", chDrive);
    return strDirectory;
}

void CChildView::LaunchTaskCompanion()
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame) return;

    // One companion per workstation: an open one is only brought forward.
    if (HWND hwndCompanion = ::FindWindowA(nullptr, kTaskCompanionCaption)) {
        ::BringWindowToTop(hwndCompanion);
        ::ShowWindow(hwndCompanion, SW_SHOWDEFAULT);
        return;
    }

    const char chUserCode = pFrame->GetUserCode();
    WriteTaskCompanionUser(kTaskCompanionHandOff, chUserCode);

    const char chDrive = pFrame->InstallDrive();
    CString strProgram = TaskCompanionProgram(chDrive);
    CString strParameters;
    strParameters.Format("%c", chUserCode);
    HINSTANCE hResult =
        ShellStartProgram(nullptr, "open", strProgram, strParameters, TaskCompanionDirectory(chDrive), SW_SHOWNORMAL);
    if (!IsShellStartSuccess(hResult)) AfxMessageBox(ModuleStartFailureText(strProgram), MB_ICONHAND);
}
