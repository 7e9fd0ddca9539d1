// The database version check: the practice database must be of the version
// this program expects. The same reading gives the access codes and the
// practitioner's card number.
#pragma once
#include <windows.h>

#include "contracts/KemFile.h"
#include "framework/AfxString.h"
#include "practice/PracticePlaces.h"

// What the check has found so far. A reading that fails keeps what earlier
// checks found; the database, once found wrong, stays wrong.
struct CDatabaseFindings {
    bool bDatabaseOk = true;
    CString strStartCode;
    CString strAccountsCode;
    CString strStatsCode;
    char szPsNumber[10] = "         ";  // nine blanks: no card registered

    bool HasPsNumber() const;
};

// Reads the version, the three codes (records 22 to 24 of param) and the
// practitioner number (parcpam record 2) from the user directory, updating
// what was found before. A data-file failure is shown in a box captioned
// "Erreur" owned by hwndOwner; one before the version was compared makes
// the database wrong.
CDatabaseFindings CheckDatabaseVersion(CKemFileIO& fileIO, const CPracticePlaces& places, HWND hwndOwner,
                                       CDatabaseFindings findings);

// Bytes 4 to 13 of the super-administrator record hold "KEM V15.00".
bool IsExpectedDatabaseVersion(const tagStructSuperAdmin& record);
// Copies the practitioner number, bytes 154 to 162 of fund-parameter record
// 2, into the 9 bytes of pszPsNumber; a NUL ends the copy and the rest of the
// 9 bytes becomes NUL.
void CopyPsNumber(const unsigned char* pParCpamRecord, char* pszPsNumber);
// The text of parameter record n, leading white space removed.
CString ReadCode(CKemFileIO& fileIO, HANDLE hParam, int nRecord);
