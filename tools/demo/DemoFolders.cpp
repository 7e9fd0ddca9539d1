/*
 * Wraps ANSI Win32 file calls in helpers that return a bool and, on failure, leave a French reason
 * with the system error code in the optional *pError through Fail. RemoveTree and RemoveChildren
 * recurse into each other to delete depth first, CreateFolderPath creates missing parents before
 * each level, and EmptyFolder joins the two.
 */
#include "DemoFolders.h"

#include <windows.h>

#include <cstring>

#include "framework/AfxHandle.h"

namespace {

std::string SystemReason(const std::string& strWhat, const std::string& strPath)
{
    // GetLastError is read here, so each caller builds the reason right after the failing call,
    // before another system call can replace the code; a failed delete reads like "Impossible de
    // supprimer K:\kem\a.txt (code N)".
    char szLine[64];
    wsprintfA(szLine, " (code %lu)", ::GetLastError());
    return strWhat + " " + strPath + szLine;
}

bool RemoveChildren(const std::string& strPath, std::string* pError)
{
    WIN32_FIND_DATAA data;
    CFindHandle hFind(::FindFirstFileA((strPath + "\\*").c_str(), &data));
    if (!hFind.IsValid()) return true;
    bool bOk = true;
    do {
        std::string name = data.cFileName;
        // A continue inside do-while still runs the loop condition, so skipping . and .. fetches
        // the next entry and keeps the walk from climbing out of the folder.
        if (name == "." || name == "..") continue;
        std::string child = strPath + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            bOk = RemoveTree(child, pError);
        } else {
            ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            // Attributes are reset so read-only files can be deleted; any failure here or in a
            // subfolder clears bOk and ends the loop.
            if (!::DeleteFileA(child.c_str())) bOk = Fail(pError, SystemReason("Impossible de supprimer", child));
        }
    } while (bOk && ::FindNextFileA(hFind, &data));
    return bOk;
}

}  // namespace

bool Fail(std::string* pError, const std::string& strReason)
{
    if (pError) *pError = strReason;
    return false;
}

bool PathExists(const std::string& strPath)
{
    return ::GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveTree(const std::string& strPath, std::string* pError)
{
    if (!PathExists(strPath)) return true;
    if (!RemoveChildren(strPath, pError)) return false;
    if (!::RemoveDirectoryA(strPath.c_str())) return Fail(pError, SystemReason("Impossible de supprimer", strPath));
    return true;
}

bool EmptyFolder(const std::string& strPath, std::string* pError)
{
    if (!CreateFolderPath(strPath, pError)) return false;
    return RemoveChildren(strPath, pError);
}

bool CreateFolderPath(const std::string& strPath, std::string* pError)
{
    if (PathExists(strPath)) return true;
    size_t slash = strPath.find_last_of('\\');
    // "X:" is the drive itself: nothing to create above it.
    if (slash != std::string::npos && slash > 2 && !CreateFolderPath(strPath.substr(0, slash), pError)) return false;
    if (!::CreateDirectoryA(strPath.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return Fail(pError, SystemReason("Impossible de créer le dossier", strPath));
    return true;
}

bool CopyOneFile(const std::string& strFrom, const std::string& strTo, std::string* pError)
{
    if (!::CopyFileA(strFrom.c_str(), strTo.c_str(), FALSE))
        return Fail(pError, SystemReason("Impossible de copier " + strFrom + " vers", strTo));
    return true;
}

bool WriteTextFile(const std::string& strPath, const std::string& strText, std::string* pError)
{
    CAutoHandle file(::CreateFileA(strPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // A write shorter than the text counts as a failure even when WriteFile succeeds.
    if (!file.IsValid() || !::WriteFile(file, strText.data(), static_cast<DWORD>(strText.size()), &written, nullptr) ||
        written != strText.size())
        return Fail(pError, SystemReason("Impossible d'écrire", strPath));
    return true;
}

bool ReadTextFile(const std::string& strPath, std::string* pText)
{
    CAutoHandle file(::CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    pText->clear();
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) pText->append(buffer, read);
    return true;
}

std::string FirstEntryIn(const std::string& strFolder, const char* pszSpared)
{
    WIN32_FIND_DATAA data;
    CFindHandle hFind(::FindFirstFileA((strFolder + "\\*").c_str(), &data));
    if (!hFind.IsValid()) return std::string();
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        std::string child = strFolder + "\\" + name;
        bool bFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The spared folder, matched ignoring case, is passed over only when empty: an empty
        // C:\reports\metafiles is skipped, one holding anything is returned.
        if (bFolder && pszSpared && ::lstrcmpiA(name.c_str(), pszSpared) == 0 && FirstEntryIn(child).empty()) continue;
        return child;
    } while (::FindNextFileA(hFind, &data));
    return std::string();
}

bool ReadPngSize(const std::string& strPath, long* pnWidth, long* pnHeight)
{
    CAutoHandle file(::CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    unsigned char header[24] = {};
    DWORD read = 0;
    // The 24 bytes are the 8-byte signature, the first chunk's length and type, then the IHDR
    // width and height; a shorter file fails here.
    if (!file.IsValid() || !::ReadFile(file, header, sizeof header, &read, nullptr) || read != sizeof header)
        return false;
    static const unsigned char s_signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (std::memcmp(header, s_signature, sizeof s_signature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
    auto bigEndian = [&](int at) {
        // Big-endian 4-byte value: bytes 00 00 04 00 give 1024.
        return (static_cast<long>(header[at]) << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    *pnWidth = bigEndian(16);
    *pnHeight = bigEndian(20);
    return true;
}
