// The practice's INI files: the disk marker, the practice settings, the
// menus, and the workstation profile on C:.
#pragma once
#include <string>

#include "DemoPractice.h"

// kemdisk.dat in <drive>\kem.
bool WriteKemDisk(const std::string& strDrive, std::string* pError);
// fparams.ini, menus.ini and, when asked for, memo.rtf in the user directory.
bool WriteUserSettings(const std::string& strUserDir, const DemoPracticeOptions& options, std::string* pError);
// What the start-up checks read on the practice's drive, for a calm start on
// today (YYYYMMDD): the backup record of today, the card software's reference
// table and the installation's ConfigClient.ini (installed two months ago,
// both tools done for this computer).
bool WritePracticeCheckFiles(const std::string& strDrive, const std::string& strToday, std::string* pError);
// The builder's mark, KemFrame.ini, kemconfig.ini (with the station identity,
// if any) and initdig.txt in C:\kprofile: the practice's backup reminded
// after a week, no companion service, the practice's reference table
// remembered as installed.
bool WriteWorkstationProfile(const std::string& strDrive, const DemoPracticeOptions& options, std::string* pError);
