#include "DemoPractice.h"

#include <windows.h>

#include <cstdio>

#include "DemoDataFiles.h"
#include "DemoFolders.h"
#include "DemoPrograms.h"
#include "DemoSettings.h"

namespace {

std::string TodayText(const DemoPracticeOptions& options)
{
    if (!options.today.empty()) return options.today;
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    char szToday[16];
    std::snprintf(szToday, sizeof szToday, "%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
    return szToday;
}

// "m", "M:", "M:\" all name drive M:.
std::string DriveOf(const std::string& strDrive)
{
    return std::string(1, strDrive.empty() ? 'C' : strDrive[0]) + ":";
}

// Files of an earlier practice (or of an earlier test) must not leak into
// this one; the workstation's temporary folders start empty too.
bool ClearEarlierPractice(const std::string& strDrive, std::string* pError)
{
    return RemoveTree(strDrive + "\\kem", pError) && RemoveTree(strDrive + "\\mivora", pError) &&
           RemoveTree(strDrive + "\\Agenda", pError) && RemoveTree(strDrive + "\\LogKem", pError) &&
           EmptyFolder("C:\\tmp", pError) &&
           EmptyFolder("C:\\reports", pError) && CreateFolderPath("C:\\reports\\metafiles", pError) &&
           CreateFolderPath("C:\\kprofile", pError);
}

}  // namespace

bool BuildDemoPractice(const DemoPracticeOptions& options, std::string* pError)
{
    if (options.binDir.empty()) return Fail(pError, "Dossier des programmes non indiqué");
    std::string drive = DriveOf(options.drive);
    std::string userDir = drive + "\\kem\\user1";
    std::string today = TodayText(options);
    return ClearEarlierPractice(drive, pError) && CreateFolderPath(userDir, pError) &&
           WriteKemDisk(drive, pError) && WriteDemoDataFiles(userDir, options, today, pError) &&
           WriteUserSettings(userDir, options, pError) && InstallDemoPrograms(drive, options.binDir, pError) &&
           WritePracticeCheckFiles(drive, today, pError) && WriteWorkstationProfile(drive, options, pError);
}
