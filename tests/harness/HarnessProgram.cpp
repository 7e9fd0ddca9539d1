/*
 * Starts a program under test as a child process, with its standard handles on NUL and a modified
 * environment, and tracks it through CProgram, which holds the process handle and id. Start first
 * terminates any process the object still runs, and so does the destructor, so an object never
 * leaves its own child running. The free functions work on a snapshot of all processes.
 * CountProcesses counts processes by executable name. KillLeftovers terminates every process
 * IsLeftover selects and only then waits for them all.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <vector>

#include "Harness.h"

namespace e2e {

namespace {

// The search for '=' starts at index 1, so "=C:=C:\dir" yields "=C:". An entry without '=' is its
// own name, because npos takes the rest of the string.
std::string NameOf(const std::string& entry)
{
    // Entries like "=C:=C:\dir" keep their leading '='.
    size_t equals = entry.find('=', 1);
    return entry.substr(0, equals);
}

// The test's own environment, with the given entries replacing those of the
// same name; a block of NUL-ended entries ended by an empty one.
std::string EnvironmentBlock(const std::vector<std::string>& extra)
{
    std::string block;
    LPCH pEnvironment = ::GetEnvironmentStringsA();
    // The loop stops at the first empty string. A null block yields only the given entries.
    for (const char* p = pEnvironment; p && *p; p += std::strlen(p) + 1) {
        std::string entry = p;
        bool bReplaced = false;
        for (const std::string& own : extra) {
            // Names compare without regard to case, so "Path=x" replaces an inherited "PATH=...".
            if (::lstrcmpiA(NameOf(own).c_str(), NameOf(entry).c_str()) == 0) bReplaced = true;
        }
        if (!bReplaced) block += entry + '\0';
    }
    if (pEnvironment) ::FreeEnvironmentStringsA(pEnvironment);
    // Replacements go at the end in the given order. An entry whose name matches nothing inherited
    // is simply added.
    for (const std::string& own : extra) block += own + '\0';
    block += '\0';
    return block;
}

bool StartsWithNoCase(const std::string& text, const std::string& start)
{
    // Only the first start.size() characters of text are compared, ignoring case. A text shorter
    // than start is false without calling CompareStringA.
    return text.size() >= start.size() &&
           ::CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, text.c_str(), static_cast<int>(start.size()),
                            start.c_str(), static_cast<int>(start.size())) == CSTR_EQUAL;
}

std::string WindowsFolder()
{
    char szDir[MAX_PATH] = {};
    ::GetWindowsDirectoryA(szDir, sizeof szDir);
    // The trailing backslash makes the prefix test match only inside the folder, so "C:\Windows\"
    // does not match "C:\WindowsApps\x.exe".
    return std::string(szDir) + "\\";
}

// Anything but Wine's own services and this test: the programs a test
// starts, and whatever those start, may lie on any drive (the practice, the
// scratch folders). One left running would stand in the next test's way,
// as a module window that stops Mivora's start for one.
bool IsLeftover(const PROCESSENTRY32& entry)
{
    // The harness process itself and process id 0 are never leftovers.
    if (entry.th32ProcessID == ::GetCurrentProcessId() || entry.th32ProcessID == 0) return false;
    // These two executables count as leftovers by name alone, before any image path is read.
    if (::lstrcmpiA(entry.szExeFile, "Mivora.exe") == 0 || ::lstrcmpiA(entry.szExeFile, "standin.exe") == 0)
        return true;
    CAutoHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    // A process that cannot be opened or queried is left alone.
    if (!process.IsValid()) return false;
    char szImage[MAX_PATH] = {};
    DWORD n = sizeof szImage;
    if (!::QueryFullProcessImageNameA(process, 0, szImage, &n)) return false;
    // Any other process whose full image path lies outside the Windows folder counts as a
    // leftover.
    return !StartsWithNoCase(szImage, WindowsFolder());
}

}  // namespace

CProgram::~CProgram()
{
    Terminate();
}

bool CProgram::Start(const std::string& exePath, const std::string& args, const std::string& cwd,
                     const std::vector<std::string>& environment)
{
    // Terminating first means one object tracks at most one live process.
    Terminate();
    // The NUL handle is inheritable, and handles are inherited only when it opened, so the child's
    // stdin, stdout and stderr all go to NUL.
    SECURITY_ATTRIBUTES sa = { sizeof sa, nullptr, TRUE };
    CAutoHandle nul(::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                  OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (nul.IsValid()) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = si.hStdOutput = si.hStdError = nul;
    }
    // Quoting the path keeps a path with spaces as one argument. For example, "C:\a b\x.exe" with
    // args "/q" gives "\"C:\a b\x.exe\" /q".
    std::string commandLine = "\"" + exePath + "\"" + (args.empty() ? "" : " " + args);
    // CreateProcessA may write into its command-line argument, so it receives a writable,
    // NUL-ended copy.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    std::string block = EnvironmentBlock(environment);
    PROCESS_INFORMATION pi = {};
    // An empty cwd makes the child start in the harness's current directory.
    if (!::CreateProcessA(exePath.c_str(), buffer.data(), nullptr, nullptr, nul.IsValid(), 0,
                          const_cast<char*>(block.data()), cwd.empty() ? nullptr : cwd.c_str(), &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    m_process.Attach(pi.hProcess);
    m_dwProcessId = pi.dwProcessId;
    return true;
}

// True when there is no process, or when it exits within the timeout. False on a timeout or a
// failed wait.
bool CProgram::WaitForExit(DWORD dwTimeoutMs)
{
    return !m_process.IsValid() || ::WaitForSingleObject(m_process, dwTimeoutMs) == WAIT_OBJECT_0;
}

// Returns 0 when no process was started. While the process runs, GetExitCodeProcess reports
// STILL_ACTIVE.
DWORD CProgram::ExitCode() const
{
    DWORD dwCode = 0;
    if (m_process.IsValid()) ::GetExitCodeProcess(m_process, &dwCode);
    return dwCode;
}

bool CProgram::IsRunning() const
{
    return m_process.IsValid() && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

// Ends the process with exit code 1 and waits up to 10 s so it is gone before the caller goes on.
// The handle is kept, so ExitCode then returns 1.
void CProgram::Terminate()
{
    if (IsRunning()) {
        ::TerminateProcess(m_process, 1);
        ::WaitForSingleObject(m_process, 10000);
    }
}

// Counts every process whose executable name matches, ignoring case. Returns 0 when no snapshot
// can be taken.
size_t CountProcesses(const char* pszExeName)
{
    CAutoHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid()) return 0;
    size_t n = 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL bMore = ::Process32First(snapshot, &entry); bMore; bMore = ::Process32Next(snapshot, &entry)) {
        if (::lstrcmpiA(entry.szExeFile, pszExeName) == 0) ++n;
    }
    return n;
}

void KillLeftovers()
{
    CAutoHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid()) return;
    // Handles of processes that were terminated are kept so they can be waited on after the loop.
    // All kills are requested before any wait, so the waits overlap instead of adding up.
    std::vector<CAutoHandle> killed;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL bMore = ::Process32First(snapshot, &entry); bMore; bMore = ::Process32Next(snapshot, &entry)) {
        if (!IsLeftover(entry)) continue;
        CAutoHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
        if (process.IsValid() && ::TerminateProcess(process, 1)) killed.push_back(std::move(process));
    }
    for (CAutoHandle& process : killed) ::WaitForSingleObject(process, 10000);
}

}  // namespace e2e
