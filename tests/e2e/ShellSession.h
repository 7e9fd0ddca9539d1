// One run of the real Mivora.exe on a practice built on drive M:, with the
// stand-in modules beside it. Its windows and boxes are searched among the
// shell's own; a practice that cannot be built stops the test. When the
// practice has a day of its own (options.today), the programs the session
// starts find the system clock on that day.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "ScratchDir.h"
#include "SystemDate.h"
#include "tools/demo/DemoPractice.h"

class CShellSession {
public:
    explicit CShellSession(const DemoPracticeOptions& options = DemoPracticeOptions());
    ~CShellSession();
    CShellSession(const CShellSession&) = delete;
    CShellSession& operator=(const CShellSession&) = delete;

    // Starts M:\mivora\Mivora.exe in M:\mivora with these arguments and
    // extra environment entries ("NAME=value").
    void Start(const std::string& strArgs = "", const std::vector<std::string>& environment = {});
    // Starts as Start does, with Wine's trace of the DrawText calls of the
    // shell written to a file of the session: DrawnTexts() tells what the
    // shell has drawn, the dialog without a window text included.
    void StartTracingTexts(const std::string& strArgs = "");
    // The texts the shell has drawn so far (Windows-1252), in their order,
    // measurements left out; a text cut short by the trace ends in "...".
    std::vector<std::string> DrawnTexts() const;
    // True once the shell has drawn this very text (within the time).
    bool WaitForDrawnText(const std::string& strText, DWORD dwTimeoutMs = 10000) const;
    // Starts and waits for the main window (fails the test without one).
    HWND StartAndWaitForFrame(const std::string& strArgs = "");
    // The shell's main window once shown, or null.
    HWND WaitForFrame(DWORD dwTimeoutMs = 20000);
    HWND Frame() const { return m_hwndFrame; }
    bool WaitForExit(DWORD dwTimeoutMs = 20000);
    e2e::CProgram& Program() { return m_program; }
    // A message box of the shell with this caption, or null after the time.
    HWND WaitForMessageBox(const char* pszCaption, DWORD dwTimeoutMs = 20000) const
    {
        return m_program.WaitForMessageBox(pszCaption, dwTimeoutMs);
    }
    // The countdown warning: a visible dialog of the shell, owned by its main
    // window, with the "Fermer" button; null after the time.
    HWND WaitForCountdown(DWORD dwTimeoutMs = 20000) const;

    // Returns once the shell has handled everything posted to it before:
    // Alt+9, which every menu of the practice gives the frame library as
    // the start of BARRIER.EXE, is posted and its start awaited. Whatever an
    // earlier key started has been started by then. False (with a test
    // failure) when the shell did not get there.
    bool Barrier() const;

    // The caption of the frame's command button for a command, "" if none.
    std::string ButtonText(UINT nId) const;
    bool WaitForButtonText(UINT nId, const std::string& strText, DWORD dwTimeoutMs = 5000) const;
    void PressKey(UINT vk) const { e2e::PostKey(m_hwndFrame, vk); }
    void Command(UINT nId, LPARAM lParam = 0) const { e2e::PostCommand(m_hwndFrame, nId, lParam); }
    void Type(const char* pszChars) const { e2e::PostChars(m_hwndFrame, pszChars); }

    // Presses F9, the reminder tool's key, and tells whether the shell
    // started it: module commands do nothing while a code is asked.
    bool RunsModuleCommands() const;

    // The log a stand-in writes beside itself, e.g. LogOf("PATIENTFILE").
    static std::string LogOf(const std::string& strRelativeBaseName);
    // Starts a stand-in of the practice, e.g. "PATIENTFILE.EXE", with args.
    void StartStandIn(const std::string& strExe, const std::string& strArgs = "");

private:
    std::unique_ptr<CSystemDate> m_systemDate;
    std::unique_ptr<CScratchDir> m_traceFolder;
    e2e::CProgram m_program;
    std::vector<std::unique_ptr<e2e::CProgram>> m_standIns;
    HWND m_hwndFrame = nullptr;
};

// A practice whose start code is this.
DemoPracticeOptions WithStartCode(const char* pszCode);
// The frame of any running shell: caption "Mivora", not a dialog.
HWND FindShellFrame();
// The caption menus.ini of the practice gives a menu's button key
// ("F1Label"...).
std::string MenuLabel(const char* pszMenu, const char* pszKey);
// True once the frame's F1 button carries the menu's F1 caption.
bool ShowsMenu(const CShellSession& shell, const char* pszMenu);
// The first line of a log that starts with the text, "" when none does.
std::string FirstLogLine(const std::string& strLog, const std::string& strStart);
// How many lines of a log start with the text.
size_t CountLogLines(const std::string& strLog, const std::string& strStart);
// Writes one INI value (private-profile functions).
void WriteIni(const std::string& strFile, const char* pszSection, const char* pszKey, const char* pszValue);
