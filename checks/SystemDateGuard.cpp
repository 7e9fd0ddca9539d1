/*
 * Keeps the date of last use in record 30 of the patient directory's lastrec and compares it with
 * today through DateGuardStep. A missing record, or a date moved forward by less than 30 day
 * numbers, is overwritten at once. A larger jump is written only after the user answers Yes. Any
 * lastrec error shows the exception's text and ends the check.
 */
#include "checks/SystemDateGuard.h"

#include <cstdlib>

#include "checks/StartupDates.h"
#include "contracts/KemExeption.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"

namespace {

const unsigned kLastUseRecord = 30;

const char kDateJumpQuestion[] =
    "Votre date système a avancé trop depuis la dernière utilisation du logiciel.\nCliquer sur <Oui> pour "
    "confirmer la date du jour est : %s.";

}  // namespace

// A date that did not move, or moved back, is left alone.
void CheckSystemDate(CKemFileIO& fileIO, const CPracticePlaces& places, const CString& strToday)
{
    CAutoHandle file;
    try {
        file.Attach(fileIO.OpenAnyFile(places.strPatientDir + "\\lastrec", true, true));
        tagStructLastrec record;
        fileIO.GetLastrec(file, kLastUseRecord, &record);
        bool bRecord = false;
        switch (DateGuardStep(record.lDate, strToday)) {
        case DATE_GUARD_RECORD:
            bRecord = true;
            break;
        case DATE_GUARD_ASK: {
            CString strQuestion;
            strQuestion.Format(kDateJumpQuestion, DayMonthYearText(strToday).GetString());
            // Answering No leaves the old date in place, so the same question comes back at the
            // next start.
            bRecord = AfxMessageBox(strQuestion, MB_YESNO | MB_ICONINFORMATION) == IDYES;
            break;
        }
        case DATE_GUARD_KEEP:
            break;
        }
        if (bRecord) {
            // atol turns "20240315" into 20240315, the eight-digit number that DateGuardStep reads
            // back at the next start.
            record.lDate = std::atol(strToday);
            fileIO.SetLastrec(file, kLastUseRecord, &record);
        }
    } catch (CFExeption* e) {
        file.Close();
        AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
        e->Delete();
    }
}
