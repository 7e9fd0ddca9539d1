#include "checks/CompanionServices.h"

#include <windows.h>
#include <shellapi.h>

#include "framework/AfxWin.h"
#include "framework/ProgramStart.h"

namespace {

const char kZozuCaption[] = "KEM - TéléService ZOZu";
const char kInternalAgendaCaption[] = "Synchronisation des RDVs";
const char kOnlineAgendaCaption[] = "Synchronisation de l'agenda KeM en ligne";

bool IsRunning(const char* pszCaption)
{
    return ::FindWindowA(nullptr, pszCaption) != nullptr;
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
    bool bStarted = ::ShellExecuteExA(&info) && IsShellStartSuccess(info.hInstApp);
    if (!bStarted) AfxMessageBox("Impossible de démarrer le module KemZOZu ! ", MB_ICONINFORMATION);
}

// Starts one agenda service unless its window is open; the next one is
// tried whatever happens here.
void StartAgendaService(const CString& strPath, const char* pszCaption, const CString& strDirectory)
{
    if (IsRunning(pszCaption)) return;
    HINSTANCE hResult = ShellStartProgram(nullptr, "open", strPath, nullptr, strDirectory, SW_SHOW);
    if (!IsShellStartSuccess(hResult))
        AfxMessageBox(ModuleStartFailureText(ShellStartNumber(hResult), strPath), MB_ICONINFORMATION);
}

}  // namespace

// Starts the teleservice companion and the agenda synchronisation services
// that this workstation enables and that are not running yet.
void StartCompanionServices(const CPracticePlaces& places)
{
    // The teleservice companion lies on the patient directory's drive.
    if (::GetPrivateProfileIntA("ZOZu_SERVICE", "Enabled", 0, kWorkstationConfigPath) == 1 &&
        !IsRunning(kZozuCaption))
        StartZozuCompanion(DriveLetterOf(places.strPatientDir));

    if (::GetPrivateProfileIntA("AGENDA_WEB_SERVICE", "Enabled", 0, kWorkstationConfigPath) == 0) return;
    const CString strInternal = places.OnInstallDrive("\\Agenda\\WebService\\C++\\KemWebAgenda_InternalService.exe");
    const CString strOnline = places.OnInstallDrive("\\Agenda\\WebService\\WPF\\KemWebAgenda_ExternalService.exe");
    // Without the internal service the practice has no agenda services.
    if (::GetFileAttributesA(strInternal) == INVALID_FILE_ATTRIBUTES) return;
    const CString strDirectory = places.DriveFolder();
    StartAgendaService(strInternal, kInternalAgendaCaption, strDirectory);
    StartAgendaService(strOnline, kOnlineAgendaCaption, strDirectory);
}
