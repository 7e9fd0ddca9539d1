// Where the main frame's start-up settings live.
#pragma once
#include "framework/AfxString.h"

// drive + ":\kem\kemdisk.dat": working-disk and portable-disk markers.
CString KemDiskPath(char chDrive);
// drive + ":\kem\user1\fparams.ini": always the folder "user1".
CString PracticeParamsPath(char chDrive);
// The profile directory's kemconfig.ini.
CString KemConfigPath(const CString& strProfileDir);
