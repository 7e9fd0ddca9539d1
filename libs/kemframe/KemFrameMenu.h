// The menus of menus.ini and the command texts they give the buttons.
#pragma once
#include "contracts/KemFrame.h"

// The menus file of the user directory.
CString MenusIniPath(const CKemFrame& frame);
// Carries out a menu command text: "MENU=<value>" or an executable and its
// parameters. True when something was carried out.
bool CarryOutCommandText(CKemFrame& frame, const CString& strText, CWnd* pView);
