// The workstation configuration tools of a new installation.
#pragma once
#include "framework/AfxString.h"
#include "practice/PracticePlaces.h"

// During the first days of an installation, starts the profile and hardware
// inventory tools until each has done its job once for this computer;
// strToday is "YYYYMMDD".
void RunWorkstationTools(const CPracticePlaces& places, const CString& strToday);

// Starts a program with "<path>" "<argument>" and does not wait for it.
// False after the message "Impossible de démarrer le module - <path>" when
// it cannot be started, a command line longer than the 260 characters the
// tools have always been started with included.
bool RunTool(const char* pszExecutable, const char* pszArgument);
