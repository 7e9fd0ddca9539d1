#include "frame/ProgramStart.h"

#include <shellapi.h>

#include <cstring>

bool FitsStartPaths(const char* pszProgram, const char* pszDirectory)
{
    // A current directory leaves room for its closing backslash and the
    // terminator within MAX_PATH.
    if (pszDirectory && std::strlen(pszDirectory) > MAX_PATH - 2) return false;
    return std::strlen(pszProgram) < MAX_PATH;
}

HINSTANCE ShellStartProgram(HWND hwndOwner, const char* pszVerb, const char* pszProgram, const char* pszParameters,
                            const char* pszDirectory, int nShow)
{
    if (!FitsStartPaths(pszProgram, pszDirectory)) return reinterpret_cast<HINSTANCE>(SE_ERR_PNF);
    return ::ShellExecuteA(hwndOwner, pszVerb, pszProgram, pszParameters, pszDirectory, nShow);
}

bool IsShellStartSuccess(HINSTANCE hResult)
{
    // 32 and below are the documented failure codes.
    return reinterpret_cast<INT_PTR>(hResult) > 32;
}
