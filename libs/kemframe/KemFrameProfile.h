// Reading the frame's INI files through the private-profile functions, and
// carrying out a command text of the menus.
#pragma once
#include <windows.h>

#include "framework/AfxString.h"

class CKemFrame;
class CWnd;

// The frame's settings file.
extern const char* const g_pszKemFrameIni;

// The value of a key, or the default when the key is absent.
CString ReadProfileText(const char* pszSection, const char* pszKey, const char* pszDefault, const char* pszFile);
// True and the value when the key is present (even with an empty value).
bool ReadProfileKey(const char* pszSection, const char* pszKey, const char* pszFile, CString* pstrValue);
// The menus file of the user directory.
CString MenusIniPath(const CKemFrame& frame);
// Carries out a menu command text: "MENU=<value>" or an executable and its
// parameters. True when something was carried out.
bool CarryOutCommandText(CKemFrame& frame, const CString& strText, CWnd* pView);
