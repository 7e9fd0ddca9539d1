#include <cstring>

#include "app/AppGlobals.h"
#include "contracts/KemExeption.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"
#include "frame/MainFrame.h"
#include "stations/DatabaseVersion.h"

namespace {
const char kExpectedVersion[] = "KEM V15.00";
const int kVersionLength = 10;
const int kPsNumberOffset = 154;
const int kPsNumberLength = 9;
}  // namespace

bool IsExpectedDatabaseVersion(const tagStructSuperAdmin& record)
{
    return std::memcmp(record.szVersion, kExpectedVersion, kVersionLength) == 0;
}

void CopyPsNumber(const unsigned char* pParCpamRecord, char* pszPsNumber)
{
    int i = 0;
    for (; i < kPsNumberLength && pParCpamRecord[kPsNumberOffset + i] != 0; ++i)
        pszPsNumber[i] = static_cast<char>(pParCpamRecord[kPsNumberOffset + i]);
    for (; i < kPsNumberLength; ++i) pszPsNumber[i] = '\0';
}

CString ReadCode(CKemFileIO& fileIO, HANDLE hParam, int nRecord)
{
    char szText[CKemFileIO::PARAM_RECORD_SIZE] = {};
    fileIO.GetParam(hParam, nRecord, szText);
    szText[sizeof szText - 1] = '\0';
    CString strCode(szText);
    strCode.TrimLeft();
    return strCode;
}

void CMainFrame::CheckDatabaseVersion()
{
    CKemFileIO& fileIO = GetFileIO();
    CAutoHandle file;
    bool bVersionCompared = false;
    try {
        file.Attach(fileIO.OpenAnyFile(GetUserDir() + "\\param", true, true));
        tagStructSuperAdmin superAdmin;
        std::memset(&superAdmin, ' ', sizeof superAdmin);
        fileIO.GetSuperAdmin(file, 0, &superAdmin);
        if (!IsExpectedDatabaseVersion(superAdmin)) m_bDatabaseOk = false;
        bVersionCompared = true;

        m_strStartCode = ReadCode(fileIO, file, 22);
        m_strAccountsCode = ReadCode(fileIO, file, 23);
        m_strStatsCode = ReadCode(fileIO, file, 24);
        file.Close();

        file.Attach(fileIO.OpenAnyFile(GetUserDir() + "\\parcpam", true, true));
        unsigned char record[CKemFileIO::PARCPAM_RECORD_SIZE] = {};
        fileIO.GetParCpam(file, 2, record);
        CopyPsNumber(record, m_szPsNumber);
        file.Close();
    } catch (CFExeption* e) {
        // A database whose version could not even be read is no database
        // of the expected version.
        if (!bVersionCompared) m_bDatabaseOk = false;
        MessageBox(e->GetErrorText(), "Erreur", MB_ICONINFORMATION);
        e->Delete();
        file.Close();
    }
    if (!m_strStartCode.IsEmpty() && g_cmdInfo.m_strMenuValue.IsEmpty()) StartCodeEntry(CODE_KIND_START);
}
