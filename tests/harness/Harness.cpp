#include "Harness.h"

#include <cstring>

#include "ScratchDir.h"
#include "SystemDate.h"

namespace e2e {

namespace {

// Also once around the whole run, for tests that do not use CEndToEndTest.
class CLeftoverEnvironment : public ::testing::Environment {
public:
    void SetUp() override { KillLeftovers(); }
    void TearDown() override { KillLeftovers(); }
};

::testing::Environment* const s_pLeftoverEnvironment = ::testing::AddGlobalTestEnvironment(new CLeftoverEnvironment);

// What the shell and the modules hand each other through the workstation's
// profile folder; the practice's own settings there are rewritten with it.
const char* const kHandOffFiles[] = { "C:\\kprofile\\kemrech.ini", "C:\\kprofile\\kemttx.ini",
                                      "C:\\kprofile\\Kemiphone.ini" };

}  // namespace

std::string BinDir()
{
    // A preprocessor macro: the build must define it or this does not compile.
    return MIVORA_BIN_DIR;
}

std::string PracticeDrive()
{
    return "M:";
}

void BuildPractice(DemoPracticeOptions opts)
{
    opts.drive = PracticeDrive();
    opts.binDir = BinDir();
    // The drive's root folder must exist; otherwise the test stops before anything is written.
    if (!FileExists(opts.drive + "\\"))
        throw CTestStop("drive " + opts.drive + " is not mapped (scripts/test.sh maps it to each lane's drive-m)");
    // Nothing an earlier test left behind: no hand-off, no chosen day.
    for (const char* pszFile : kHandOffFiles) ::DeleteFileA(pszFile);
    ClearSystemDate();
    std::string error;
    // Any outcome but Built stops the test with the builder's error text.
    if (BuildDemoPractice(opts, &error) != DemoOutcome::Built) throw CTestStop("practice not built: " + error);
}

std::vector<std::string> ReadLog(const std::string& path)
{
    std::vector<std::string> lines;
    std::string bytes = ReadWholeFile(path);
    size_t start = 0;
    // Splits on '\n' and drops one trailing '\r': "A\r\nB\n" gives "A" and "B", with no empty last
    // line, because the loop ends once start reaches the size.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool WaitForLogLine(const std::string& path, const std::string& text, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        for (const std::string& line : ReadLog(path)) {
            if (line.find(text) != std::string::npos) return true;
        }
        // The time is checked after a read, so a line already there is found even with a timeout
        // of 0; unsigned subtraction keeps the elapsed time right across a tick wrap.
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        ::Sleep(50);
    }
}

namespace {

// The frame library's command for Alt+9.
const UINT kAlt9 = 32779;

size_t CountStarts(const std::string& log)
{
    size_t n = 0;
    for (const std::string& line : ReadLog(log))
        if (line.compare(0, 5, "START") == 0) ++n;
    return n;
}

void WriteIniValue(const std::string& file, const char* pszSection, const char* pszKey, const char* pszValue)
{
    ::WritePrivateProfileStringA(pszSection, pszKey, pszValue, file.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());  // flush
}

}  // namespace

void InstallBarrier(const std::string& programFolder, const std::string& menusIni)
{
    const std::string exe = programFolder + "\\BARRIER.EXE";
    // FALSE lets the copy overwrite a BARRIER.EXE that is already there.
    if (!::CopyFileA((BinDir() + "\\standin.exe").c_str(), exe.c_str(), FALSE)) throw CTestStop("no " + exe);
    WriteIniValue(programFolder + "\\BARRIER.ini", "STANDIN", "ExitAfterStart", "1");
    char szSections[4096] = {};
    ::GetPrivateProfileSectionNamesA(szSections, sizeof szSections, menusIni.c_str());
    // The section names come back as a list of strings, each ended by a null and closed by an
    // empty one, so the walk stops at the first empty name.
    for (const char* p = szSections; *p; p += std::strlen(p) + 1)
        WriteIniValue(menusIni, p, "Alt9", "BARRIER.EXE");
}

bool PassBarrier(HWND hwndFrame, const std::string& programFolder)
{
    if (!hwndFrame) {
        ADD_FAILURE() << "no frame to post Alt+9 to";
        return false;
    }
    const std::string log = programFolder + "\\BARRIER.log";
    // Counted before posting, so a start from an earlier barrier is not taken for this one.
    const size_t nBefore = CountStarts(log);
    PostCommand(hwndFrame, kAlt9);
    const DWORD dwStart = ::GetTickCount();
    // Done once the START count has grown, or failed after 20 s, polled every 20 ms.
    while (CountStarts(log) == nBefore) {
        if (::GetTickCount() - dwStart >= 20000) {
            ADD_FAILURE() << "the shell did not start BARRIER.EXE on Alt+9";
            return false;
        }
        ::Sleep(20);
    }
    return true;
}

}  // namespace e2e
