// workstation.exe <mailbox folder>: one workstation of a multi-workstation
// test, running in that workstation's own Wine prefix. It carries out the
// test's requests on this workstation (start Mivora, read and answer its
// message boxes, press keys, end or kill it) and replies; see Workstation.h.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "framework/AfxHandle.h"
#include "Mailbox.h"
#include "tools/demo/DemoPractice.h"
#include "tools/demo/DemoSettings.h"

namespace {

// Mivora's folder on the shared practice drive, used also as its working directory.
const char kProgramFolder[] = "M:\\mivora";

// Passed to FindShellProc through EnumWindows' LPARAM: bBox selects a dialog-class window over any
// other, and hwnd receives the first match or stays null.
struct ShellSearch {
    bool bBox;  // a message box of Mivora, else its frame
    HWND hwnd;
};

// Matches a visible top-level window captioned exactly "Mivora", of class "#32770" when a box is
// sought and of any other class for the frame. A longer caption is cut to 15 characters and so
// never equals "Mivora". Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindShellProc(HWND hwnd, LPARAM lParam)
{
    ShellSearch* pSearch = reinterpret_cast<ShellSearch*>(lParam);
    char szCaption[16] = {}, szClass[16] = {};
    ::GetWindowTextA(hwnd, szCaption, sizeof szCaption);
    ::GetClassNameA(hwnd, szClass, sizeof szClass);
    // The frame exists, hidden, while the checks of its construction run.
    if (!::IsWindowVisible(hwnd) || std::string(szCaption) != "Mivora" ||
        (std::string(szClass) == "#32770") != pSearch->bBox)
        return TRUE;
    pSearch->hwnd = hwnd;
    return FALSE;
}

HWND FindShellWindow(bool bBox)
{
    ShellSearch search = { bBox, nullptr };
    ::EnumWindows(&FindShellProc, reinterpret_cast<LPARAM>(&search));
    return search.hwnd;
}

// Polls every 10 ms; a zero timeout still makes one search.
HWND WaitForShellWindow(bool bBox, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (HWND hwnd = FindShellWindow(bBox)) return hwnd;
        if (::GetTickCount() - dwStart >= dwTimeoutMs) return nullptr;
        ::Sleep(10);
    }
}

// Caption, text, "1" when an icon shows, the buttons present among OK, Yes
// and No, and the default button's id.
std::vector<std::string> DescribeBox(HWND hwndBox)
{
    char szCaption[256] = {};
    ::GetWindowTextA(hwndBox, szCaption, sizeof szCaption);
    // The control with id 1088 counts as an icon only when it is visible and answers STM_GETICON
    // with a handle.
    HWND hwndIcon = ::GetDlgItem(hwndBox, 1088);
    bool bIcon = hwndIcon && ::IsWindowVisible(hwndIcon) && ::SendMessageA(hwndIcon, STM_GETICON, 0, 0) != 0;
    std::string buttons;
    // The order is fixed, so a box with Yes and No gives "YESNO" whatever its layout.
    for (int nId : { IDOK, IDYES, IDNO }) {
        if (!::GetDlgItem(hwndBox, nId)) continue;
        buttons += nId == IDOK ? "OK" : nId == IDYES ? "YES" : "NO";
    }
    // The default button is drawn as such (Wine's boxes leave DM_GETDEFID
    // at IDOK).
    int nDefaultId = 0;
    for (int nId : { IDOK, IDYES, IDNO }) {
        HWND hwndButton = ::GetDlgItem(hwndBox, nId);
        // A later match overwrites an earlier one, so of several buttons with this style the last
        // of OK, Yes, No wins; none gives 0.
        if (hwndButton && (::GetWindowLongA(hwndButton, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) nDefaultId = nId;
    }
    // WaitForBox reads these five values by position, so their order must stay as it is.
    return { szCaption, e2e::MessageBoxText(hwndBox), bIcon ? "1" : "0", buttons, std::to_string(nDefaultId) };
}

// Ends what Mivora started from the practice (the integrity tool...).
void EndPracticePrograms()
{
    // Every process whose image path begins with "M:\", in any case, is terminated and waited on
    // for up to 5 s. That takes in Mivora and anything launched from the practice drive. A process
    // that cannot be opened or queried is skipped.
    CAutoHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL b = ::Process32First(snapshot, &entry); b; b = ::Process32Next(snapshot, &entry)) {
        CAutoHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE,
                                          FALSE, entry.th32ProcessID));
        char szImage[MAX_PATH] = {};
        DWORD n = sizeof szImage;
        if (!process.IsValid() || !::QueryFullProcessImageNameA(process, 0, szImage, &n)) continue;
        // Only the first three characters are compared.
        if (::CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, szImage, 3, "M:\\", 3) != CSTR_EQUAL) continue;
        ::TerminateProcess(process, 1);
        ::WaitForSingleObject(process, 5000);
    }
}

// The visible top-level windows, for a reply that did not find its window.
std::vector<std::string> VisibleWindows()
{
    // Each line gives the class and the quoted caption, plus the text of a dialog, so that a
    // failed wait shows what was on screen.
    std::vector<std::string> windows;
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) CALLBACK -> BOOL {
            if (!::IsWindowVisible(hwnd)) return TRUE;
            char szCaption[256] = {}, szClass[64] = {};
            ::GetWindowTextA(hwnd, szCaption, sizeof szCaption);
            ::GetClassNameA(hwnd, szClass, sizeof szClass);
            std::string line = std::string(szClass) + " \"" + szCaption + "\"";
            if (std::string(szClass) == "#32770") line += ": " + e2e::MessageBoxText(hwnd);
            reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(line);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Serves one mailbox. m_shell is the Mivora process, and m_others holds the programs started by
// "run" until "endall" or "quit" clears them.
class CAgent {
public:
    explicit CAgent(const std::string& strMailbox) : m_strMailbox(strMailbox) {}
    void Run();

private:
    // False when the request asks the agent to end.
    bool Handle(const MailboxMessage& request, MailboxMessage* pReply);
    DWORD Number(const MailboxMessage& request, size_t i) const
    {
        // A missing value gives 0, as does non-numeric text, so a missing timeout means a single
        // attempt.
        return i < request.values.size() ? std::strtoul(request.values[i].c_str(), nullptr, 10) : 0;
    }
    std::string Text(const MailboxMessage& request, size_t i) const
    {
        return i < request.values.size() ? request.values[i] : std::string();
    }

    std::string m_strMailbox;
    e2e::CProgram m_shell;
    std::vector<std::unique_ptr<e2e::CProgram>> m_others;
};

void CAgent::Run()
{
    unsigned nLast = 0;
    MailboxMessage request;
    // A request older than this agent is not for it.
    if (ReadMessage(m_strMailbox + "\\request", &request)) nLast = request.nSequence;
    // The "ready" file, with sequence 0, tells the test that the agent is listening.
    WriteMessage(m_strMailbox + "\\ready", { 0, "ok", {} });
    for (;;) {
        // Polls every 2 ms, skipping an absent, incomplete or already handled request.
        if (!ReadMessage(m_strMailbox + "\\request", &request) || request.nSequence == nLast) {
            ::Sleep(2);
            continue;
        }
        nLast = request.nSequence;
        MailboxMessage reply = { request.nSequence, "ok", {} };
        bool bGoOn = Handle(request, &reply);
        // The reply is written even for "quit" before the loop ends, so the test's call for it
        // completes.
        WriteMessage(m_strMailbox + "\\reply", reply);
        if (!bGoOn) return;
    }
}

bool CAgent::Handle(const MailboxMessage& request, MailboxMessage* pReply)
{
    const std::string& verb = request.word;
    bool bOk = true;
    if (verb == "setup") {
        // This workstation's profile for the practice on M:, and an empty
        // temporary folder.
        DemoPracticeOptions options;
        options.stationAddress = Text(request, 0);
        std::string error;
        ::CreateDirectoryA("C:\\kprofile", nullptr);
        ::CreateDirectoryA("C:\\tmp", nullptr);
        ::DeleteFileA("C:\\tmp\\ipconfig.ini");
        bOk = WriteWorkstationProfile("M:", options, &error);
        // The error text is sent as the reply's first value whether or not the profile was
        // written.
        pReply->values.push_back(error);
    } else if (verb == "start") {
        // The command line, then any variables of the program's environment.
        std::vector<std::string> environment;
        // Values after the first are the "NAME=value" entries of the environment.
        if (request.values.size() > 1) environment.assign(request.values.begin() + 1, request.values.end());
        bOk = m_shell.Start(std::string(kProgramFolder) + "\\Mivora.exe", Text(request, 0), kProgramFolder,
                            environment);
    } else if (verb == "run") {
        m_others.push_back(std::make_unique<e2e::CProgram>());
        std::string exe = Text(request, 0);
        // The program runs in the folder of its own path, the part before the last backslash.
        bOk = m_others.back()->Start(exe, Text(request, 1), exe.substr(0, exe.find_last_of('\\')));
    } else if (verb == "window") {
        bOk = e2e::WaitForWindow(Text(request, 0).c_str(), nullptr, Number(request, 1)) != nullptr;
    } else if (verb == "frame") {
        bOk = WaitForShellWindow(false, Number(request, 0)) != nullptr;
    } else if (verb == "settle") {
        // Until the frame shows, every box is answered No (or OK) and its
        // text is replied.
        DWORD dwStart = ::GetTickCount();
        for (;;) {
            // The frame is checked first, so a frame that is already showing ends the loop at
            // once.
            if (FindShellWindow(false)) break;
            if (HWND hwndBox = FindShellWindow(true)) {
                pReply->values.push_back(e2e::MessageBoxText(hwndBox));
                // Answers No when the box has a No button, else OK, then waits up to 5 s for the
                // box to close before looking again.
                e2e::AnswerMessageBox(hwndBox, ::GetDlgItem(hwndBox, IDNO) ? IDNO : IDOK);
                for (DWORD dwBox = ::GetTickCount(); ::IsWindow(hwndBox) && ::GetTickCount() - dwBox < 5000;)
                    ::Sleep(5);
            }
            // The overall timeout is checked after each pass; running out is a failure even when
            // some boxes were answered.
            if (::GetTickCount() - dwStart >= Number(request, 0)) {
                bOk = false;
                break;
            }
            ::Sleep(10);
        }
    } else if (verb == "box") {
        HWND hwndBox = WaitForShellWindow(true, Number(request, 0));
        bOk = hwndBox != nullptr;
        if (bOk) pReply->values = DescribeBox(hwndBox);
    } else if (verb == "answer") {
        HWND hwndBox = FindShellWindow(true);
        // Fails without clicking when no box shows or the box lacks the requested button.
        bOk = hwndBox && ::GetDlgItem(hwndBox, static_cast<int>(Number(request, 0)));
        if (bOk) e2e::AnswerMessageBox(hwndBox, static_cast<int>(Number(request, 0)));
        // Waits up to 5 s for the box to close; the reply stays ok even if it does not close.
        for (DWORD dwStart = ::GetTickCount(); bOk && ::IsWindow(hwndBox) && ::GetTickCount() - dwStart < 5000;)
            ::Sleep(5);
    } else if (verb == "key") {
        HWND hwndFrame = FindShellWindow(false);
        bOk = hwndFrame != nullptr;
        if (bOk) e2e::PostKey(hwndFrame, Number(request, 0));
    } else if (verb == "exit") {
        bOk = m_shell.WaitForExit(Number(request, 0));
    } else if (verb == "kill") {
        // The reply is ok whatever the termination did.
        m_shell.Terminate();
    } else if (verb == "endall") {
        m_shell.Terminate();
        m_others.clear();
        // Also sweeps the processes started from M: that neither m_shell nor m_others tracks.
        EndPracticePrograms();
    } else if (verb == "ini") {
        char szValue[512] = {};
        ::GetPrivateProfileStringA(Text(request, 1).c_str(), Text(request, 2).c_str(), "(none)", szValue,
                                   sizeof szValue, Text(request, 0).c_str());
        pReply->values.push_back(szValue);
    } else if (verb == "quit") {
        m_shell.Terminate();
        m_others.clear();
        return false;
    } else {
        bOk = false;
        // An unknown verb still fails and is still answered, and the agent keeps running.
        pReply->values.push_back("unknown request " + verb);
    }
    // For a failed wait, the reply adds whether Mivora is running and lists every visible window,
    // which Collect prints to the test's stderr.
    if (!bOk && (verb == "frame" || verb == "box" || verb == "settle" || verb == "window")) {
        std::vector<std::string> windows = VisibleWindows();
        pReply->values.push_back("shell " + std::string(m_shell.IsRunning() ? "running" : "not running"));
        pReply->values.insert(pReply->values.end(), windows.begin(), windows.end());
    }
    pReply->word = bOk ? "ok" : "fail";
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: workstation.exe <mailbox folder>\n");
        // Exit code 2 marks a usage error.
        return 2;
    }
    ::CreateDirectoryA(argv[1], nullptr);
    // The folder was created above if it was absent; a failure there, such as when it already
    // exists, is ignored.
    CAgent(argv[1]).Run();
    return 0;
}
