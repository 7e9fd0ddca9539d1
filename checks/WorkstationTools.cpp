/*
 * Starts two workstation configuration tools during the first days after an installation.
 * RunWorkstationTools reads the install date and an opt-out flag from ConfigClient.ini on the
 * install drive, then asks IsWithinToolsWindow whether today still falls in that period. For each
 * tool it checks this computer's "done" key and whether a window with the tool's caption is
 * already open, and only then calls RunTool. RunTool builds a quoted command line and starts the
 * program without waiting for it.
 */
#include "checks/WorkstationTools.h"

#include <windows.h>

#include <cstring>

#include "checks/StartupDates.h"
#include "framework/AfxWin.h"
#include "framework/ProgramStart.h"

namespace {

// RunTool refuses a command line of 260 characters or more, so at most 259 characters fit beside
// the terminator.
const int kCommandLineSize = 260;  // the terminator included

const char kProfileToolCaption[] = "KeM - Configuration du poste client";
const char kHardwareToolCaption[] = "Configuration matériel du parc client KeM";

// Whether this computer's section says the job is done: "Yes" exactly.
bool IsDone(const char* pszComputer, const char* pszKey, const CString& strConfig)
{
    char szValue[260] = {};
    ::GetPrivateProfileStringA(pszComputer, pszKey, "No", szValue, sizeof szValue, strConfig);
    // Only an exact, case-sensitive "Yes" counts as done; a missing key reads as the "No" default
    // and counts as not done.
    return std::strcmp(szValue, "Yes") == 0;
}

}  // namespace

bool RunTool(const char* pszExecutable, const char* pszArgument)
{
    CProcessStart start;
    start.strProgram = pszExecutable;
    start.strCommandLine.Format("\"%s\" \"%s\"", pszExecutable, pszArgument);
    start.dwCreationFlags = NORMAL_PRIORITY_CLASS;
    start.dwStartFlags = STARTF_USESHOWWINDOW;
    start.wShowWindow = SW_SHOWNORMAL;
    // Because of the short-circuit, StartProcess is never called for a line that is too long, and
    // both failures show the same message.
    const bool bStarted = start.strCommandLine.GetLength() < kCommandLineSize && StartProcess(start);
    if (!bStarted) AfxMessageBox(ModuleStartFailureText(pszExecutable), MB_ICONERROR);
    return bStarted;
}

void RunWorkstationTools(const CPracticePlaces& places, const CString& strToday)
{
    char szComputer[16] = {};
    DWORD dwLength = sizeof szComputer;
    // The 16-byte buffer fits a 15-character NetBIOS name and its terminator; if GetComputerNameA
    // fails, no tool is run.
    if (!::GetComputerNameA(szComputer, &dwLength)) return;

    const CString strConfig = places.OnInstallDrive("\\mivora\\datas\\ConfigClient.ini");
    const int nInstallDate = static_cast<int>(::GetPrivateProfileIntA("CONFIG_CLIENT", "InstallDate", 0, strConfig));
    // A missing key reads as 0, so a workstation without a recorded install date, or with a date
    // below 1, stops here.
    if (nInstallDate < 1) return;
    if (::GetPrivateProfileIntA("CONFIG_CLIENT", "DoNotExecute", 0, strConfig) == 1) return;
    if (!IsWithinToolsWindow(nInstallDate, strToday)) return;

    // Nothing here writes the done keys, so each tool is started again at every start until its
    // key reads "Yes"; a tool whose window is already open is not started a second time.
    if (!IsDone(szComputer, "ProfileSaved", strConfig) && !::FindWindowA(nullptr, kProfileToolCaption))
        RunTool(places.OnInstallDrive("\\mivora\\outils\\KemConfigProfile.exe"), "__SaveTo");
    if (!IsDone(szComputer, "ConfigMaterielSaved", strConfig) && !::FindWindowA(nullptr, kHardwareToolCaption))
        RunTool(places.OnInstallDrive("\\mivora\\outils\\KemClientsSystemHardware.exe"), "__SendTo");
}
