/*
 * Deletes every plain file that matches a wildcard pattern in one folder; directories are skipped
 * and never recursed. A pattern that matches nothing, or whose folder is missing, does nothing.
 * Any other search or delete failure throws a CFExeption with the system error and stops there,
 * and files already deleted stay deleted.
 */
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"

namespace {

// The pattern's folder with its trailing separator, or empty for a bare pattern.
CString FolderOf(const CString& strPattern)
{
    int nLast = -1;
    for (int i = 0; i < strPattern.GetLength(); ++i) {
        char ch = strPattern.GetAt(i);
        // Keeps the last separator: "C:\tmp\*.dat" gives "C:\tmp\" and "C:*.dat" gives "C:".
        if (ch == '\\' || ch == '/' || ch == ':') nLast = i;
    }
    return strPattern.Left(nLast + 1);
}

}  // namespace

void CKemFileIO::DeleteAllFiles(const CString& strPattern)
{
    WIN32_FIND_DATAA data;
    CFindHandle hFind(::FindFirstFileA(strPattern, &data));
    if (!hFind.IsValid()) {
        DWORD dwError = ::GetLastError();
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND || dwError == ERROR_NO_MORE_FILES)
            return;
        throw new CFExeption(dwError, CString("Impossible de rechercher les fichiers ") + strPattern + ".");
    }
    CString strFolder = FolderOf(strPattern);
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // The search returns bare names, so the pattern's folder is put back in front before
        // deleting.
        CString strFile = strFolder + data.cFileName;
        if (!::DeleteFileA(strFile))
            throw new CFExeption(::GetLastError(), CString("Impossible de supprimer le fichier ") + strFile + ".");
    } while (::FindNextFileA(hFind, &data));
}
