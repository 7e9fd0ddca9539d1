/*
 * Starts the task companion from the child view, or only raises it when a window with its exact
 * caption exists. Before starting, the user code is written to the fixed hand-off file on drive C
 * and also passed as the only command-line argument. The program runs from the user1 directory on
 * the install drive.
 */
#include "view/TaskCompanion.h"

#include <windows.h>

#include "framework/AfxWin.h"
#include "framework/ProgramStart.h"
#include "practice/PracticePlaces.h"
#include "view/ChildView.h"

const char kTaskCompanionCaption[] = "KeM Actions - les tâches du cabinet dentaire";
const char kTaskCompanionHandOff[] = "c:\\kprofile\\kemrech.ini";

void WriteTaskCompanionUser(const char* pszHandOffPath, char chUserCode)
{
    CString strUser;
    strUser.Format("%c", chUserCode);
    ::WritePrivateProfileStringA("RECHERCHE", "KeMActions_User", strUser, pszHandOffPath);
}

CString TaskCompanionProgram(const CPracticePlaces& places)
{
    return places.OnInstallDrive("\\mivora\\Net6.0\\KemTask.exe");
}

CString TaskCompanionDirectory(const CPracticePlaces& places)
{
    return places.OnInstallDrive("\\kem\\user1");
}

void CChildView::LaunchTaskCompanion()
{
    const CKemFrame& frame = m_host.KemFrame();

    // One companion per workstation: an open one is only brought forward.
    if (HWND hwndCompanion = ::FindWindowA(nullptr, kTaskCompanionCaption)) {
        ::BringWindowToTop(hwndCompanion);
        ::ShowWindow(hwndCompanion, SW_SHOWDEFAULT);
        return;
    }

    const char chUserCode = frame.GetUserCode();
    WriteTaskCompanionUser(kTaskCompanionHandOff, chUserCode);

    const CPracticePlaces places = PlacesOf(frame);
    CString strProgram = TaskCompanionProgram(places);
    CString strParameters;
    strParameters.Format("%c", chUserCode);
    HINSTANCE hResult =
        ShellStartProgram(nullptr, "open", strProgram, strParameters, TaskCompanionDirectory(places), SW_SHOWNORMAL);
    // Only the start result is checked; a failed hand-off write goes unreported.
    if (!IsShellStartSuccess(hResult)) AfxMessageBox(ModuleStartFailureText(strProgram), MB_ICONHAND);
}
