#include "DemoPrograms.h"

#include "DemoFolders.h"

namespace {

// Where the practice starts programs, relative to the drive.
const char* const s_standInPaths[] = {
    // The modules, as the menus and the shell name them.
    "mivora\\ECLAIM.EXE", "mivora\\BATCHFORMAT.EXE", "mivora\\ACKVIEWER.EXE", "mivora\\FILEFORMAT.EXE",
    "mivora\\PATIENTFILE.EXE", "mivora\\CLINICVIEW.EXE", "mivora\\PATIENTIDENTITY.EXE", "mivora\\DENTALCHART.EXE",
    "mivora\\IMAGEVIEWER.EXE", "mivora\\INVOICECANCEL.EXE", "mivora\\CLAIMPRINT.EXE", "mivora\\INVOICEPRINT.EXE",
    "mivora\\PRESCRIPTION.EXE", "mivora\\FUNDIDENTITY.EXE", "mivora\\FUNDPARAMS.EXE", "mivora\\CHEQUEDEPOSIT.EXE",
    "mivora\\DIAGNOSIS.EXE", "mivora\\CLIENTMANAGER.EXE", "mivora\\SEARCHPRINT.EXE", "mivora\\ESTIMATES.EXE",
    "mivora\\TREATMENTPLAN.EXE", "mivora\\AGREEMENTPRINT.EXE", "mivora\\ORTHOFEES.EXE", "mivora\\DBPARAMS.EXE",
    "mivora\\STOCKMANAGER.EXE", "mivora\\UTILITIES.EXE", "mivora\\ACCOUNTING.EXE", "mivora\\DBMAIN.EXE",
    "mivora\\DBSESAM.EXE", "mivora\\BATCHSTATUS.EXE", "mivora\\BATCHINVOICE.EXE", "mivora\\INVOICEJOURNAL.EXE",
    "mivora\\CEXREADER.EXE", "mivora\\CPSREADER.EXE", "mivora\\CSV14READER.EXE", "mivora\\CARDREADERTOOL.EXE",
    "mivora\\RSPREADER.EXE", "mivora\\INVOICESECURE.EXE", "mivora\\DIAGNOSISIMAGE.EXE", "mivora\\ESTIMATERATES.EXE",
    "mivora\\DBTOWNS.EXE", "mivora\\DRECANCEL.EXE",
    // Other programs of the menus.
    "mivora\\AGENDA.EXE", "mivora\\APPTREMIND.EXE", "mivora\\CORRESPONDENTS.EXE", "mivora\\KEMEDIT.EXE",
    // Companion tools, under the names the shell gives them.
    "mivora\\GlobalMemo.exe", "mivora\\kemmail.exe", "mivora\\kemedit.exe", "mivora\\RestorePostgresPocketKemData.exe",
    "mivora\\AutochkKem.exe", "mivora\\eclaim.exe", "mivora\\cpsreader.exe", "mivora\\Net6.0\\KemTask.exe",
    "mivora\\SvUpdate_auto.exe", "mivora\\ZOZu\\KEM-ZOZu.exe", "mivora\\outils\\KemConfigProfile.exe", "mivora\\outils\\KemClientsSystemHardware.exe",
    "Agenda\\WebService\\C++\\KemWebAgenda_InternalService.exe",
    "Agenda\\WebService\\WPF\\KemWebAgenda_ExternalService.exe",
};

// Copied into mivora\bmp; menu.png is the one whose size the workstation profile records.
const char* const s_pictures[] = { "menu.png", "KemTM.png", "KemActions.png" };

std::string FolderOf(const std::string& strPath)
{
    // Everything before the last backslash: K:\mivora\outils\x.exe gives K:\mivora\outils. Each
    // target is built as drive, backslash and path, so it always holds one.
    return strPath.substr(0, strPath.find_last_of('\\'));
}

bool InstallStandIns(const std::string& strDrive, const std::string& strBinDir, std::string* pError)
{
    std::string standIn = strBinDir + "\\standin.exe";
    for (const char* pszPath : s_standInPaths) {
        std::string target = strDrive + "\\" + pszPath;
        // Names differing only in case are one file on Windows: copied once.
        if (PathExists(target)) continue;
        // Nested folders such as Agenda\WebService\C++ or mivora\Net6.0 are created just before
        // their first copy.
        if (!CreateFolderPath(FolderOf(target), pError) || !CopyOneFile(standIn, target, pError)) return false;
    }
    return true;
}

// Pictures not drawn yet are left out; the shell copes with a missing one.
bool InstallPictures(const std::string& strMivoraDir, const std::string& strBinDir, std::string* pError)
{
    std::string bmpDir = strMivoraDir + "\\bmp";
    if (!CreateFolderPath(bmpDir, pError)) return false;
    for (const char* pszName : s_pictures) {
        std::string source = strBinDir + "\\pictures\\" + pszName;
        // A missing source is skipped, but one that exists and fails to copy stops the install.
        if (PathExists(source) && !CopyOneFile(source, bmpDir + "\\" + pszName, pError)) return false;
    }
    return true;
}

}  // namespace

bool InstallDemoPrograms(const std::string& strDrive, const std::string& strBinDir, std::string* pError)
{
    std::string mivoraDir = strDrive + "\\mivora";
    if (!CreateFolderPath(mivoraDir, pError)) return false;
    // Unlike the pictures, these two are required: a missing one fails the install.
    for (const char* pszName : { "Mivora.exe", "KemFrameRes.dll" }) {
        if (!CopyOneFile(strBinDir + "\\" + pszName, mivoraDir + "\\" + pszName, pError)) return false;
    }
    return InstallStandIns(strDrive, strBinDir, pError) && InstallPictures(mivoraDir, strBinDir, pError);
}
