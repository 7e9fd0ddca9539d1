#include "app/AppGlobals.h"
#include "checks/ReminderTexts.h"
#include "checks/SaveBase.h"
#include "checks/StartupDates.h"
#include "contracts/KemExeption.h"
#include "contracts/KemFile.h"
#include "frame/MainFrame.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"

namespace {

const unsigned kLastClosureRecord = 31;

}  // namespace

// Reminds of an accounting closure overdue by the practice's rhythm.
void CMainFrame::CheckAccountingClosure()
{
    if (!g_cmdInfo.m_strMenuValue.IsEmpty()) return;
    const int nDays =
        static_cast<int>(::GetPrivateProfileIntA("CLOSE_COMPTA", "NBJOURS", 30, GetUserDir() + "\\fparams.ini"));
    const CClosurePeriod period = ClosurePeriodOf(nDays);

    tagStructLastrec record;
    CKemFileIO& fileIO = GetFileIO();
    CAutoHandle file;
    try {
        file.Attach(fileIO.OpenAnyFile(GetUserDir() + "\\lastrec", true, true));
        fileIO.GetLastrec(file, kLastClosureRecord, &record);
        file.Close();
    } catch (CFExeption* e) {
        file.Close();
        AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
        e->Delete();
        return;
    }
    if (!IsClosureReminderDue(record.lDate, GetDateNow(2), period)) return;

    const CReminderTexts texts = ClosureReminderTexts(period, record.lDate);
    CSaveBase dialog;
    dialog.m_strMessage = texts.strMessage;
    dialog.m_strText = texts.strText;
    dialog.DoModal();
}
