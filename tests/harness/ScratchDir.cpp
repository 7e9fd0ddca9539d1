/*
 * Creates and removes scratch folders for each test and gives tests helpers for whole files and
 * INI values. The constructor picks a root: T: when that drive answers, otherwise the temporary
 * path without its trailing backslash. It then tries folder names built from the process id and a
 * counter until CreateDirectoryA succeeds. The destructor deletes the folder's whole tree with
 * RemoveTree.
 */
#include "ScratchDir.h"

#include <windows.h>

#include <cstdio>

#include "framework/AfxHandle.h"

namespace {

std::string ScratchRoot()
{
    // The root is returned without a backslash, like the temporary path, because the name added to
    // it starts with one.
    if (::GetFileAttributesA("T:\\") != INVALID_FILE_ATTRIBUTES) return "T:";
    char szTemp[MAX_PATH] = {};
    DWORD n = ::GetTempPathA(sizeof szTemp, szTemp);
    // GetTempPathA returns the length without the NUL. Stripping the trailing backslashes keeps a
    // single separator when the name is added.
    std::string root(szTemp, n);
    while (!root.empty() && root.back() == '\\') root.pop_back();
    return root;
}

}  // namespace

CScratchDir::CScratchDir()
{
    // The counter is shared by every instance in the process, so names differ within one run, and
    // the process id keeps concurrent runs apart. For example, the second folder of process 1234
    // is "T:\scratch-1234-2".
    static unsigned s_nCounter = 0;
    std::string root = ScratchRoot();
    for (;;) {
        char szName[64];
        std::snprintf(szName, sizeof szName, "\\scratch-%lu-%u", ::GetCurrentProcessId(), ++s_nCounter);
        m_strPath = root + szName;
        if (::CreateDirectoryA(m_strPath.c_str(), nullptr)) break;
        // Only a name collision moves on to the next number. Any other error ends the loop, and
        // m_strPath then names a folder that was not created.
        if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

CScratchDir::~CScratchDir() { RemoveTree(m_strPath); }

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces an existing file and truncates it.
    CAutoHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    DWORD written = 0;
    // A write that is shorter than the data also counts as a failure.
    return ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::string ReadWholeFile(const std::string& path)
{
    CAutoHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Works depth first: it clears the attributes of each file so read-only files can be deleted, and
// removes each folder only after its contents. Failures are not reported.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA data;
    CFindHandle hFind(::FindFirstFileA((path + "\\*").c_str(), &data));
    if (hFind.IsValid()) {
        do {
            std::string name = data.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = path + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(child.c_str());
            }
        } while (::FindNextFileA(hFind, &data));
    }
    ::RemoveDirectoryA(path.c_str());
}

std::string ReadIniValue(const std::string& path, const char* pszSection, const char* pszKey)
{
    char szValue[1024] = {};
    ::GetPrivateProfileStringA(pszSection, pszKey, "<none>", szValue, sizeof szValue, path.c_str());
    return szValue;
}

void WriteIniValue(const std::string& path, const char* pszSection, const char* pszKey, const char* pszValue)
{
    ::WritePrivateProfileStringA(pszSection, pszKey, pszValue, path.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}
