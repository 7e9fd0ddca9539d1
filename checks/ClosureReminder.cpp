/*
 * Reads the user's closure rhythm from NBJOURS (30 when the key is missing) and the date held in
 * record 31 of the user directory's lastrec, then shows the closure warning when that date is
 * overdue. A lastrec that cannot be opened or read shows the exception's text and ends the check
 * with no reminder.
 */
#include "checks/ClosureReminder.h"

#include "checks/ReminderTexts.h"
#include "checks/SaveBase.h"
#include "checks/StartupDates.h"
#include "contracts/KemExeption.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"

namespace {

const unsigned kLastClosureRecord = 31;

}  // namespace

// Reminds of an accounting closure overdue by the practice's rhythm.
void CheckAccountingClosure(CKemFileIO& fileIO, const CPracticePlaces& places, const CString& strToday)
{
    const int nDays = static_cast<int>(
        ::GetPrivateProfileIntA("CLOSE_COMPTA", "NBJOURS", 30, places.strUserDir + "\\fparams.ini"));
    // Any NBJOURS other than 1, 7, 30, 90 or 365 takes half again as threshold; for example, 20
    // gives 30 days.
    const CClosurePeriod period = ClosurePeriodOf(nDays);

    tagStructLastrec record;
    CAutoHandle file;
    try {
        file.Attach(fileIO.OpenAnyFile(places.strUserDir + "\\lastrec", true, true));
        fileIO.GetLastrec(file, kLastClosureRecord, &record);
        file.Close();
    } catch (CFExeption* e) {
        file.Close();
        AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
        e->Delete();
        return;
    }
    // A record whose date is not eight digits never triggers the reminder.
    if (!IsClosureReminderDue(record.lDate, strToday, period)) return;

    const CReminderTexts texts = ClosureReminderTexts(period, record.lDate);
    ShowCountdownWarning(texts);
}
