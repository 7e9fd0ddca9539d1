// Process-wide state of the shell.
#pragma once
#include <windows.h>

#include "contracts/KemFrame.h"

// Named mutex "MIVORAAPP", created owned at start; null once released.
extern HANDLE g_hInstanceMutex;
// The command line: patient number, caller window, menu value.
extern CCmdParser g_cmdInfo;

// Releases ownership of the single-instance mutex once: only while
// g_hInstanceMutex is non-null, which it then sets to null. The handle itself
// is left to the system at process end.
void ReleaseInstanceMutex();
