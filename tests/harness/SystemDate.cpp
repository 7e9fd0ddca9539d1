/*
 * Works the test side of the clock shim through two files. CSystemDate writes the chosen day into
 * the clock file, whose Windows path comes from MIVORA_CLOCK_FILE. CErrorOutput writes a Linux
 * path into the "-stderr" file beside it. Each object writes its file when built and deletes it
 * when destroyed, so only programs started in between see the request. ClearSystemDate removes
 * both files. LocalToday and WineDebugWith build the date and environment texts the tests compare
 * or pass on.
 */
#include "SystemDate.h"

#include <windows.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "ScratchDir.h"

namespace {

// The clock file the shim reads, as a Windows path: the run gives its Unix
// path in MIVORA_CLOCK_FILE, and drive Z: is the Unix root.
std::string ClockFile()
{
    char szPath[MAX_PATH] = {};
    DWORD n = ::GetEnvironmentVariableA("MIVORA_CLOCK_FILE", szPath, sizeof szPath);
    // Empty when the variable is unset, too long for the buffer (the call then returns the size it
    // needs), or not an absolute Unix path; e.g. "/tmp/run/clock" becomes "Z:\tmp\run\clock".
    if (n == 0 || n >= sizeof szPath || szPath[0] != '/') return std::string();
    std::string path = std::string("Z:") + szPath;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

// The Linux path of a file.
std::string UnixPath(const std::string& windowsPath)
{
    typedef char*(CDECL * UnixFileName)(LPCWSTR);
    // Looked up at run time; when the export is absent, pfn is null and the result is empty.
    auto pfn = reinterpret_cast<UnixFileName>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
    // Each byte is widened on its own, so the conversion is exact only for ASCII paths.
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* pszUnix = pfn ? pfn(wide.c_str()) : nullptr;
    if (!pszUnix) return std::string();
    std::string path = pszUnix;
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    return path;
}

}  // namespace

CSystemDate::CSystemDate(const std::string& day) : m_strFile(ClockFile())
{
    // A missing shim is reported without stopping the test; m_strFile stays empty, so the
    // destructor deletes nothing.
    if (m_strFile.empty()) {
        ADD_FAILURE() << "No clock shim in this run (MIVORA_CLOCK_FILE): run the tests through scripts/test.sh";
        return;
    }
    EXPECT_TRUE(WriteWholeFile(m_strFile, day + "\n")) << m_strFile;
}

CSystemDate::~CSystemDate()
{
    // Programs started after this see the real clock again.
    if (!m_strFile.empty()) ::DeleteFileA(m_strFile.c_str());
}

void ClearSystemDate()
{
    const std::string file = ClockFile();
    if (file.empty()) return;
    ::DeleteFileA(file.c_str());
    ::DeleteFileA((file + "-stderr").c_str());
}

CErrorOutput::CErrorOutput(const std::string& file)
{
    const std::string clockFile = ClockFile();
    const std::string unixFile = UnixPath(file);
    if (clockFile.empty() || unixFile.empty()) {
        ADD_FAILURE() << "No clock shim in this run (MIVORA_CLOCK_FILE), or no Linux path for " << file;
        return;
    }
    // The shim reads its request from the clock file's name plus "-stderr".
    m_strRequest = clockFile + "-stderr";
    EXPECT_TRUE(WriteWholeFile(m_strRequest, unixFile + "\n")) << m_strRequest;
}

CErrorOutput::~CErrorOutput()
{
    if (!m_strRequest.empty()) ::DeleteFileA(m_strRequest.c_str());
}

std::string LocalToday()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    char sz[16];
    // E.g. 29 February 2024 gives "20240229"; 16 bytes leaves room for the 8 digits and the NUL.
    std::snprintf(sz, sizeof sz, "%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
    return sz;
}

std::string WineDebugWith(const std::string& channel)
{
    char szDebug[256] = {};
    DWORD n = ::GetEnvironmentVariableA("WINEDEBUG", szDebug, sizeof szDebug);
    // With WINEDEBUG unset or too long, "-all" stands in; e.g. channel "trace+text" then gives
    // "WINEDEBUG=-all,trace+text".
    std::string run = n > 0 && n < sizeof szDebug ? std::string(szDebug) : std::string("-all");
    return "WINEDEBUG=" + run + "," + channel;
}
