// Where the practice keeps things: the directories of the frame library's
// settings that the shell's rooms read, the install drive they lie on, and
// the settings files of the practice and of the workstation.
#pragma once
#include "contracts/KemFrame.h"
#include "framework/AfxString.h"

// A directory's drive letter: its first character, its case kept; C when
// the directory is not set.
char DriveLetterOf(const CString& strDirectory);

struct CPracticePlaces {
    CString strUserDir;
    CString strPatientDir;
    CString strProfileDir;

    // The install drive, where the database, the programs and the station
    // file lie: the user directory's drive letter.
    char InstallDrive() const { return DriveLetterOf(strUserDir); }
    // "X:", the install drive.
    CString DriveRoot() const;
    // "X:\", the install drive's root folder.
    CString DriveFolder() const;
    // The install drive followed by a path from its root ("\mivora\...").
    CString OnInstallDrive(const char* pszTail) const;
    // The profile directory's kemconfig.ini.
    CString KemConfigPath() const;
};

// The frame library's directories.
CPracticePlaces PlacesOf(const CKemFrame& frame);

// drive + ":\kem\kemdisk.dat": working-disk and portable-disk markers.
CString KemDiskPath(char chDrive);
// drive + ":\kem\user1\fparams.ini": always the folder "user1".
CString PracticeParamsPath(char chDrive);

// The workstation's own settings, always on drive C whatever the directories.
extern const char kWorkstationConfigPath[];   // c:\kprofile\kemconfig.ini
extern const char kWorkstationUpdatesPath[];  // c:\kprofile\initdig.txt
