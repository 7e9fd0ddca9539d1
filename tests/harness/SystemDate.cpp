#include "SystemDate.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ScratchDir.h"

namespace {

// The clock file the shim reads, as a Windows path: the run gives its Unix
// path in MIVORA_CLOCK_FILE, and drive Z: is the Unix root.
std::string ClockFile()
{
    char szPath[MAX_PATH] = {};
    DWORD n = ::GetEnvironmentVariableA("MIVORA_CLOCK_FILE", szPath, sizeof szPath);
    if (n == 0 || n >= sizeof szPath || szPath[0] != '/') return std::string();
    std::string path = std::string("Z:") + szPath;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

}  // namespace

CSystemDate::CSystemDate(const std::string& day) : m_strFile(ClockFile())
{
    if (m_strFile.empty()) {
        ADD_FAILURE() << "No clock shim in this run (MIVORA_CLOCK_FILE): run the tests through scripts/test.sh";
        return;
    }
    EXPECT_TRUE(WriteWholeFile(m_strFile, day + "\n")) << m_strFile;
}

CSystemDate::~CSystemDate()
{
    if (!m_strFile.empty()) ::DeleteFileA(m_strFile.c_str());
}
