// Starting the suite's modules from the install folder of the practice drive.
#include <cstdio>

#include "contracts/KemFrame.h"
#include "framework/ProgramStart.h"

bool CKemFrame::LoadKemModule(const char* pszFile, long lNumber, const char* pszText, bool, int)
{
    CString strDrive = m_strUserDir.IsEmpty() ? CString("C") : m_strUserDir.Left(1);
    CString strPath = strDrive + ":\\mivora\\" + (pszFile ? pszFile : "");

    char szNumber[24];
    std::snprintf(szNumber, sizeof szNumber, "%ld", lNumber);
    CProcessStart start;
    start.strProgram = strPath;
    start.strCommandLine = "\"" + strPath + "\" " + szNumber;
    if (pszText && *pszText) start.strCommandLine += CString(" ") + pszText;
    start.bProgramApart = true;
    start.pszDirectory = m_strUserDir.IsEmpty() ? nullptr : m_strUserDir.GetString();
    // Modules are window programs: they get no standard handles of ours, so
    // none of them keeps a pipe of whoever started us open.
    start.dwStartFlags = STARTF_USESTDHANDLES;
    if (!pszFile || !*pszFile || !StartProcess(start)) {
        AfxMessageBox(ModuleStartFailureText(strPath), MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CKemFrame::RunAgenda(bool, unsigned, const char*, const char*, const char*)
{
    LoadKemModule("AGENDA.EXE", m_lPatientNumber, nullptr, true, 0);
}
