// The database version check's record decisions.
#pragma once
#include "contracts/KemFile.h"
#include "framework/AfxString.h"

// Bytes 4 to 13 of the super-administrator record hold "KEM V15.00".
bool IsExpectedDatabaseVersion(const tagStructSuperAdmin& record);
// Copies the practitioner number, bytes 154 to 162 of fund-parameter record
// 2, into the 9 bytes of pszPsNumber; a NUL ends the copy and the rest of the
// 9 bytes becomes NUL.
void CopyPsNumber(const unsigned char* pParCpamRecord, char* pszPsNumber);
// The text of parameter record n, leading white space removed.
CString ReadCode(CKemFileIO& fileIO, HANDLE hParam, int nRecord);
