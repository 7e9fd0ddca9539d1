// The task companion, KemTask.exe in the Net6.0 folder of the mivora
// directory, told through kemrech.ini which user is working.
#pragma once
#include "framework/AfxString.h"
#include "practice/PracticePlaces.h"

// The companion's window caption.
extern const char kTaskCompanionCaption[];
// Where the companion reads the user: always on drive C.
extern const char kTaskCompanionHandOff[];

// Writes the user code to [RECHERCHE] KeMActions_User of the hand-off file;
// the other keys of the file are kept.
void WriteTaskCompanionUser(const char* pszHandOffPath, char chUserCode);
// "<drive>:\mivora\Net6.0\KemTask.exe" on the install drive.
CString TaskCompanionProgram(const CPracticePlaces& places);
// "<drive>:\kem\user1" on the install drive, the companion's working directory.
CString TaskCompanionDirectory(const CPracticePlaces& places);
