/*
 * Holds the shell's mutex handle and command line, and releases the mutex's ownership once.
 */
#include "app/AppGlobals.h"

HANDLE g_hInstanceMutex = nullptr;
CCmdParser g_cmdInfo;

void ReleaseInstanceMutex()
{
    if (g_hInstanceMutex) {
        ::ReleaseMutex(g_hInstanceMutex);
        g_hInstanceMutex = nullptr;
    }
}
