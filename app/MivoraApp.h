// The application object: decides whether this start may go on, builds and
// shows the main frame, then runs the start-up checks in their fixed order.
#pragma once
#include <memory>

#include "contracts/KemFrame.h"
#include "framework/AfxWin.h"
#include "framework/InstanceMutex.h"

class CMainFrame;

class CMivoraApp : public CWinApp {
public:
    CMivoraApp();
    ~CMivoraApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    // False when the frame's window has gone meanwhile.
    bool ShowMainFrame(CMainFrame* pFrame);
    void RunStartupSeries(CMainFrame* pFrame);
    void CloseOnDatabaseMismatch(CMainFrame* pFrame);

    // "MIVORAAPP": one copy per session. Its handle stays until the process
    // ends; its ownership goes with the main window.
    std::unique_ptr<CInstanceMutex> m_pInstanceMutex;
    // The command line: patient number, caller window, menu value.
    CCmdParser m_cmdInfo;
    // The main frame object: it outlives its window and goes once the
    // message loop has ended.
    std::unique_ptr<CMainFrame> m_pFrame;
};
