/*
 * Builds the message shown when a program cannot be started, optionally preceded by the system's
 * error number.
 */
#include "frame/ModuleStartFailure.h"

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
