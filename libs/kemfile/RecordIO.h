// Reading and writing one fixed-size record of a data file at its offset,
// with the French failure texts every record operation shares.
#pragma once
#include <windows.h>

#include "contracts/KemFile.h"

namespace KemFileRecord {

// Which record of which file: named in every failure text.
struct Place {
    const char* pszKind;  // "param", "lastrec"...
    long long nNumber;    // the record number the caller passed
};

// Throws unless the handle is open and the record number is usable.
void CheckHandle(HANDLE hFile, const Place& place);
void CheckNumber(bool bValid, const Place& place);
// The whole record, or a CFExeption: failed read or record only partly there.
void Read(HANDLE hFile, ULONGLONG nOffset, void* pRecord, DWORD nSize, const Place& place);
// The file's size in bytes.
ULONGLONG FileSize(HANDLE hFile, const Place& place);
// Writes the whole record, extending the file when it lies past the end.
void Write(HANDLE hFile, ULONGLONG nOffset, const void* pRecord, DWORD nSize, const Place& place);

}  // namespace KemFileRecord
