/*
 * Validates the options, asks the guard whether only the builder's own practice and profile are in
 * the way, then clears them and lays the new practice out in one chain of steps that stops at the
 * first failure. Refusals return before any write; a failed step gives DemoOutcome::Failed with
 * its reason in *pError. The workstation profile comes last because it reads the menu picture's
 * size and the reference table's date left by the earlier steps.
 */
#include "DemoPractice.h"

#include <windows.h>

#include <cctype>
#include <cstdio>

#include "DemoDataFiles.h"
#include "DemoFolders.h"
#include "DemoGuard.h"
#include "DemoMarks.h"
#include "DemoPrograms.h"
#include "DemoSettings.h"

namespace {

std::string TodayText(const DemoPracticeOptions& options)
{
    if (!options.today.empty()) return options.today;
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    char szToday[16];
    // Zero-padded year, month and day, eight digits in all.
    std::snprintf(szToday, sizeof szToday, "%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
    return szToday;
}

// "m", "M:", "M:\" all name drive M:; anything else names no drive.
bool DriveOf(const std::string& strDrive, std::string* pDrive)
{
    if (strDrive.empty() || !std::isalpha(static_cast<unsigned char>(strDrive[0]))) return false;
    std::string rest = strDrive.substr(1);
    if (!rest.empty() && rest != ":" && rest != ":\\") return false;
    *pDrive = std::string(1, strDrive[0]) + ":";
    return true;
}

DemoOutcome Failed(std::string* pError, const std::string& strReason)
{
    Fail(pError, strReason);
    return DemoOutcome::Failed;
}

// Files of an earlier practice (or of an earlier test) must not leak into
// this one; the workstation's temporary folders start empty too.
bool ClearEarlierPractice(const std::string& strDrive, std::string* pError)
{
    for (const char* pszFolder : kPracticeFolders) {
        if (!RemoveTree(strDrive + "\\" + pszFolder, pError)) return false;
    }
    // The guard spares only an empty C:\reports\metafiles on the next run, so it is recreated
    // empty here; C:\kprofile must exist before the workstation mark is written into it.
    return EmptyFolder(kTempFolder, pError) && EmptyFolder(kReportsFolder, pError) &&
           CreateFolderPath(std::string(kReportsFolder) + "\\metafiles", pError) &&
           CreateFolderPath("C:\\kprofile", pError);
}

}  // namespace

DemoOutcome BuildDemoPractice(const DemoPracticeOptions& options, std::string* pError)
{
    std::string drive;
    if (options.drive.empty()) return Failed(pError, "Lecteur du cabinet non indiqué");
    if (!DriveOf(options.drive, &drive)) return Failed(pError, "Lecteur du cabinet non valable : " + options.drive);
    if (!PathExists(drive + "\\")) return Failed(pError, "Lecteur " + drive + " introuvable");
    if (options.binDir.empty()) return Failed(pError, "Dossier des programmes non indiqué");
    // The guard only reads, so a refusal here leaves everything as it was.
    DemoOutcome outcome = CheckOnlyDemoInTheWay(drive, pError);
    if (outcome != DemoOutcome::Built) return outcome;
    std::string userDir = drive + "\\kem\\user1";
    std::string today = TodayText(options);
    // The mark comes first, so that a practice left half-built is still the
    // builder's to replace.
    bool bBuilt = ClearEarlierPractice(drive, pError) && CreateFolderPath(userDir, pError) &&
                  WritePracticeMark(drive, pError) && WriteKemDisk(drive, pError) &&
                  WriteDemoDataFiles(userDir, options, today, pError) && WriteUserSettings(userDir, options, pError) &&
                  InstallDemoPrograms(drive, options.binDir, pError) && WritePracticeCheckFiles(drive, today, pError) &&
                  WriteWorkstationProfile(drive, options, pError);
    return bBuilt ? DemoOutcome::Built : DemoOutcome::Failed;
}
