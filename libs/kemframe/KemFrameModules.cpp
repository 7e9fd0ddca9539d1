// Starting the suite's modules from the install folder of the practice drive.
#include <cstdio>
#include <vector>

#include "contracts/KemFrame.h"
#include "framework/AfxHandle.h"

bool CKemFrame::LoadKemModule(const char* pszFile, long lNumber, const char* pszText, bool, int)
{
    CString strDrive = m_strUserDir.IsEmpty() ? CString("C") : m_strUserDir.Left(1);
    CString strPath = strDrive + ":\\mivora\\" + (pszFile ? pszFile : "");

    char szNumber[24];
    std::snprintf(szNumber, sizeof szNumber, "%ld", lNumber);
    CString strCommandLine = "\"" + strPath + "\" " + szNumber;
    if (pszText && *pszText) strCommandLine += CString(" ") + pszText;
    // CreateProcess may write into the command line.
    std::vector<char> commandLine(strCommandLine.GetString(), strCommandLine.GetString() + strCommandLine.GetLength() + 1);

    // Modules are window programs: they get no standard handles of ours, so
    // none of them keeps a pipe of whoever started us open.
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION pi = {};
    // A current directory keeps room for its closing backslash within
    // MAX_PATH; Wine aborts the starting process on a longer one, so a path
    // too long is a failed start, tried no further.
    const bool bPathsFit = strPath.GetLength() < MAX_PATH && m_strUserDir.GetLength() <= MAX_PATH - 2;
    BOOL bStarted = pszFile && *pszFile && bPathsFit &&
                    ::CreateProcessA(strPath, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     m_strUserDir.IsEmpty() ? nullptr : m_strUserDir.GetString(), &si, &pi);
    if (!bStarted) {
        AfxMessageBox("Impossible de démarrer le module - " + strPath, MB_ICONINFORMATION);
        return false;
    }
    CAutoHandle process(pi.hProcess);
    CAutoHandle thread(pi.hThread);
    return true;
}

void CKemFrame::RunAgenda(bool, unsigned, const char*, const char*, const char*)
{
    LoadKemModule("AGENDA.EXE", m_lPatientNumber, nullptr, true, 0);
}
