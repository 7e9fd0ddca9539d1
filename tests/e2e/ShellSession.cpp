/*
 * Builds the demo practice on drive M: and drives one run of Mivora.exe from its program folder.
 * The constructor kills leftovers, builds the practice, installs the barrier and, when a day is
 * given, holds the system date for the session's life. WaitForFrame records the frame handle that
 * PressKey, Command, ButtonText and Barrier post to, so it must succeed before any of them is
 * used. With StartTracingTexts, the process's error output goes to a trace file in a scratch
 * folder, and DrawnTexts parses that file.
 */
#include "ShellSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char kDrive[] = "M:";
const char kProgramFolder[] = "M:\\mivora";
const char kMenus[] = "M:\\kem\\user1\\menus.ini";
// The caption buffer holds 15 characters, so a longer caption that starts with "Mivora" does not
// match. Class "#32770" is the dialog class, which leaves out the shell's message boxes that share
// the caption.
bool IsShellFrame(HWND hwnd)
{
    char szCaption[16] = {};
    char szClass[64] = {};
    ::GetWindowTextA(hwnd, szCaption, sizeof szCaption);
    ::GetClassNameA(hwnd, szClass, sizeof szClass);
    return std::string(szCaption) == "Mivora" && std::string(szClass) != "#32770";
}

struct FindFrameData {
    HWND hwnd;
};

// Stops the enumeration at the first match by returning FALSE, so only one frame is reported.
BOOL CALLBACK FindFrameProc(HWND hwnd, LPARAM lParam)
{
    if (IsShellFrame(hwnd)) {
        reinterpret_cast<FindFrameData*>(lParam)->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

const char kTraceFile[] = "drawtext.trace";
const char kTracedCall[] = ":DrawTextExW L\"";
const unsigned kCalcRect = DT_CALCRECT;

// The text of one traced DrawTextExW line, from its UTF-16 form with Wine's
// escapes (\n, \r, \t, \", \\, \XXXX); its flags in *pdwFlags.
std::string TracedText(const std::string& line, size_t nStart, DWORD* pdwFlags)
{
    std::wstring text;
    size_t i = nStart;
    while (i < line.size() && line[i] != '"') {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            text += static_cast<wchar_t>(static_cast<unsigned char>(line[i++]));
            continue;
        }
        char c = line[i + 1];
        if (c == 'n') text += L'\n';
        else if (c == 'r') text += L'\r';
        else if (c == 't') text += L'\t';
        else if (c == '"' || c == '\\') text += static_cast<wchar_t>(c);
        else {
            text += static_cast<wchar_t>(std::strtoul(line.substr(i + 1, 4).c_str(), nullptr, 16));
            i += 5;
            continue;
        }
        i += 2;
    }
    // A closing quote followed by "..." means the trace cut the text short, so the marker is added
    // back after conversion.
    const bool bCut = line.compare(i, 4, "\"...") == 0;
    // After the text: ", <length>, <rectangle> <flags in hex>".
    size_t nFlags = line.find_last_of(' ');
    *pdwFlags = nFlags == std::string::npos ? 0 : std::strtoul(line.c_str() + nFlags + 1, nullptr, 16);
    // Twice the wide length plus one is room for any 1252 output. A failed conversion leaves an
    // empty string.
    std::string ansi(text.size() * 2 + 1, '\0');
    int n = ::WideCharToMultiByte(1252, 0, text.data(), static_cast<int>(text.size()), &ansi[0],
                                  static_cast<int>(ansi.size()), nullptr, nullptr);
    ansi.resize(n > 0 ? n : 0);
    return bCut ? ansi + "..." : ansi;
}

}  // namespace

// Searches every top-level window, not just this session's program, and returns null when none
// matches.
HWND FindShellFrame()
{
    FindFrameData data = { nullptr };
    ::EnumWindows(&FindFrameProc, reinterpret_cast<LPARAM>(&data));
    return data.hwnd;
}

// Returns "" when the key is absent; labels are cut at 255 characters.
std::string MenuLabel(const char* pszMenu, const char* pszKey)
{
    char szLabel[256] = {};
    ::GetPrivateProfileStringA(pszMenu, pszKey, "", szLabel, sizeof szLabel, "M:\\kem\\user1\\menus.ini");
    return szLabel;
}

bool ShowsMenu(const CShellSession& shell, const char* pszMenu)
{
    return shell.WaitForButtonText(1071, MenuLabel(pszMenu, "F1Label"));
}

// An empty prefix matches the first line, and a missing log gives "".
std::string FirstLogLine(const std::string& strLog, const std::string& strStart)
{
    for (const std::string& line : e2e::ReadLog(strLog))
        if (line.compare(0, strStart.size(), strStart) == 0) return line;
    return "";
}

size_t CountLogLines(const std::string& strLog, const std::string& strStart)
{
    size_t n = 0;
    for (const std::string& line : e2e::ReadLog(strLog))
        if (line.compare(0, strStart.size(), strStart) == 0) ++n;
    return n;
}

// A null value deletes the key, which is how the tests make an entry absent.
void WriteIni(const std::string& strFile, const char* pszSection, const char* pszKey, const char* pszValue)
{
    ::WritePrivateProfileStringA(pszSection, pszKey, pszValue, strFile.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, strFile.c_str());  // flush
}

// The practice is always built on M:, whatever drive the options name, because every path in these
// tests assumes it.
CShellSession::CShellSession(const DemoPracticeOptions& options)
{
    // What an earlier session started would hold the practice's files.
    e2e::KillLeftovers();
    DemoPracticeOptions practice = options;
    practice.drive = kDrive;
    e2e::BuildPractice(practice);
    e2e::InstallBarrier(kProgramFolder, kMenus);
    if (!options.today.empty()) m_systemDate = std::make_unique<CSystemDate>(options.today);
}

// Only a tracing session terminates the program here, so that the trace file is complete before it
// is echoed.
CShellSession::~CShellSession()
{
    if (!m_traceFolder) return;
    m_program.Terminate();
    // Whatever else the shell wrote there (a heap check's reports) goes on
    // to the test's own standard error, where the run looks for it.
    for (const std::string& line : e2e::ReadLog(m_traceFolder->File(kTraceFile)))
        if (line.find(":trace:text:") == std::string::npos) std::fprintf(stderr, "%s\n", line.c_str());
}

// A failed start is a non-fatal failure; the test goes on and its later waits return null.
void CShellSession::Start(const std::string& strArgs, const std::vector<std::string>& environment)
{
    EXPECT_TRUE(m_program.Start(std::string(kProgramFolder) + "\\Mivora.exe", strArgs, kProgramFolder, environment));
}

void CShellSession::StartTracingTexts(const std::string& strArgs)
{
    m_traceFolder = std::make_unique<CScratchDir>();
    // The start returns once the new process runs: the request is read by then.
    CErrorOutput errorOutput(m_traceFolder->File(kTraceFile));
    EXPECT_TRUE(m_program.Start(std::string(kProgramFolder) + "\\Mivora.exe", strArgs, kProgramFolder,
                                { WineDebugWith("trace+text") }));
}

// Without a trace folder, for example after a plain Start, the list is empty.
std::vector<std::string> CShellSession::DrawnTexts() const
{
    std::vector<std::string> texts;
    if (!m_traceFolder) return texts;
    for (const std::string& line : e2e::ReadLog(m_traceFolder->File(kTraceFile))) {
        size_t nCall = line.find(kTracedCall);
        if (nCall == std::string::npos) continue;
        DWORD dwFlags = 0;
        // The offset points just past the opening quote of the wide-string literal.
        std::string text = TracedText(line, nCall + std::strlen(kTracedCall), &dwFlags);
        // A call with DT_CALCRECT (0x400) only measures the text. For example, flags 420 include
        // it, so that text is dropped.
        if (!(dwFlags & kCalcRect)) texts.push_back(text);
    }
    return texts;
}

// Rereads the whole trace on each poll and checks at least once, even with a timeout of zero.
bool CShellSession::WaitForDrawnText(const std::string& strText, DWORD dwTimeoutMs) const
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        for (const std::string& text : DrawnTexts())
            if (text == strText) return true;
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return false;
        ::Sleep(50);
    }
}

HWND CShellSession::StartAndWaitForFrame(const std::string& strArgs)
{
    Start(strArgs);
    HWND hwnd = WaitForFrame();
    EXPECT_NE(hwnd, nullptr) << "no main window";
    return hwnd;
}

// Gives up early once the program has exited, rather than waiting out the time.
HWND CShellSession::WaitForFrame(DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        for (HWND hwnd : m_program.VisibleWindows()) {
            if (IsShellFrame(hwnd)) {
                m_hwndFrame = hwnd;
                return hwnd;
            }
        }
        if (::GetTickCount() - dwStart >= dwTimeoutMs || !m_program.IsRunning()) return nullptr;
        ::Sleep(20);
    }
}

HWND CShellSession::WaitForCountdown(DWORD dwTimeoutMs) const
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        for (HWND hwnd : m_program.VisibleWindows()) {
            char szClass[16] = {}, szButton[16] = {};
            ::GetClassNameA(hwnd, szClass, sizeof szClass);
            HWND hwndOwner = ::GetWindow(hwnd, GW_OWNER);
            ::GetDlgItemTextA(hwnd, IDOK, szButton, sizeof szButton);
            // Excluding message boxes and requiring the "Fermer" OK button sets the countdown
            // apart from the shell's other dialogs.
            if (std::strcmp(szClass, "#32770") == 0 && !e2e::IsMessageBox(hwnd) && hwndOwner &&
                IsShellFrame(hwndOwner) && std::strcmp(szButton, "Fermer") == 0)
                return hwnd;
        }
        if (::GetTickCount() - dwStart >= dwTimeoutMs || !m_program.IsRunning()) return nullptr;
        ::Sleep(20);
    }
}

bool CShellSession::Barrier() const
{
    return e2e::PassBarrier(m_hwndFrame, kProgramFolder);
}

bool CShellSession::WaitForExit(DWORD dwTimeoutMs)
{
    return m_program.WaitForExit(dwTimeoutMs);
}

std::string CShellSession::ButtonText(UINT nId) const
{
    HWND hwndButton = ::GetDlgItem(m_hwndFrame, static_cast<int>(nId));
    // A hidden button counts as none, so a menu whose F1 key is hidden reads as "".
    if (!hwndButton || !::IsWindowVisible(hwndButton)) return std::string();
    char szText[256] = {};
    ::GetWindowTextA(hwndButton, szText, sizeof szText);
    return szText;
}

bool CShellSession::WaitForButtonText(UINT nId, const std::string& strText, DWORD dwTimeoutMs) const
{
    DWORD dwStart = ::GetTickCount();
    // A do-while, so the text is checked once even with a zero timeout.
    do {
        if (ButtonText(nId) == strText) return true;
        ::Sleep(50);
    } while (::GetTickCount() - dwStart < dwTimeoutMs);
    return false;
}

bool CShellSession::RunsModuleCommands() const
{
    // The count is taken over the whole system, so a reminder tool already running is covered by
    // comparing before and after the barrier.
    const size_t nBefore = e2e::CountProcesses("APPTREMIND.EXE");
    PressKey(VK_F9);
    return Barrier() && e2e::CountProcesses("APPTREMIND.EXE") > nBefore;
}

DemoPracticeOptions WithStartCode(const char* pszCode)
{
    DemoPracticeOptions options;
    options.startCode = pszCode;
    return options;
}

std::string CShellSession::LogOf(const std::string& strRelativeBaseName)
{
    return std::string(kProgramFolder) + "\\" + strRelativeBaseName + ".log";
}

void CShellSession::StartStandIn(const std::string& strExe, const std::string& strArgs)
{
    auto program = std::make_unique<e2e::CProgram>();
    EXPECT_TRUE(program->Start(std::string(kProgramFolder) + "\\" + strExe, strArgs, kProgramFolder, {}));
    m_standIns.push_back(std::move(program));
}
