#include "frame/MainFrame.h"

// The shared station file: sign-in and check at start, release at exit.
// Both come with the station file; until then every workstation is
// considered to have left cleanly.

bool CMainFrame::CheckStations(bool)
{
    return true;
}

bool CMainFrame::ReleaseStation()
{
    return true;
}
