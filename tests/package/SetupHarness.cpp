/*
 * Runs the installer and its uninstaller as child processes and reads back what they leave: shell
 * folder paths, the HKLM uninstall entry, .lnk targets read through COM, and snapshots of folder
 * trees. A snapshot maps each full path to a description, so two snapshots taken around a run
 * compare equal only if nothing under those folders was added, removed, rewritten or retouched.
 * ForgetEveryInstall resets the workstation and empties the database drive before each test.
 * ReadWorkstationAndDrive is the snapshot taken before and after a refused run. WaitForShellFrame
 * polls the top-level windows until the started shell's frame is visible.
 */
#include "SetupHarness.h"

#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <vector>

#include "Harness.h"
#include "ScratchDir.h"
#include "framework/AfxHandle.h"

namespace setup {

namespace {

// Key under HKEY_LOCAL_MACHINE that UninstallEntryValue and UninstallEntryExists read and that
// ForgetEveryInstall deletes with its subkeys.
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Mivora";
// Two minutes, used both for the installer's run and for each uninstaller process it waits on;
// RunInstaller turns a timeout into STILL_ACTIVE.
const DWORD kInstallerTimeoutMs = 120000;

// The buffer starts zeroed, so a failed SHGetFolderPathA yields an empty string; the callers pass
// the CSIDL values of the common, all-users folders.
std::string FolderPath(int nFolder)
{
    char szPath[MAX_PATH] = {};
    ::SHGetFolderPathA(nullptr, nFolder, nullptr, SHGFP_TYPE_CURRENT, szPath);
    return szPath;
}

// Releases a COM interface at the end of its scope.
template <class T>
class CComHolder {
public:
    CComHolder() = default;
    ~CComHolder()
    {
        if (m_p) m_p->Release();
    }
    CComHolder(const CComHolder&) = delete;
    CComHolder& operator=(const CComHolder&) = delete;
    // Gives CoCreateInstance or QueryInterface the address of the held pointer to fill; each
    // holder here is filled once, while still null, and the destructor releases what was stored.
    T** Receive() { return &m_p; }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }

private:
    T* m_p = nullptr;
};

class CComApartment {
public:
    // S_FALSE, returned when the thread already has an apartment, also counts as success, so every
    // successful CoInitialize is matched by one CoUninitialize in the destructor.
    CComApartment() : m_bInitialised(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~CComApartment()
    {
        if (m_bInitialised) ::CoUninitialize();
    }
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;

private:
    bool m_bInitialised;
};

// The processes whose parent is this one: the uninstaller's copy of itself.
std::vector<CAutoHandle> OpenChildren(DWORD dwParentId)
{
    std::vector<CAutoHandle> children;
    // One snapshot of all processes; each process whose recorded parent id matches is opened with
    // SYNCHRONIZE only, enough to wait on it, and one that ended before OpenProcess is skipped.
    CAutoHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid()) return children;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL bMore = ::Process32First(snapshot, &entry); bMore; bMore = ::Process32Next(snapshot, &entry)) {
        if (entry.th32ParentProcessID != dwParentId) continue;
        CAutoHandle child(::OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID));
        if (child.IsValid()) children.push_back(std::move(child));
    }
    return children;
}

// Directories are recorded as "folder" before their contents, so empty folders count too. A file's
// value joins its size, its last write time and its bytes, so even rewriting the same bytes
// changes it: a 5-byte file holding hello maps to "5 high:low hello". A folder that cannot be
// listed adds nothing.
void AddTree(const std::string& folder, CTree* pTree)
{
    WIN32_FIND_DATAA data;
    CFindHandle find(::FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find.IsValid()) return;
    do {
        std::string name = data.cFileName;
        // Skips the self and parent entries, which would otherwise recurse without end.
        if (name == "." || name == "..") continue;
        std::string path = folder + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            (*pTree)[path] = "folder";
            AddTree(path, pTree);
        } else {
            (*pTree)[path] = std::to_string(data.nFileSizeLow) + " " +
                             std::to_string(data.ftLastWriteTime.dwHighDateTime) + ":" +
                             std::to_string(data.ftLastWriteTime.dwLowDateTime) + " " + ReadWholeFile(path);
        }
    } while (::FindNextFileA(find, &data));
}

}  // namespace

// Empty when MIVORA_SETUP is unset, since the zeroed buffer is left as it is; the fixture's SetUp
// asserts on that.
std::string InstallerPath()
{
    char szPath[MAX_PATH] = {};
    ::GetEnvironmentVariableA("MIVORA_SETUP", szPath, sizeof szPath);
    return szPath;
}

std::string InstallerLog()
{
    std::string path = InstallerPath();
    return path.substr(0, path.find_last_of('\\')) + "\\MivoraSetup.log";
}

DWORD RunInstaller(const std::string& args)
{
    e2e::CProgram installer;
    // A failed start also returns STILL_ACTIVE, which equals none of the exit codes the tests
    // expect.
    if (!installer.Start(InstallerPath(), args) || !installer.WaitForExit(kInstallerTimeoutMs)) return STILL_ACTIVE;
    return installer.ExitCode();
}

bool RunQuietUninstall()
{
    // "<folder>\uninstall.exe" /S
    std::string command = UninstallEntryValue("QuietUninstallString");
    size_t nEnd = command.find('"', 1);
    if (command.empty() || command[0] != '"' || nEnd == std::string::npos) return false;
    e2e::CProgram uninstaller;
    if (!uninstaller.Start(command.substr(1, nEnd - 1), command.substr(nEnd + 2))) return false;
    // It copies itself out of the folder it removes, starts the copy and
    // ends; the copy does the work.
    std::vector<CAutoHandle> children;
    // Children are collected while the first process still runs, so a copy it starts is found
    // while its parent id still names that running process; the vector may hold several handles to
    // one child, which only means waiting on it again.
    while (uninstaller.IsRunning()) {
        for (CAutoHandle& child : OpenChildren(uninstaller.ProcessId())) children.push_back(std::move(child));
        ::Sleep(20);
    }
    // One more look after the first process ended catches a copy started just before its end.
    for (CAutoHandle& child : OpenChildren(uninstaller.ProcessId())) children.push_back(std::move(child));
    for (CAutoHandle& child : children)
        if (::WaitForSingleObject(child, kInstallerTimeoutMs) != WAIT_OBJECT_0) return false;
    // Success needs every collected child to end within the timeout and the first process to have
    // exited with 0.
    return uninstaller.ExitCode() == 0;
}

std::string DesktopShortcut()
{
    return FolderPath(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\Mivora.lnk";
}

std::string StartMenuShortcut()
{
    return FolderPath(CSIDL_COMMON_PROGRAMS) + "\\Mivora\\Mivora.lnk";
}

std::string UninstallerFolder()
{
    return FolderPath(CSIDL_PROGRAM_FILES) + "\\Mivora";
}

std::string UninstallEntryValue(const char* pszName)
{
    char szValue[1024] = {};
    DWORD dwSize = sizeof szValue;
    // RRF_RT_REG_SZ accepts string values only; a missing key or value, another type, or a value
    // longer than the 1024-byte buffer all give the empty string.
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, kUninstallKey, pszName, RRF_RT_REG_SZ, nullptr, szValue, &dwSize) !=
        ERROR_SUCCESS)
        return std::string();
    return szValue;
}

bool UninstallEntryExists()
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
    ::RegCloseKey(hKey);
    return true;
}

bool ReadShortcut(const std::string& lnkPath, CShortcut* pShortcut)
{
    // The apartment is declared before the two holders, so they are destroyed first and release
    // their interfaces before CoUninitialize runs.
    CComApartment apartment;
    CComHolder<IShellLinkA> link;
    CComHolder<IPersistFile> file;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(link.Receive()))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Receive()))))
        return false;
    wchar_t wszPath[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, lnkPath.c_str(), -1, wszPath, MAX_PATH);
    char szTarget[MAX_PATH] = {}, szWorkingDir[MAX_PATH] = {};
    // SLGP_RAWPATH returns the target as stored, without expanding environment strings, so the
    // test compares exactly what the installer wrote.
    if (FAILED(file->Load(wszPath, STGM_READ)) || FAILED(link->GetPath(szTarget, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
        FAILED(link->GetWorkingDirectory(szWorkingDir, MAX_PATH)))
        return false;
    pShortcut->target = szTarget;
    pShortcut->workingDir = szWorkingDir;
    return true;
}

CTree ReadTree(const std::string& folder)
{
    CTree tree;
    AddTree(folder, &tree);
    return tree;
}

CTree ReadWorkstationAndDrive(const std::string& drive)
{
    CTree tree;
    for (const std::string& folder : { std::string("C:\\kprofile"), std::string("C:\\tmp"), std::string("C:\\reports"),
                                       drive, FolderPath(CSIDL_COMMON_DESKTOPDIRECTORY),
                                       FolderPath(CSIDL_COMMON_PROGRAMS) + "\\Mivora", UninstallerFolder() })
        AddTree(folder, &tree);
    // The "entry" key holds the uninstall string when the entry exists and "none" otherwise; no
    // path key can be "entry", so it never clashes with a file.
    tree["entry"] = UninstallEntryExists() ? UninstallEntryValue("UninstallString") : "none";
    return tree;
}

void ForgetEveryInstall(const std::string& drive)
{
    // Removes the workstation folders and the uninstall entry, then everything inside the drive
    // root, leaving the root itself. The desktop shortcut is deleted on its own because the common
    // desktop holds other files.
    for (const std::string& folder : { std::string("C:\\kprofile"), std::string("C:\\tmp"), std::string("C:\\reports"),
                                       FolderPath(CSIDL_COMMON_PROGRAMS) + "\\Mivora", UninstallerFolder() })
        RemoveTree(folder);
    ::DeleteFileA(DesktopShortcut().c_str());
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kUninstallKey);
    WIN32_FIND_DATAA data;
    CFindHandle find(::FindFirstFileA((drive + "\\*").c_str(), &data));
    if (!find.IsValid()) return;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(drive + "\\" + name);
        else
            ::DeleteFileA((drive + "\\" + name).c_str());
    } while (::FindNextFileA(find, &data));
}

}  // namespace setup

namespace {

// EnumWindows callback: stops at the first visible top-level window captioned exactly Mivora whose
// class is not #32770, the standard dialog class, and writes it through lParam. The 16-character
// buffers cut longer captions, which then fail the comparison.
BOOL CALLBACK FindFrame(HWND hwnd, LPARAM lParam)
{
    char szCaption[16] = {}, szClass[16] = {};
    ::GetWindowTextA(hwnd, szCaption, sizeof szCaption);
    ::GetClassNameA(hwnd, szClass, sizeof szClass);
    if (std::string(szCaption) != "Mivora" || std::string(szClass) == "#32770" || !::IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hwnd;
    return FALSE;
}

}  // namespace

HWND WaitForShellFrame(DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        HWND hwnd = nullptr;
        ::EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&hwnd));
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap; the search
        // runs before the time is checked, so a frame found at the deadline is still returned.
        if (hwnd || ::GetTickCount() - dwStart >= dwTimeoutMs) return hwnd;
        ::Sleep(50);
    }
}
