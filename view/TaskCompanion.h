// The task companion, KemTask.exe in the Net6.0 folder of the mivora
// directory, told through kemrech.ini which user is working.
#pragma once
#include "framework/AfxString.h"

// The companion's window caption.
extern const char kTaskCompanionCaption[];
// Where the companion reads the user: always on drive C.
extern const char kTaskCompanionHandOff[];

// Writes the user code to [RECHERCHE] KeMActions_User of the hand-off file;
// the other keys of the file are kept.
void WriteTaskCompanionUser(const char* pszHandOffPath, char chUserCode);
// drive + ":\mivora\Net6.0\KemTask.exe"
CString TaskCompanionProgram(char chDrive);
// drive + ":\kem\user1", the companion's working directory.
CString TaskCompanionDirectory(char chDrive);
