// The practice's INI files: the disk marker, the practice settings, the
// menus, and the workstation profile on C:.
#pragma once
#include <string>

#include "DemoPractice.h"

// kemdisk.dat in <drive>\kem.
bool WriteKemDisk(const std::string& strDrive, std::string* pError);
// fparams.ini, menus.ini and, when asked for, memo.rtf in the user directory.
bool WriteUserSettings(const std::string& strUserDir, const DemoPracticeOptions& options, std::string* pError);
// KemFrame.ini and kemconfig.ini (with the station identity, if any) in
// C:\kprofile.
bool WriteWorkstationProfile(const std::string& strDrive, const DemoPracticeOptions& options, std::string* pError);
