// The message of a module or companion program that cannot be started, the
// same wherever the shell starts one.
#pragma once
#include "framework/AfxString.h"

// "Impossible de démarrer le module - " followed by the program's path.
CString ModuleStartFailureText(const char* pszPath);
// The same after the number the system returned:
// "Erreur n° 2 - Impossible de démarrer le module - " followed by the path.
CString ModuleStartFailureText(int nReturned, const char* pszPath);
