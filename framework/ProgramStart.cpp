/*
 * Checks a start's paths against MAX_PATH, then starts a program either with CreateProcessA, whose
 * handles are closed at once, or through ShellExecuteA. It also builds the French failure messages
 * that name the program. FitsStartPaths runs before both kinds of start, so a path that is too
 * long never reaches the system.
 */
#include "ProgramStart.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "AfxHandle.h"

bool FitsStartPaths(const char* pszProgram, const char* pszDirectory)
{
    // A current directory leaves room for its closing backslash and the
    // terminator within MAX_PATH.
    if (pszDirectory && std::strlen(pszDirectory) > MAX_PATH - 2) return false;
    // With MAX_PATH at 260, a working directory may have at most 258 characters and the program
    // path at most 259.
    return std::strlen(pszProgram) < MAX_PATH;
}

bool StartProcess(const CProcessStart& start)
{
    if (start.strProgram.IsEmpty() || !FitsStartPaths(start.strProgram, start.pszDirectory)) return false;
    // The system may write into the command line.
    const std::string& text = start.strCommandLine.Str();
    // Copied into a buffer of our own so that the const CString is never written to; push_back
    // adds the terminator the copy lacks.
    std::vector<char> commandLine(text.begin(), text.end());
    commandLine.push_back('\0');

    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = start.dwStartFlags;
    si.wShowWindow = start.wShowWindow;
    PROCESS_INFORMATION pi = {};
    // With bProgramApart false, the system takes the program from the first token of the command
    // line.
    if (!::CreateProcessA(start.bProgramApart ? start.strProgram.GetString() : nullptr, commandLine.data(), nullptr,
                          nullptr, FALSE, start.dwCreationFlags, nullptr, start.pszDirectory, &si, &pi))
        return false;
    // Not waited for: both handles go at once.
    CAutoHandle process(pi.hProcess);
    CAutoHandle thread(pi.hThread);
    return true;
}

HINSTANCE ShellStartProgram(HWND hwndOwner, const char* pszVerb, const char* pszProgram, const char* pszParameters,
                            const char* pszDirectory, int nShow)
{
    if (!FitsStartPaths(pszProgram, pszDirectory)) return reinterpret_cast<HINSTANCE>(SE_ERR_PNF);
    return ::ShellExecuteA(hwndOwner, pszVerb, pszProgram, pszParameters, pszDirectory, nShow);
}

bool IsShellStartSuccess(HINSTANCE hResult)
{
    return reinterpret_cast<INT_PTR>(hResult) > 32;
}

int ShellStartNumber(HINSTANCE hResult)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(hResult));
}

CString ModuleStartFailureText(const char* pszPath)
{
    return CString("Impossible de démarrer le module - ") + pszPath;
}

CString ModuleStartFailureText(int nReturned, const char* pszPath)
{
    CString strNumber;
    strNumber.Format("Erreur n° %d - ", nReturned);
    return strNumber + ModuleStartFailureText(pszPath);
}
