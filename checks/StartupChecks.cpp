#include "frame/MainFrame.h"

// Start-up reminders and checks that arrive with their own settings and
// data; each is one operation of the frame that never stops the start-up.

void CMainFrame::CheckSystemDate() {}

void CMainFrame::StartCompanionServices() {}

bool CMainFrame::CheckReferenceUpdate()
{
    return false;
}

void CMainFrame::CheckBackupReminder() {}

void CMainFrame::CheckAccountingClosure() {}

void CMainFrame::RunWorkstationTools() {}
