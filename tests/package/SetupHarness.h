// The installer as a technician runs it on a workstation of the test's Wine
// prefix (see package_test.sh): its silent runs, what it leaves on the
// workstation and the database drive, its shortcuts and its uninstaller.
#pragma once
#include <windows.h>

#include <map>
#include <string>

namespace setup {

// The installer under test (MIVORA_SETUP, given by package_test.sh) and the
// log it keeps beside itself.
std::string InstallerPath();
std::string InstallerLog();

// Runs the installer with these arguments and returns its exit code
// (STILL_ACTIVE when it has not ended within two minutes).
DWORD RunInstaller(const std::string& args);
// Runs the uninstaller as the list of installed programs does, from the
// entry's QuietUninstallString, and waits for the copy of itself that it
// hands the work to; false when there is no entry or it does not end.
bool RunQuietUninstall();

// The places the workstation part owns outside C:\kprofile.
std::string DesktopShortcut();
std::string StartMenuShortcut();
std::string UninstallerFolder();
// The installer's entry among the installed programs: a value, empty when
// the entry or the value is missing.
std::string UninstallEntryValue(const char* pszName);
bool UninstallEntryExists();

struct CShortcut {
    std::string target, workingDir;
};
// Target and "Start in" of a .lnk file, read through the shell; false when
// it cannot be read.
bool ReadShortcut(const std::string& lnkPath, CShortcut* pShortcut);

// Every file and folder under a folder (recursively), by path, with its size,
// last write time and bytes: equal trees are untouched trees.
using CTree = std::map<std::string, std::string>;
CTree ReadTree(const std::string& folder);
// What the installer may write on this workstation and database drive:
// C:\kprofile, C:\tmp, C:\reports, the practice's drive, the shortcuts' and
// the uninstaller's folders, and the entry.
CTree ReadWorkstationAndDrive(const std::string& drive);

// Removes everything the installer or an earlier test left: a workstation
// that never had Mivora, and an empty database drive.
void ForgetEveryInstall(const std::string& drive);

}  // namespace setup

// The visible main window of a shell started by a test ("Mivora", not a
// box), or null after the time.
HWND WaitForShellFrame(DWORD dwTimeoutMs);
