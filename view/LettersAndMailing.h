// Letters, mailing and search hand-off: the current patient goes to the
// letters editor kemedit.exe through recherch.inf, or to the mailing tool
// kemmail.exe through the [RECHERCHE] section of kemrech.ini.
#pragma once
#include "contracts/KemFile.h"
#include "framework/AfxString.h"

// The mailing tool's window caption.
extern const char kMailingCaption[];

// The patient's e-mail address: the 50 bytes at offset 403 of the identity
// record, up to the first zero byte, without white space at either end, and
// ending at a line break if one is left inside.
CString IdentityEmail(const tagStructIdentiteV12& record);

// True when the letter settings of this kemttx.ini send letters through the
// mailing tool: [COURRIER] LETTER_USING_WORD, or when it is 0,
// LETTER_USING_KEMTXT, non-zero (both default to 0: the letters editor).
bool IsMailingChosen(const char* pszKemttxPath);

// Creates <temporary directory>\recherch.inf anew, unshared, with its 8
// bytes: the patient number (32 bits, little-endian), the user directory's
// first and last characters, then O and O with MULTI set, else N and N.
// Throws a CFExeption* when the file cannot be created or written; a file
// partly written stays.
void WriteSearchHandOff(const CString& strTempDir, long lPatient, const CString& strUserDir, bool bMulti);

// What the mailing tool reads in kemrech.ini.
struct CMailingHandOff {
    CString strEmail;  // empty without a current patient
    long lPatient = 0;
    CString strPatientDir;
    CString strRadioDir;
    bool bNetwork = false;
    bool bMulti = false;
    char chUserCode = '1';
    int nEdition = 0;
};

// Writes the fourteen keys of [RECHERCHE] in <profile directory>\kemrech.ini,
// in the order the mailing tool expects; other keys are kept. Failed writes
// are not reported: the tool is started all the same.
void WriteMailingHandOff(const CString& strProfileDir, const CMailingHandOff& handOff);
