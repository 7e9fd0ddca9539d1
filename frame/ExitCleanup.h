// The end of the day: recognising the exit command and tidying up.
#pragma once
#include "contracts/KemFile.h"
#include "framework/AfxString.h"

// True when a button's command text is the exit command: "MENU=EXIT" after
// leading white space, compared exactly.
bool IsExitCommandText(CString strUrl);

// Deletes the modules' temporary files under c:\tmp and c:\reports, pattern
// by pattern; the first failure ends it silently.
void DeleteTemporaryFiles(CKemFileIO& fileIO);
