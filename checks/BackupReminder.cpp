#include "checks/BackupReminder.h"

#include <memory>

#include "checks/ReminderTexts.h"
#include "checks/SaveBase.h"
#include "checks/StartupDates.h"
#include "contracts/KemXml2.h"
#include "framework/AfxWin.h"

namespace {

const char kOpenFailure[] = "Erreur d'ouverture du fichier de paramètres de sauvegarde.";

// The trimmed text of the backup record's first LastBackupTime element;
// empty when it has none. False when the file cannot be opened as XML.
bool ReadLastBackupTime(const CString& strFile, CString* pValue)
{
    KemXml2::CXml xml;
    if (!xml.Open(strFile)) return false;
    std::unique_ptr<KemXml2::CXmlNode> node(xml.SelectSingleNode("//LastBackupTime"));
    CString strValue = node && !node->IsNull() ? node->GetValue() : CString();
    xml.Close();
    *pValue = strValue.Trim();
    return true;
}

}  // namespace

// Reminds of a backup older than the workstation's threshold, at every
// start until a newer one is recorded.
void CheckBackupReminder(const CPracticePlaces& places, const CString& strToday)
{
    const CString strConfig = places.KemConfigPath();
    char szFile[255] = {};
    ::GetPrivateProfileStringA("SAUVEGARDE", "FILE", "", szFile, sizeof szFile, strConfig);
    CString strFile(szFile);
    strFile.Trim();
    const int nReminderDays = static_cast<int>(::GetPrivateProfileIntA("SAUVEGARDE", "RAPPEL", 0, strConfig));
    if (nReminderDays == 0 || strFile.IsEmpty()) return;

    CString strValue;
    if (!ReadLastBackupTime(strFile, &strValue)) {
        AfxMessageBox(kOpenFailure);
        return;
    }
    if (strValue.IsEmpty()) return;
    if (!IsBackupReminderDue(strValue, strToday, nReminderDays)) return;

    const CReminderTexts texts = BackupReminderTexts(strValue);
    ShowCountdownWarning(texts);
}
