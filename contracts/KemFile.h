// Data-file library: the practice's record files, reached by path and
// handled as Windows file handles that the caller closes with CloseHandle.
// Every operation throws a CFExeption* with a French text on failure.
#pragma once
#include <windows.h>

#include "framework/AfxString.h"
#include "KemExeption.h"

#pragma pack(push, 1)
// Last-use record of "lastrec": 16 bytes, record n at offset 16 * n.
struct tagStructLastrec {
    unsigned char bOpaque[12];  // kept as read
    long lDate;                 // YYYYMMDD as a decimal number
};
// Super-administrator record: the first 40 bytes of record 0 of "param".
struct tagStructSuperAdmin {
    char szHeader[4];
    char szVersion[10];  // "KEM V15.00"
    char szRest[26];
};
// Patient identity record of "identite": 512 bytes, patient p at 512 * (p - 1).
struct tagStructIdentiteV12 {
    unsigned char bIdentity[403];
    char szEmail[50];  // padded with zero bytes
    unsigned char bRest[59];
};
#pragma pack(pop)

static_assert(sizeof(tagStructLastrec) == 16, "lastrec record");
static_assert(sizeof(tagStructSuperAdmin) == 40, "super-administrator record");
static_assert(sizeof(tagStructIdentiteV12) == 512, "identity record");

class CKemFileIO {
public:
    enum {
        PARAM_RECORD_SIZE = 256,    // "param": record n at 256 * n
        PARCPAM_RECORD_SIZE = 400,  // "parcpam": record n (from 1) at 400 * (n - 1)
        IDENTITE_RECORD_SIZE = 512,
        LASTREC_RECORD_SIZE = 16,
    };

    // A read-write handle at position 0 that other workstations may open at
    // the same time; INVALID_HANDLE_VALUE when the file does not exist.
    HANDLE OpenAnyFile(const CString& strPath, bool bRead, bool bWrite);
    // A new or emptied file, shared like OpenAnyFile.
    HANDLE CreateAnyFile(const CString& strPath, bool bWrite);
    // A file that did not exist until now, shared like OpenAnyFile;
    // INVALID_HANDLE_VALUE when one of that name exists already.
    HANDLE CreateNewFile(const CString& strPath, bool bWrite);
    // Deletes every file (not folder) the wildcard pattern matches. A file
    // that cannot be deleted throws, naming it; the files after it are left.
    void DeleteAllFiles(const CString& strPattern);

    // A record wholly past the end of the file reads as zeros.
    void GetLastrec(HANDLE hFile, unsigned nRecord, tagStructLastrec* pRecord);
    // Extends the file as needed.
    void SetLastrec(HANDLE hFile, unsigned nRecord, tagStructLastrec* pRecord);
    void GetSuperAdmin(HANDLE hFile, int nRecord, tagStructSuperAdmin* pRecord);
    void SetSuperAdmin(HANDLE hFile, int nRecord, const tagStructSuperAdmin* pRecord);
    // The NUL-terminated text of parameter record n; pszText holds 256 bytes.
    void GetParam(HANDLE hFile, int nRecord, char* pszText);
    void SetParam(HANDLE hFile, int nRecord, const char* pszText);
    // Fund-parameter record n (from 1); pRecord holds 400 bytes.
    void GetParCpam(HANDLE hFile, unsigned nRecord, unsigned char* pRecord);
    void SetParCpam(HANDLE hFile, unsigned nRecord, const unsigned char* pRecord);
    // Identity record of patient p (from 1).
    void GetIdentite(HANDLE hFile, unsigned nPatient, tagStructIdentiteV12* pRecord);
    void SetIdentite(HANDLE hFile, unsigned nPatient, const tagStructIdentiteV12* pRecord);
};
