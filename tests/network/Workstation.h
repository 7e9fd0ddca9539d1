// The workstations of a multi-workstation test, each its own Wine prefix
// with its own wineserver, all inside one network namespace and sharing the
// practice on M: (see workstations.sh). The test runs on workstation 0's
// prefix and reaches every workstation, its own included, through the agent
// workstation.exe running there: requests and replies go through that
// workstation's mailbox folder on the shared drive W:.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A message box of Mivora as a workstation saw it.
struct SeenBox {
    bool found = false;
    std::string caption;
    std::string text;
    bool hasIcon = false;
    std::string buttons;  // the buttons present in the order OK, YES, NO: "OK", "YESNO"
    int defaultId = 0;
};

class CWorkstation {
public:
    // Workstation k of those the script started (0 .. Count() - 1).
    explicit CWorkstation(int nIndex);

    // How many workstations the script started; 0 outside the script.
    static int Count();
    // The loopback address that answers for workstation k, 127.0.0.<10 + k>.
    static std::string AddressOf(int nIndex);
    // An address of 127.0.0.0/8 that no workstation holds: it never answers.
    static std::string SilentAddress() { return "127.0.0.99"; }

    int Index() const { return m_nIndex; }
    std::string Address() const { return AddressOf(m_nIndex); }

    // Writes this workstation's profile for the practice on M: with this
    // station identity ("" for none) and empties its c:\tmp\ipconfig.ini.
    bool Setup(const std::string& strIdentity);
    bool Setup() { return Setup(Address()); }
    // Starts M:\mivora\Mivora.exe there, in M:\mivora, with these variables
    // ("NAME=value") added to its environment.
    bool Start(const std::string& strArgs = "", const std::vector<std::string>& environment = {});
    // Starts another program there, in its own folder.
    bool Run(const std::string& strExe, const std::string& strArgs = "");
    bool WaitForFrame(DWORD dwTimeoutMs = 20000);
    // Waits for the frame, answering No (or OK) to every box on the way;
    // their texts go to *pBoxes.
    bool Settle(std::vector<std::string>* pBoxes, DWORD dwTimeoutMs = 30000);
    bool WaitForWindowClass(const std::string& strClass, DWORD dwTimeoutMs);
    // The next message box of Mivora (captioned "Mivora"); found is false
    // when none came within the time.
    SeenBox WaitForBox(DWORD dwTimeoutMs = 10000);
    // Clicks a button of the box that shows and waits for the box to go.
    bool Answer(int nButtonId);
    bool PressKey(UINT vk);
    bool WaitForExit(DWORD dwTimeoutMs = 20000);
    // Ends Mivora without its exit, as a crash would.
    void Kill();
    // Ends every program the workstation started.
    void EndAll();
    // An INI value of that workstation's files, "(none)" when absent.
    std::string ReadIni(const std::string& strFile, const std::string& strSection, const std::string& strKey);

    // The same request to every workstation at once (starts at the same
    // moment, say), then every reply; true when all succeeded.
    static bool CallAll(std::vector<CWorkstation>& stations, const std::string& strVerb,
                        const std::vector<std::string>& values, DWORD dwTimeoutMs,
                        std::vector<std::vector<std::string>>* pReplies = nullptr);

    // Sends a request and waits for its reply; false when it failed or
    // did not come in time.
    bool Call(const std::string& strVerb, const std::vector<std::string>& values, DWORD dwTimeoutMs,
              std::vector<std::string>* pReply = nullptr);

private:
    unsigned Post(const std::string& strVerb, const std::vector<std::string>& values);
    bool Collect(unsigned nSequence, DWORD dwTimeoutMs, std::vector<std::string>* pReply);

    int m_nIndex;
    std::string m_strMailbox;
    unsigned m_nSequence;
};
