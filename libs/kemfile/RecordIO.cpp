/*
 * Implements the record transfers: each Read or Write checks the handle, seeks to an absolute
 * offset, moves exactly nSize bytes and throws a CFExeption on any shortfall. Describe builds
 * every failure text from the action, the record number and the file's path as the system reports
 * it. When the path cannot be had, the text names the kind of file instead.
 */
#include "RecordIO.h"

#include <cstdio>
#include <cstring>

namespace KemFileRecord {

namespace {

// The file's full path when the system can tell it, else the kind of file.
CString FileName(HANDLE hFile, const Place& place)
{
    if (hFile && hFile != INVALID_HANDLE_VALUE) {
        char szPath[MAX_PATH + 8] = {};
        DWORD n = ::GetFinalPathNameByHandleA(hFile, szPath, MAX_PATH, FILE_NAME_NORMALIZED);
        // n is the path length when the path fits; when the buffer is too small the return is the
        // size needed, which is at least MAX_PATH, so that case falls through.
        if (n > 0 && n < MAX_PATH) {
            const char* pszPath = szPath;
            // Drops the extended-length prefix the system adds, so the text shows an ordinary
            // path.
            if (std::strncmp(pszPath, "\\\\?\\", 4) == 0) pszPath += 4;
            return CString(pszPath);
        }
    }
    return CString(place.pszKind);
}

CString Describe(const char* pszAction, HANDLE hFile, const Place& place)
{
    CString strText;
    strText.Format("Erreur %s l'enregistrement %lld du fichier %s", pszAction, place.nNumber,
                   FileName(hFile, place).GetString());
    return strText;
}

void Seek(HANDLE hFile, ULONGLONG nOffset, const char* pszAction, const Place& place)
{
    LARGE_INTEGER li;
    li.QuadPart = static_cast<LONGLONG>(nOffset);
    // Seeking past the end is allowed, so a Write there extends the file and a Read there gets a
    // short count.
    if (!::SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN)) {
        DWORD dwError = ::GetLastError();
        throw new CFExeption(dwError, Describe(pszAction, hFile, place) + " (positionnement impossible).");
    }
}

}  // namespace

void CheckHandle(HANDLE hFile, const Place& place)
{
    if (hFile == INVALID_HANDLE_VALUE || hFile == nullptr)
        throw new CFExeption(Describe("d'accès à", hFile, place) + " : le fichier n'est pas ouvert.");
}

void CheckNumber(bool bValid, const Place& place)
{
    if (!bValid)
        throw new CFExeption(Describe("d'accès à", nullptr, place) + " : numéro d'enregistrement invalide.");
}

void Read(HANDLE hFile, ULONGLONG nOffset, void* pRecord, DWORD nSize, const Place& place)
{
    CheckHandle(hFile, place);
    Seek(hFile, nOffset, "de lecture de", place);
    DWORD nRead = 0;
    if (!::ReadFile(hFile, pRecord, nSize, &nRead, nullptr)) {
        DWORD dwError = ::GetLastError();
        throw new CFExeption(dwError, Describe("de lecture de", hFile, place) + ".");
    }
    // A read at or past the end of the file succeeds with fewer bytes, so only this count check
    // catches a partial or missing record; this throw carries no system error code.
    if (nRead != nSize) {
        CString strDetail;
        strDetail.Format(" : enregistrement incomplet (%lu octets lus sur %lu).", static_cast<unsigned long>(nRead),
                         static_cast<unsigned long>(nSize));
        throw new CFExeption(Describe("de lecture de", hFile, place) + strDetail);
    }
}

ULONGLONG FileSize(HANDLE hFile, const Place& place)
{
    CheckHandle(hFile, place);
    LARGE_INTEGER li = {};
    if (!::GetFileSizeEx(hFile, &li)) {
        DWORD dwError = ::GetLastError();
        throw new CFExeption(dwError, Describe("de lecture de", hFile, place) + " (taille inconnue).");
    }
    return static_cast<ULONGLONG>(li.QuadPart);
}

void Write(HANDLE hFile, ULONGLONG nOffset, const void* pRecord, DWORD nSize, const Place& place)
{
    CheckHandle(hFile, place);
    Seek(hFile, nOffset, "d'écriture de", place);
    DWORD nWritten = 0;
    if (!::WriteFile(hFile, pRecord, nSize, &nWritten, nullptr)) {
        DWORD dwError = ::GetLastError();
        throw new CFExeption(dwError, Describe("d'écriture de", hFile, place) + ".");
    }
    if (nWritten != nSize) {
        CString strDetail;
        strDetail.Format(" : enregistrement incomplet (%lu octets écrits sur %lu).",
                         static_cast<unsigned long>(nWritten), static_cast<unsigned long>(nSize));
        throw new CFExeption(Describe("d'écriture de", hFile, place) + strDetail);
    }
}

}  // namespace KemFileRecord
