#include "frame/ModuleStartFailure.h"

CString ModuleStartFailureText(const char* pszPath)
{
    return CString("Impossible de démarrer le module - ") + pszPath;
}
