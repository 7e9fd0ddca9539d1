/*
 * Compares the last-write date of the reference table on the install drive, as DD-MM-YYYY text,
 * with the date remembered under [MAJ_SV14011] in the workstation config, and offers to start the
 * installer when they differ. The check stops early and returns false when the updates file
 * disables it, when the table cannot be opened, or when its date cannot be read. A matching date,
 * a declined offer or a started installer return true. Only a failed installer start shows a box
 * and returns false.
 */
#include "checks/ReferenceUpdate.h"

#include <windows.h>

#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"
#include "framework/ProgramStart.h"

namespace {

const char kUpdateQuestion[] =
    "Une nouvelle version de la fourniture Sesam Vitale est disponible.\nVoulez-vous mettre à jour maintenant ? ";

// The file's last-write date in UTC as DD-MM-YYYY; false when its times
// cannot be read.
bool LastWriteDateText(HANDLE hFile, CString* pText)
{
    FILETIME ftCreation, ftAccess, ftWrite;
    if (!::GetFileTime(hFile, &ftCreation, &ftAccess, &ftWrite)) return false;
    SYSTEMTIME st = {};
    ::FileTimeToSystemTime(&ftWrite, &st);
    // Day first with zero padding, for example 05-03-2024, which is the form the workstation
    // config is compared against.
    pText->Format("%02d-%02d-%04d", st.wDay, st.wMonth, st.wYear);
    return true;
}

}  // namespace

bool CheckReferenceUpdate(const CPracticePlaces& places)
{
    if (::GetPrivateProfileIntA("CCAM_BDD", "Desactivate", 0, kWorkstationUpdatesPath) == 1) return false;

    const CString strTable = places.OnInstallDrive("\\mivora\\Tablereal\\srt\\table_v2.srt");
    CAutoHandle table(::CreateFileA(strTable, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // No table, no card software to update: nothing to say.
    if (!table.IsValid()) return false;
    CString strTableDate;
    if (!LastWriteDateText(table, &strTableDate)) {
        CString strMessage;
        strMessage.Format("Erreur d'extraction de la date  => %s", strTable.GetString());
        AfxMessageBox(strMessage, MB_ICONERROR);
        return false;
    }
    table.Close();

    char szInstalled[260] = {};
    ::GetPrivateProfileStringA("MAJ_SV14011", "Date", " ", szInstalled, sizeof szInstalled, kWorkstationConfigPath);
    if (strTableDate == szInstalled) return true;
    // Declining is still a completed check; the offer comes back at each start until the
    // remembered date matches.
    if (AfxMessageBox(kUpdateQuestion, MB_YESNO | MB_ICONQUESTION) == IDNO) return true;

    const CString strInstaller = places.OnInstallDrive("\\mivora\\SvUpdate_auto.exe");
    HINSTANCE hResult = ShellStartProgram(nullptr, "open", strInstaller, nullptr, places.DriveFolder(), SW_SHOW);
    if (IsShellStartSuccess(hResult)) return true;
    AfxMessageBox(ModuleStartFailureText(ShellStartNumber(hResult), strInstaller), MB_ICONINFORMATION);
    return false;
}
