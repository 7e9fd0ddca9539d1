// Starting the suite's programs: one rule for the paths a start may use, one
// test of a shell start's result and one message for a program that cannot
// be started, whichever way the program is started.
#pragma once
#include <windows.h>

#include "AfxString.h"

// True when a program path and a working directory (null: the caller's)
// are short enough to start a program with. Wine aborts the starting
// process on a longer working directory, so check before any start.
bool FitsStartPaths(const char* pszProgram, const char* pszDirectory);

// A program started as a new process, not waited for.
struct CProcessStart {
    CString strProgram;      // the program's path, checked with FitsStartPaths
    CString strCommandLine;  // the whole command line, program included
    // Whether the program's path is also given apart from the command line
    // (the system then takes it as it stands, blanks and all).
    bool bProgramApart = false;
    const char* pszDirectory = nullptr;  // working directory; null: ours
    DWORD dwCreationFlags = 0;
    DWORD dwStartFlags = 0;  // STARTF_*
    WORD wShowWindow = SW_SHOWDEFAULT;
};
// False when the paths do not fit or the system refuses the start.
bool StartProcess(const CProcessStart& start);

// ShellExecuteA, after FitsStartPaths: paths too long give SE_ERR_PNF
// without any start being tried.
HINSTANCE ShellStartProgram(HWND hwndOwner, const char* pszVerb, const char* pszProgram,
                            const char* pszParameters, const char* pszDirectory, int nShow);
// True when a shell start's result says the program was started: above 32,
// the values up to 32 being the system's failure codes.
bool IsShellStartSuccess(HINSTANCE hResult);
// The number a shell start returned, as its failure message shows it.
int ShellStartNumber(HINSTANCE hResult);

// "Impossible de démarrer le module - " followed by the program's path.
CString ModuleStartFailureText(const char* pszPath);
// The same after the number the system returned:
// "Erreur n° 2 - Impossible de démarrer le module - " followed by the path.
CString ModuleStartFailureText(int nReturned, const char* pszPath);
