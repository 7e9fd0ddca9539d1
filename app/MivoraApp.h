// The application object: decides whether this start may go on, builds and
// shows the main frame, then runs the start-up checks in their fixed order.
#pragma once
#include "framework/AfxWin.h"

class CMainFrame;

class CMivoraApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    void ShowMainFrame(CMainFrame* pFrame);
    void RunStartupSeries(CMainFrame* pFrame);
    void CloseOnDatabaseMismatch(CMainFrame* pFrame);
};
