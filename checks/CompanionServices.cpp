#include <windows.h>
#include <shellapi.h>

#include "frame/MainFrame.h"
#include "frame/ModuleStartFailure.h"
#include "frame/ProgramStart.h"
#include "framework/AfxWin.h"

namespace {

const char kWorkstationConfig[] = "c:\\kprofile\\kemconfig.ini";

const char kZozuCaption[] = "KEM - TéléService ZOZu";
const char kInternalAgendaCaption[] = "Synchronisation des RDVs";
const char kOnlineAgendaCaption[] = "Synchronisation de l'agenda KeM en ligne";

bool IsRunning(const char* pszCaption)
{
    return ::FindWindowA(nullptr, pszCaption) != nullptr;
}

char DriveOf(const CString& strDirectory)
{
    return strDirectory.IsEmpty() ? 'C' : strDirectory.GetAt(0);
}

void StartZozuCompanion(char chDrive)
{
    CString strPath;
    strPath.Format("%c:\\mivora\\ZOZu\\KEM-ZOZu.exe", chDrive);
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // No system error box of its own: the shell's message says what failed.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = "Open";
    info.lpFile = strPath;
    info.lpParameters = "";
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    bool bStarted = ::ShellExecuteExA(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
    if (!bStarted) AfxMessageBox("Impossible de démarrer le module KemZOZu ! ", MB_ICONINFORMATION);
}

// Starts one agenda service unless its window is open; the next one is
// tried whatever happens here.
void StartAgendaService(const CString& strPath, const char* pszCaption, const CString& strDirectory)
{
    if (IsRunning(pszCaption)) return;
    HINSTANCE hResult = ShellStartProgram(nullptr, "open", strPath, nullptr, strDirectory, SW_SHOW);
    const int nResult = static_cast<int>(reinterpret_cast<INT_PTR>(hResult));
    if (nResult < 32) AfxMessageBox(ModuleStartFailureText(nResult, strPath), MB_ICONINFORMATION);
}

}  // namespace

// Starts the teleservice companion and the agenda synchronisation services
// that this workstation enables and that are not running yet.
void CMainFrame::StartCompanionServices()
{
    if (::GetPrivateProfileIntA("ZOZu_SERVICE", "Enabled", 0, kWorkstationConfig) == 1 && !IsRunning(kZozuCaption))
        StartZozuCompanion(DriveOf(GetPatientDir()));

    if (::GetPrivateProfileIntA("AGENDA_WEB_SERVICE", "Enabled", 0, kWorkstationConfig) == 0) return;
    const char chDrive = DriveOf(GetUserDir());
    CString strInternal, strOnline;
    strInternal.Format("%c:\\Agenda\\WebService\\C++\\KemWebAgenda_InternalService.exe", chDrive);
    strOnline.Format("%c:\\Agenda\\WebService\\WPF\\KemWebAgenda_ExternalService.exe", chDrive);
    // Without the internal service the practice has no agenda services.
    if (::GetFileAttributesA(strInternal) == INVALID_FILE_ATTRIBUTES) return;
    const CString strDirectory = GetUserDir().Left(3);
    StartAgendaService(strInternal, kInternalAgendaCaption, strDirectory);
    StartAgendaService(strOnline, kOnlineAgendaCaption, strDirectory);
}
