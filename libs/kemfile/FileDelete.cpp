#include "contracts/KemFile.h"

namespace {

// The search handle of FindFirstFile, closed with FindClose.
class CFindHandle {
public:
    explicit CFindHandle(HANDLE h) : m_h(h) {}
    ~CFindHandle() { if (IsValid()) ::FindClose(m_h); }
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;
    bool IsValid() const { return m_h != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_h; }

private:
    HANDLE m_h;
};

// The pattern's folder with its trailing separator, or empty for a bare pattern.
CString FolderOf(const CString& strPattern)
{
    int nLast = -1;
    for (int i = 0; i < strPattern.GetLength(); ++i) {
        char ch = strPattern.GetAt(i);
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
        CString strFile = strFolder + data.cFileName;
        if (!::DeleteFileA(strFile))
            throw new CFExeption(::GetLastError(), CString("Impossible de supprimer le fichier ") + strFile + ".");
    } while (::FindNextFileA(hFind, &data));
}
