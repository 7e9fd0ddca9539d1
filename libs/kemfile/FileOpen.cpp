/*
 * Opens or creates data files that other openers may read and write at the same time, and turns
 * failures into a CFExeption with a French text. OpenAnyFile and CreateNewFile each return
 * INVALID_HANDLE_VALUE for one expected failure, a missing file or an existing one, so their
 * callers must test the handle. CreateAnyFile throws on any failure. Created files are always
 * opened for reading.
 */
#include "contracts/KemFile.h"

namespace {

// Every workstation of the practice opens the same files at once.
const DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

DWORD AccessFor(bool bRead, bool bWrite)
{
    // With both flags false this gives zero access, which still opens the file but only allows
    // querying it.
    return (bRead ? GENERIC_READ : 0) | (bWrite ? GENERIC_WRITE : 0);
}

}  // namespace

HANDLE CKemFileIO::OpenAnyFile(const CString& strPath, bool bRead, bool bWrite)
{
    HANDLE hFile = ::CreateFileA(strPath, AccessFor(bRead, bWrite), kShareMode, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE) return hFile;
    DWORD dwError = ::GetLastError();
    // A missing file is an answer, not a fault: the caller decides.
    if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND) return INVALID_HANDLE_VALUE;
    throw new CFExeption(dwError, CString("Impossible d'ouvrir le fichier ") + strPath + ".");
}

HANDLE CKemFileIO::CreateAnyFile(const CString& strPath, bool bWrite)
{
    // CREATE_ALWAYS cuts an existing file to zero length.
    HANDLE hFile = ::CreateFileA(strPath, AccessFor(true, bWrite), kShareMode, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        throw new CFExeption(::GetLastError(), CString("Impossible de créer le fichier ") + strPath + ".");
    return hFile;
}

HANDLE CKemFileIO::CreateNewFile(const CString& strPath, bool bWrite)
{
    HANDLE hFile = ::CreateFileA(strPath, AccessFor(true, bWrite), kShareMode, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE) return hFile;
    DWORD dwError = ::GetLastError();
    if (dwError == ERROR_FILE_EXISTS || dwError == ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
    throw new CFExeption(dwError, CString("Impossible de créer le fichier ") + strPath + ".");
}
