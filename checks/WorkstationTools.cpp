#include "checks/WorkstationTools.h"

#include <windows.h>

#include <cstring>

#include "checks/StartupDates.h"
#include "frame/MainFrame.h"
#include "frame/ModuleStartFailure.h"
#include "framework/AfxWin.h"

namespace {

const int kCommandLineSize = 260;  // the terminator included

const char kProfileToolCaption[] = "KeM - Configuration du poste client";
const char kHardwareToolCaption[] = "Configuration matériel du parc client KeM";

// Whether this computer's section says the job is done: "Yes" exactly.
bool IsDone(const char* pszComputer, const char* pszKey, const CString& strConfig)
{
    char szValue[260] = {};
    ::GetPrivateProfileStringA(pszComputer, pszKey, "No", szValue, sizeof szValue, strConfig);
    return std::strcmp(szValue, "Yes") == 0;
}

}  // namespace

bool RunTool(const char* pszExecutable, const char* pszArgument)
{
    CString strCommand;
    if (pszArgument)
        strCommand.Format("\"%s\" \"%s\"", pszExecutable, pszArgument);
    else
        strCommand = pszExecutable;
    char szCommand[kCommandLineSize] = {};
    bool bStarted = false;
    if (strCommand.GetLength() < kCommandLineSize) {
        std::memcpy(szCommand, strCommand.GetString(), static_cast<size_t>(strCommand.GetLength()));
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION pi = {};
        bStarted = ::CreateProcessA(nullptr, szCommand, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                                    nullptr, &si, &pi) != FALSE;
        if (bStarted) {
            ::CloseHandle(pi.hThread);
            ::CloseHandle(pi.hProcess);
        }
    }
    if (!bStarted) AfxMessageBox(ModuleStartFailureText(pszExecutable), MB_ICONERROR);
    return bStarted;
}

// During the first days of an installation, starts the profile and hardware
// inventory tools until each has done its job once for this computer.
bool CMainFrame::RunWorkstationTools()
{
    char szComputer[16] = {};
    DWORD dwLength = sizeof szComputer;
    if (!::GetComputerNameA(szComputer, &dwLength)) return true;

    CString strConfig;
    strConfig.Format("%c:\\mivora\\datas\\ConfigClient.ini", InstallDrive());
    const int nInstallDate = static_cast<int>(::GetPrivateProfileIntA("CONFIG_CLIENT", "InstallDate", 0, strConfig));
    if (nInstallDate < 1) return true;
    if (::GetPrivateProfileIntA("CONFIG_CLIENT", "DoNotExecute", 0, strConfig) == 1) return true;
    if (!IsWithinToolsWindow(nInstallDate, GetDateNow(2))) return true;

    const char chDrive = InstallDrive();
    if (!IsDone(szComputer, "ProfileSaved", strConfig) && !::FindWindowA(nullptr, kProfileToolCaption)) {
        CString strTool;
        strTool.Format("%c:\\mivora\\outils\\KemConfigProfile.exe", chDrive);
        RunTool(strTool, "__SaveTo");
    }
    if (!IsDone(szComputer, "ConfigMaterielSaved", strConfig) && !::FindWindowA(nullptr, kHardwareToolCaption)) {
        CString strTool;
        strTool.Format("%c:\\mivora\\outils\\KemClientsSystemHardware.exe", chDrive);
        RunTool(strTool, "__SendTo");
    }
    return true;
}
