// The application object: decides whether this start may go on, builds and
// shows the main frame, then runs the start-up checks in their fixed order.
#pragma once
#include <memory>

#include "framework/AfxWin.h"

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

    // The main frame object: it outlives its window and goes once the
    // message loop has ended.
    std::unique_ptr<CMainFrame> m_pFrame;
};
