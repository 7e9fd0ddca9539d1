/*
 * Writes the practice's settings files and the workstation profile as INI text, each file built
 * whole in memory by WriteIni from a table of section, key and value triples. A null value leaves
 * its key out, which drops optional settings such as the menu picture size, the station address
 * and the table date. WriteWorkstationProfile reads the menu picture and the reference table that
 * the program install and WritePracticeCheckFiles leave, so it must run after them. WriteKemDisk,
 * WriteUserSettings and WriteWorkstationProfile need their target folders to exist; the other
 * writers create theirs.
 */
#include "DemoSettings.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "DemoDataFiles.h"
#include "DemoFolders.h"
#include "DemoMarks.h"

namespace {

// The pointers must stay valid until WriteIni returns; the tables below point into local strings
// that live until their writes are done.
struct IniValue {
    const char* pszSection;
    const char* pszKey;
    const char* pszValue;
};

// Writes the values into a new file, section by section in the order they
// first appear. The file is written whole rather than key by key: the
// profile functions of a process that lays a practice out twice would
// otherwise mix in the content they keep from the first time.
bool WriteIni(const std::string& strPath, const IniValue* pValues, size_t nCount, std::string* pError)
{
    // The two vectors run in parallel: bodies[n] collects the key=value lines of sections[n].
    std::vector<std::string> sections, bodies;
    for (size_t i = 0; i < nCount; ++i) {
        if (!pValues[i].pszValue) continue;  // left to its default
        size_t n = 0;
        while (n < sections.size() && sections[n] != pValues[i].pszSection) ++n;
        if (n == sections.size()) {
            sections.push_back(pValues[i].pszSection);
            bodies.emplace_back();
        }
        bodies[n] += std::string(pValues[i].pszKey) + "=" + pValues[i].pszValue + "\r\n";
    }
    std::string text;
    // A section whose values are all null never appears, since it is added only with its first
    // written key; every line ends in CRLF.
    for (size_t n = 0; n < sections.size(); ++n) text += "[" + sections[n] + "]\r\n" + bodies[n];
    return WriteTextFile(strPath, text, pError);
}

// Takes the count from the array's type, so the tables need no separate length.
template <size_t N>
bool WriteIni(const std::string& strPath, const IniValue (&values)[N], std::string* pError)
{
    return WriteIni(strPath, values, N, pError);
}

// Home menu and the menus under it; F8 quits from everywhere.
const IniValue s_menus[] = {
    { "MAIN", "F1", "PATIENTFILE.EXE" },        { "MAIN", "F1Label", "Dossiers" },
    { "MAIN", "F2", "MENU=DOSSIER" },           { "MAIN", "F2Label", "Patients" },
    { "MAIN", "F3", "MENU=CMPTNORMAL" },        { "MAIN", "F3Label", "Comptabilité" },
    { "MAIN", "F4", "ESTIMATES.EXE" },          { "MAIN", "F4Label", "Devis" },
    { "MAIN", "F5", "MENU=STATISTIQUE" },       { "MAIN", "F5Label", "Statistiques" },
    { "MAIN", "F6", "BATCHFORMAT.EXE" },        { "MAIN", "F6Label", "Télétransmission" },
    { "MAIN", "F7", "MENU=IMPDOC" },            { "MAIN", "F7Label", "Documents" },
    { "MAIN", "F8", "MENU=EXIT" },              { "MAIN", "F8Label", "Quitter" },
    { "MAIN", "F9", "APPTREMIND.EXE" },         { "MAIN", "F9Label", "Rappels" },
    { "MAIN", "F10", "FILEFORMAT.EXE" },        { "MAIN", "F10Label", "Fichiers" },
    { "MAIN", "F11", "ACKVIEWER.EXE" },         { "MAIN", "F11Label", "Retours" },
    { "MAIN", "F12", "UTILITIES.EXE" },         { "MAIN", "F12Label", "Utilitaires" },

    { "DOSSIER", "Parent", "MAIN" },
    { "DOSSIER", "F1", "PATIENTIDENTITY.EXE" }, { "DOSSIER", "F1Label", "Identité" },
    { "DOSSIER", "F2", "DENTALCHART.EXE" },     { "DOSSIER", "F2Label", "Schéma dentaire" },
    { "DOSSIER", "F3", "MENU=IMPDOC" },         { "DOSSIER", "F3Label", "Documents" },
    { "DOSSIER", "F8", "MENU=EXIT" },           { "DOSSIER", "F8Label", "Quitter" },

    { "CMPTNORMAL", "Parent", "MAIN" },
    { "CMPTNORMAL", "F1", "ACCOUNTING.EXE" },   { "CMPTNORMAL", "F1Label", "Comptabilité" },
    { "CMPTNORMAL", "F2", "MENU=CMPTOPDIV" },   { "CMPTNORMAL", "F2Label", "Opérations diverses" },
    { "CMPTNORMAL", "F8", "MENU=EXIT" },        { "CMPTNORMAL", "F8Label", "Quitter" },

    { "CMPTOPDIV", "Parent", "CMPTNORMAL" },
    { "CMPTOPDIV", "F1", "CHEQUEDEPOSIT.EXE" }, { "CMPTOPDIV", "F1Label", "Remises de chèques" },
    { "CMPTOPDIV", "F8", "MENU=EXIT" },         { "CMPTOPDIV", "F8Label", "Quitter" },

    { "STATISTIQUE", "Parent", "MAIN" },
    { "STATISTIQUE", "F1", "ACCOUNTING.EXE STATS" }, { "STATISTIQUE", "F1Label", "Statistiques" },
    { "STATISTIQUE", "F8", "MENU=EXIT" },       { "STATISTIQUE", "F8Label", "Quitter" },

    { "IMPDOC", "Parent", "DOSSIER" },
    { "IMPDOC", "F1", "SEARCHPRINT.EXE" },      { "IMPDOC", "F1Label", "Recherches" },
    { "IMPDOC", "F6", "KEMEDIT.EXE" },          { "IMPDOC", "F6Label", "Courriers" },
    { "IMPDOC", "F8", "MENU=EXIT" },            { "IMPDOC", "F8Label", "Quitter" },
};

const IniValue s_fparams[] = {
    { "DATABASE", "Check", "1" },
    { "RGPD", "Display", "O" },
};

// Written verbatim as memo.rtf, only when withMemo is set.
const char s_szMemo[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                        "M\\'e9mo du cabinet : commander les empreintes.\\par}\r\n";

// The backup tool's record of its last backup: today in the evening.
bool WriteBackupRecord(const std::string& strPath, const std::string& strToday, std::string* pError)
{
    // strToday must be YYYYMMDD: 12345678 would give 1234-56-78 20:00:00.
    std::string when = strToday.substr(0, 4) + "-" + strToday.substr(4, 2) + "-" + strToday.substr(6, 2) + " 20:00:00";
    std::string xml = "<?xml version=\"1.0\"?>\r\n<Sauvegarde>\r\n"
                      "  <Destination>D:\\Sauvegardes\\KeM</Destination>\r\n  <LastBackupTime>" +
                      when + "</LastBackupTime>\r\n</Sauvegarde>\r\n";
    // Creates kem\sauvegarde, the folder part of the path, before the file.
    return CreateFolderPath(strPath.substr(0, strPath.find_last_of('\\')), pError) &&
           WriteTextFile(strPath, xml, pError);
}

std::string BackupRecordPath(const std::string& strDrive)
{
    return strDrive + "\\kem\\sauvegarde\\LastBackup.xml";
}

std::string ReferenceTablePath(const std::string& strDrive)
{
    // WritePracticeCheckFiles and ReferenceTableDate share this path, so the date read later is
    // that of the file written earlier.
    return strDrive + "\\mivora\\Tablereal\\srt\\table_v2.srt";
}

// The reference table's last-write date in UTC, as a workstation remembers
// the supply it installed (DD-MM-YYYY); empty without a table.
std::string ReferenceTableDate(const std::string& strDrive)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    SYSTEMTIME st;
    // The last-write time is UTC and FileTimeToSystemTime does not shift it, so near midnight the
    // day can differ from the local one; any failure gives an empty string, which drops the
    // MAJ_SV14011 key.
    if (!::GetFileAttributesExA(ReferenceTablePath(strDrive).c_str(), GetFileExInfoStandard, &data) ||
        !::FileTimeToSystemTime(&data.ftLastWriteTime, &st))
        return std::string();
    char szDate[16];
    std::snprintf(szDate, sizeof szDate, "%02d-%02d-%04d", st.wDay, st.wMonth, st.wYear);
    return szDate;
}

// The installation's ConfigClient.ini: installed two months ago, both tools
// done for this computer.
bool WriteClientConfig(const std::string& strDrive, const std::string& strToday, std::string* pError)
{
    char szComputer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // In characters, which for the ANSI call equals the buffer's byte size.
    DWORD dwLength = sizeof szComputer;
    if (!::GetComputerNameA(szComputer, &dwLength)) return Fail(pError, "Nom de l'ordinateur inconnu");
    std::string installDate = std::to_string(DaysBefore(strToday, 60));
    // The table holds installDate's and szComputer's pointers; the per-computer section is named
    // after this machine, so the two saved flags apply only to it.
    const IniValue values[] = {
        { "CONFIG_CLIENT", "InstallDate", installDate.c_str() },
        { "CONFIG_CLIENT", "DoNotExecute", "0" },
        { szComputer, "ProfileSaved", "Yes" },
        { szComputer, "ConfigMaterielSaved", "Yes" },
    };
    std::string folder = strDrive + "\\mivora\\datas";
    // mivora\datas is created here because no earlier step makes it.
    return CreateFolderPath(folder, pError) && WriteIni(folder + "\\ConfigClient.ini", values, pError);
}

}  // namespace

bool WriteKemDisk(const std::string& strDrive, std::string* pError)
{
    const IniValue values[] = {
        { "CONTROLDISK", "TypeDisk", "TRAVAIL" },
        { "PostgreSQL", "Saved", "0" },
    };
    // <drive>\kem must exist; BuildDemoPractice creates it before calling this.
    return WriteIni(strDrive + "\\kem\\kemdisk.dat", values, pError);
}

bool WriteUserSettings(const std::string& strUserDir, const DemoPracticeOptions& options, std::string* pError)
{
    if (!WriteIni(strUserDir + "\\fparams.ini", s_fparams, pError)) return false;
    if (!WriteIni(strUserDir + "\\menus.ini", s_menus, pError)) return false;
    // Without withMemo nothing more is written and the result is true.
    return !options.withMemo || WriteTextFile(strUserDir + "\\memo.rtf", s_szMemo, pError);
}

bool WritePracticeCheckFiles(const std::string& strDrive, const std::string& strToday, std::string* pError)
{
    std::string tableFolder = ReferenceTablePath(strDrive);
    // Cuts the file name off, leaving the table's folder to create before the table is written.
    tableFolder.erase(tableFolder.find_last_of('\\'));
    return WriteBackupRecord(BackupRecordPath(strDrive), strToday, pError) &&
           CreateFolderPath(tableFolder, pError) &&
           WriteTextFile(ReferenceTablePath(strDrive), "SRT V2\r\n", pError) &&
           WriteClientConfig(strDrive, strToday, pError);
}

bool WriteWorkstationProfile(const std::string& strDrive, const DemoPracticeOptions& options, std::string* pError)
{
    // Must match the user directory BuildDemoPractice creates; the guard's next check requires
    // KemFrame.ini's UserDir to start with this drive, which this path does.
    std::string userDir = strDrive + "\\kem\\user1";
    std::string menuPicture = strDrive + "\\mivora\\bmp\\menu.png";
    // The frame checks the menu picture against the size written here.
    long nWidth = 0, nHeight = 0;
    // The picture exists only when binDir had it; without a readable PNG header the size keys are
    // dropped but Path is still written.
    bool bSized = ReadPngSize(menuPicture, &nWidth, &nHeight);
    std::string width = std::to_string(nWidth), height = std::to_string(nHeight);
    const IniValue frame[] = {
        { "DIRECTORIES", "UserDir", userDir.c_str() },
        { "DIRECTORIES", "PatientDir", userDir.c_str() },
        { "DIRECTORIES", "ProfileDir", "C:\\kprofile" },
        { "DIRECTORIES", "TempDir", "C:\\tmp" },
        { "SESSION", "UserCode", "1" },
        { "SESSION", "Edition", "1500" },
        { "SESSION", "DisplayVariant", "0" },
        { "SESSION", "Banner", options.withBanner ? "1" : "0" },
        { "WINDOW", "X", "0" },
        { "WINDOW", "Y", "0" },
        { "WINDOW", "Width", "1024" },
        { "WINDOW", "Height", "768" },
        { "MENUBMP", "Path", menuPicture.c_str() },
        { "MENUBMP", "Width", bSized ? width.c_str() : nullptr },
        { "MENUBMP", "Height", bSized ? height.c_str() : nullptr },
    };
    std::string backupRecord = BackupRecordPath(strDrive);
    // Empty when the reference table is missing, which drops the MAJ_SV14011 key below.
    std::string tableDate = ReferenceTableDate(strDrive);
    // A calm start: the practice's backup reminded after a week, no service
    // to start, the practice's reference table installed.
    const IniValue config[] = {
        { "FSEAPP", "AutoStart", "0" },
        { "STATION", "Address", options.stationAddress.empty() ? nullptr : options.stationAddress.c_str() },
        { "SAUVEGARDE", "FILE", backupRecord.c_str() },
        { "SAUVEGARDE", "RAPPEL", "7" },
        { "ZOZu_SERVICE", "Enabled", "0" },
        { "AGENDA_WEB_SERVICE", "Enabled", "0" },
        { "MAJ_SV14011", "Date", tableDate.empty() ? nullptr : tableDate.c_str() },
    };
    // Only the mark and these three settings files are written in C:\kprofile, each replaced
    // whole; the folder must already exist.
    const IniValue updates[] = {
        { "CCAM_BDD", "Desactivate", "0" },
    };
    // The mark first: settings left half-written are still the builder's.
    return WriteWorkstationMark(strDrive, pError) && WriteIni("C:\\kprofile\\KemFrame.ini", frame, pError) &&
           WriteIni("C:\\kprofile\\kemconfig.ini", config, pError) &&
           WriteIni("C:\\kprofile\\initdig.txt", updates, pError);
}
