/*
 * Decides at start whether the portable disk's database must first be synchronised back to this
 * PC. The marker file on the current drive is read before and after. A non-zero Saved value asks
 * the user, and on Yes the restore tool is started elevated and waited for. The start goes on when
 * the marker was zero, or when after the tool it is no longer 1.
 */
#include "app/PortableDatabase.h"

#include <windows.h>
#include <shellapi.h>

#include "contracts/KemExeption.h"
#include "practice/PracticePlaces.h"
#include "framework/ProgramStart.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"

namespace {

const char kSynchroniseQuestion[] =
    "Vous exécutez KeM à partir de votre pocketKeM.\nLa base de données n'a pas été synchronisée vers votre PC "
    "depuis la dernière sauvegarde.\nVoulez-vous le faire maintenant ?";

int ReadSavedMarker(const CString& strMarker)
{
    // Saved in section PostgreSQL; a missing file or key reads as 0.
    return static_cast<int>(::GetPrivateProfileIntA("PostgreSQL", "Saved", 0, strMarker));
}

// Starts the restore tool elevated; the process handle, or a CFExeption.
HANDLE StartRestoreTool(const CString& strTool)
{
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // No system error box of its own: the shell says what failed.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    // "runas" asks for elevation; a refusal makes ShellExecuteExA fail.
    info.lpVerb = "runas";
    info.lpFile = strTool;
    info.lpParameters = "";
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOW;
    // Heap-allocated: the catch in CheckPortableDatabase shows its text and deletes it.
    if (!::ShellExecuteExA(&info)) throw new CFExeption(ModuleStartFailureText(strTool));
    return info.hProcess;
}

}  // namespace

bool CheckPortableDatabase()
{
    char szDir[MAX_PATH] = {};
    ::GetCurrentDirectoryA(sizeof szDir, szDir);
    // The drive letter of the current directory, e.g. 'D' from "D:\mivora".
    const char chDrive = szDir[0];
    const CString strMarker = KemDiskPath(chDrive);
    if (ReadSavedMarker(strMarker) == 0) return true;

    if (AfxMessageBox(kSynchroniseQuestion, MB_YESNO | MB_ICONQUESTION) == IDNO) return false;

    CString strTool;
    strTool.Format("%c:\\mivora\\RestorePostgresPocketKemData.exe", chDrive);
    CAutoHandle process;
    try {
        process.Attach(StartRestoreTool(strTool));
    } catch (CFExeption* e) {
        AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
        e->Delete();
        return false;
    }
    // Waits only when the shell returned a process handle.
    if (process.IsValid()) ::WaitForSingleObject(process, INFINITE);
    process.Close();
    // E.g. the tool leaves 0 or 2: go on; still 1: stop. Before the tool, by contrast, any
    // non-zero value asks.
    return ReadSavedMarker(strMarker) != 1;
}
