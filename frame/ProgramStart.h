// Starting the suite's companion programs within the paths the platform can
// start a program with.
#pragma once
#include <windows.h>

// True when a program path and a working directory (null: the caller's)
// are short enough to start a program with. Wine aborts the starting
// process on a longer working directory, so check before any start.
bool FitsStartPaths(const char* pszProgram, const char* pszDirectory);
// ShellExecuteA, after FitsStartPaths: paths too long give SE_ERR_PNF
// without any start being tried.
HINSTANCE ShellStartProgram(HWND hwndOwner, const char* pszVerb, const char* pszProgram,
                            const char* pszParameters, const char* pszDirectory, int nShow);
// True when a ShellExecute result says the program was started.
bool IsShellStartSuccess(HINSTANCE hResult);
