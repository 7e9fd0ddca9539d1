// The shell's only top-level window: settings, start-up checks, code entry,
// command dispatch and the end of the day.
#pragma once
#include <windows.h>

#include "contracts/KemFrame.h"
#include "framework/AfxGdi.h"
#include "framework/AfxString.h"
#include "stations/StationEvents.h"

class CChildView;

// Command numbers of the shell.
enum : UINT {
    ID_CMD_ESCAPE = 1004,
    ID_CMD_F1 = 1071,
    ID_CMD_F3 = 1073,
    ID_CMD_F5 = 1075,
    ID_CMD_F6 = 1076,
    ID_CMD_F8 = 1078,
    ID_CMD_F11 = 1081,
    ID_CMD_F12 = 1082,
    ID_CMD_MAIN_MENU = 1300,
    ID_CMD_REDRAW_CORNER = 3000,
    ID_CMD_MENU_SWITCH = 5010,
    ID_CMD_TOOL_EXIT = 8001,
    ID_CMD_FRAME_SHOWN = 8029,
    ID_CMD_TOOL_WAKE = 8039,
    ID_CMD_ALT1 = 32771,
    ID_CMD_ALT9 = 32779,
    ID_CMD_GLOBAL_MEMO = 32880,
};

// The memo tool's exit message.
const UINT WM_MEMO_EXIT = WM_USER + 5;

// The home view's child-window id.
const UINT ID_HOME_VIEW = 2000;

// Code-entry kinds.
enum { CODE_KIND_START = 1, CODE_KIND_ACCOUNTS = 2, CODE_KIND_STATS = 3 };

class CMainFrame : public CKemFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL DestroyWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- start-up checks, each catching its own failures
    void CheckDatabaseVersion();
    void CheckSystemDate();
    bool CheckStations(bool bFullCheck);
    void StartCompanionServices();
    bool CheckReferenceUpdate();
    void CheckBackupReminder();
    void CheckAccountingClosure();
    bool RunWorkstationTools();

    // ---- operations used by the start-up and the commands
    void OpenGlobalMemo();
    bool CheckPsCard();
    LRESULT RefreshHomeView();
    bool DoExitCommand(WPARAM nCommand);
    bool ReleaseStation();
    // Leaves the trace of an unclean exit on the database drive.
    void LogStationEvent(const CString& strAddress, const CString& strTime, StationEventKind kind);
    void OpenLettersAndMailing();

    // Starts code entry of the given kind with an empty buffer.
    void StartCodeEntry(int nKind);
    // The install drive: the user directory's first character, its case
    // kept (C when there is no user directory).
    char InstallDrive() const;

    // ---- members shared with the other subsystems
    bool m_bMutexReleased = false;
    bool m_bEClaimAutoStart = false;
    HCURSOR m_hZoneCursor = nullptr;  // owned: destroyed with the frame
    char m_szPsNumber[10];
    int m_nCodeLength = 0;
    char m_szCodeTyped[4];
    int m_nCodeKind = 0;
    bool m_bCodeEntry = false;
    CString m_strStatsCode;
    CString m_strAccountsCode;
    CString m_strStartCode;
    CFont m_fontText;
    bool m_bDatabaseOk = true;
    CChildView* m_pHomeView = nullptr;  // owned

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The end of the window does not delete the object: whoever created the
    // frame owns it. A window may go while code of the frame still runs (a
    // message box shown during construction or by a command lets a close
    // request through), and that code must still find a whole object.
    void PostNcDestroy() override {}

private:
    void OnLButtonDownFrame(UINT nFlags, POINT pt);
    void OnChar(UINT nChar);
    void OnClose() override;
    void OnSysCommandFrame(UINT nId, LPARAM lParam);
    void CreateHomeView();
    void CheckWorkingDisk();
    void SetDataProtectionNotice();
    void ReadEClaimAutoStart();
    bool IsStationCheckEnabled() const;
    void OnCodeComplete();
    void OnMenuSwitch(LPARAM lParam);
    bool OnEscape();
    void SwitchMenu(const char* pszMenu);

    // A KEMUSER start: a normal start whose station check is not the full one.
    bool m_bKemUserStart = false;
};

// The main frame of the running program (null before it exists).
CMainFrame* GetMainFrame();
