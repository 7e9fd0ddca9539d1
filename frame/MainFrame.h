// The shell's only top-level window: settings, start-up checks, code entry,
// command dispatch and the end of the day.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

#include "contracts/KemFrame.h"
#include "framework/AfxGdi.h"
#include "framework/AfxString.h"
#include "framework/InstanceMutex.h"
#include "practice/PracticePlaces.h"
#include "stations/DatabaseVersion.h"
#include "view/HomeViewHost.h"

class CChildView;

// The home view's child-window id.
const UINT ID_HOME_VIEW = 2000;

// What this start asks of the frame, as the command line gave it.
struct CFrameStart {
    long lPatientNumber = 0;
    CString strMenuValue;  // "KEMUSER" included
    // Given up when the window goes, so that the next copy may start.
    CInstanceMutex* pInstanceMutex = nullptr;
};

class CMainFrame : public CKemFrame, public IHomeViewHost {
public:
    explicit CMainFrame(const CFrameStart& start);
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL DestroyWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- what the start-up series asks
    // The start's menu value: empty for a normal start (KEMUSER included).
    const CString& StartMenuValue() const { return m_strStartMenu; }
    bool IsDatabaseOk() const { return m_database.bDatabaseOk; }
    bool IsEClaimAutoStart() const { return m_bEClaimAutoStart; }
    CChildView* GetHomeView() const { return m_pHomeView.get(); }
    CPracticePlaces Places() const { return PlacesOf(*this); }
    // The focus goes where typing is expected: the frame during code entry,
    // else the home view.
    void TakeFocus();
    // Without a practitioner's card, asks for one and starts the card reader.
    void CheckPsCard();
    // Opens the global memo when the user has one and it is not open.
    void OpenGlobalMemo();
    // After the database mismatch warning: the day ends as by the exit
    // command, whatever key the menus give that command.
    void EndDayOnDatabaseMismatch();

    // ---- the exit command
    // When nCommand's button carries the exit command, ends the day and
    // returns true; the window is left to the caller.
    bool DoExitCommand(WPARAM nCommand);

    // ---- IHomeViewHost
    CKemFrame& KemFrame() override { return *this; }
    bool IsCodeEntry() const override { return m_bCodeEntry; }
    void StartCodeEntry(int nKind) override;
    const CString& AccountsCode() const override { return m_database.strAccountsCode; }
    const CString& StatsCode() const override { return m_database.strStatsCode; }
    HCURSOR ZoneCursor() const override { return m_zoneCursor.get(); }
    HFONT TextFont() const override { return m_fontText.GetSafeHandle(); }
    bool EndDayOnExitCommand(WPARAM nCommand) override;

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
    bool HasPsNumber() const { return m_database.HasPsNumber(); }
    void UpdateDatabaseFindings();
    void CheckWorkingDisk();
    void SetDataProtectionNotice();
    void ReadEClaimAutoStart();
    bool IsStationCheckEnabled() const;
    void OnCodeComplete();
    void OnMenuSwitch(LPARAM lParam);
    bool OnEscape();
    void SwitchMenu(const char* pszMenu);
    LRESULT RefreshHomeView();
    // The exit clean-up: the memo tool and the background tools told to
    // close, the station released, the temporary files deleted.
    void EndDay();

    struct CursorDestroy {
        void operator()(HCURSOR h) const { ::DestroyCursor(h); }
    };

    CString m_strStartMenu;
    // A KEMUSER start: a normal start whose station check is not the full one.
    bool m_bKemUserStart = false;
    CInstanceMutex* m_pInstanceMutex;  // borrowed from the application
    CDatabaseFindings m_database;
    bool m_bEClaimAutoStart = false;
    std::unique_ptr<std::remove_pointer<HCURSOR>::type, CursorDestroy> m_zoneCursor;
    int m_nCodeLength = 0;
    char m_szCodeTyped[4] = {};
    int m_nCodeKind = 0;
    bool m_bCodeEntry = false;
    CFont m_fontText;
    std::unique_ptr<CChildView> m_pHomeView;
};
