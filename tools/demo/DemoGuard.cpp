#include "DemoGuard.h"

#include <windows.h>

#include <cctype>

#include "DemoFolders.h"
#include "DemoMarks.h"

namespace {

DemoOutcome Refuse(DemoOutcome outcome, const std::string& strReason, std::string* pError)
{
    if (pError) *pError = strReason + ". Rien n'a été modifié.";
    return outcome;
}

bool OnDrive(const std::string& strPath, const std::string& strDrive)
{
    return strPath.size() >= 2 && strPath[1] == ':' &&
           std::toupper(static_cast<unsigned char>(strPath[0])) == std::toupper(static_cast<unsigned char>(strDrive[0]));
}

// A practice, or what is left of one, counts whoever made it: only the mark
// says it is a demo.
DemoOutcome CheckPractice(const std::string& strDrive, std::string* pError)
{
    if (HasPracticeMark(strDrive)) return DemoOutcome::Built;
    for (const char* pszFolder : kPracticeFolders) {
        std::string path = strDrive + "\\" + pszFolder;
        if (PathExists(path))
            return Refuse(DemoOutcome::ForeignPractice,
                          "le lecteur " + strDrive + " contient déjà un cabinet, ou une partie de cabinet (" + path +
                              "), que cet outil n'a pas créé",
                          pError);
    }
    return DemoOutcome::Built;
}

// Settings that the builder wrote for this drive but that now send the
// workstation to another practice were set up by hand since.
DemoOutcome CheckSettings(const std::string& strDrive, bool bOurs, std::string* pError)
{
    for (const char* pszName : kWorkstationSettings) {
        std::string path = std::string("C:\\kprofile\\") + pszName;
        if (!bOurs && PathExists(path))
            return Refuse(DemoOutcome::ForeignSettings,
                          "les réglages du poste (" + path + ") n'ont pas été écrits par cet outil pour le lecteur " +
                              strDrive,
                          pError);
    }
    const char kFrameSettings[] = "C:\\kprofile\\KemFrame.ini";
    char szUserDir[1024] = {};
    if (PathExists(kFrameSettings))
        ::GetPrivateProfileStringA("DIRECTORIES", "UserDir", "", szUserDir, sizeof szUserDir, kFrameSettings);
    if (*szUserDir && !OnDrive(szUserDir, strDrive))
        return Refuse(DemoOutcome::ForeignSettings,
                      std::string("les réglages du poste (") + kFrameSettings + ") désignent le dossier " + szUserDir +
                          ", hors du lecteur " + strDrive,
                      pError);
    return DemoOutcome::Built;
}

// Without the builder's profile the workstation is not the demo's: whatever
// its temporary folders hold belongs to someone else. The builder's own
// empty reports folder for metafiles holds nothing.
DemoOutcome CheckTemporaryFolders(std::string* pError)
{
    struct Folder { const char* pszPath; const char* pszSpared; };
    for (const Folder& folder : { Folder{ kTempFolder, nullptr }, Folder{ kReportsFolder, "metafiles" } }) {
        std::string entry = FirstEntryIn(folder.pszPath, folder.pszSpared);
        if (!entry.empty())
            return Refuse(DemoOutcome::ForeignTemporaryFiles,
                          std::string(folder.pszPath) + " contient " + entry + ", que cet outil n'y a pas mis", pError);
    }
    return DemoOutcome::Built;
}

}  // namespace

DemoOutcome CheckOnlyDemoInTheWay(const std::string& strDrive, std::string* pError)
{
    DemoOutcome outcome = CheckPractice(strDrive, pError);
    bool bOurs = HasWorkstationMark(strDrive);
    if (outcome == DemoOutcome::Built) outcome = CheckSettings(strDrive, bOurs, pError);
    if (outcome == DemoOutcome::Built && !bOurs) outcome = CheckTemporaryFolders(pError);
    return outcome;
}
