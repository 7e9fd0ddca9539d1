/*
 * Reads the practice database's param and parcpam files through CKemFileIO. It checks the version
 * text of the super-administrator record, takes three text codes from param records 22 to 24, and
 * takes the practitioner number from parcpam record 2. CheckDatabaseVersion takes the findings by
 * value, updates them and returns them, so each caller decides whether to keep them. The helpers
 * do the byte-level work.
 */
#include <cstring>

#include "stations/DatabaseVersion.h"

#include "contracts/KemExeption.h"
#include "framework/AfxHandle.h"

namespace {
const char kExpectedVersion[] = "KEM V15.00";
// Length of kExpectedVersion without its terminator; the comparison stops there, so bytes after it
// in szVersion do not matter.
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
    // Stops at the first zero byte or after nine bytes: a record holding "12345" then a NUL gives
    // five digits and four NULs, and szPsNumber[9] is never written.
    for (; i < kPsNumberLength && pParCpamRecord[kPsNumberOffset + i] != 0; ++i)
        pszPsNumber[i] = static_cast<char>(pParCpamRecord[kPsNumberOffset + i]);
    for (; i < kPsNumberLength; ++i) pszPsNumber[i] = '\0';
}

CString ReadCode(CKemFileIO& fileIO, HANDLE hParam, int nRecord)
{
    char szText[CKemFileIO::PARAM_RECORD_SIZE] = {};
    fileIO.GetParam(hParam, nRecord, szText);
    // Forces a terminator in case the record fills the whole buffer, so the CString never reads
    // past it.
    szText[sizeof szText - 1] = '\0';
    CString strCode(szText);
    strCode.TrimLeft();
    return strCode;
}

bool CDatabaseFindings::HasPsNumber() const
{
    // True once any of the nine bytes differs from the blank default.
    return std::memcmp(szPsNumber, "         ", 9) != 0;
}

CDatabaseFindings CheckDatabaseVersion(CKemFileIO& fileIO, const CPracticePlaces& places, HWND hwndOwner,
                                       CDatabaseFindings findings)
{
    CAutoHandle file;
    bool bVersionCompared = false;
    try {
        file.Attach(fileIO.OpenAnyFile(places.strUserDir + "\\param", true, true));
        tagStructSuperAdmin superAdmin;
        // Filled with blanks first so the record holds defined bytes wherever GetSuperAdmin leaves
        // it unwritten.
        std::memset(&superAdmin, ' ', sizeof superAdmin);
        fileIO.GetSuperAdmin(file, 0, &superAdmin);
        if (!IsExpectedDatabaseVersion(superAdmin)) findings.bDatabaseOk = false;
        // Set only after the comparison, so a failure from here on, while reading the codes or the
        // number, leaves bDatabaseOk as the version decided.
        bVersionCompared = true;
        findings.strStartCode = ReadCode(fileIO, file, 22);
        findings.strAccountsCode = ReadCode(fileIO, file, 23);
        findings.strStatsCode = ReadCode(fileIO, file, 24);
        // Closed before the same holder is reused for parcpam.
        file.Close();
        file.Attach(fileIO.OpenAnyFile(places.strUserDir + "\\parcpam", true, true));
        unsigned char record[CKemFileIO::PARCPAM_RECORD_SIZE] = {};
        fileIO.GetParCpam(file, 2, record);
        CopyPsNumber(record, findings.szPsNumber);
        file.Close();
    } catch (CFExeption* e) {
        // A database whose version could not even be read is no database
        // of the expected version.
        if (!bVersionCompared) findings.bDatabaseOk = false;
        ::MessageBoxA(hwndOwner, e->GetErrorText(), "Erreur", MB_ICONINFORMATION);
        e->Delete();
        // Closes whichever file was open when the exception was thrown.
        file.Close();
    }
    return findings;
}
