#include <cstdlib>

#include "app/AppGlobals.h"
#include "checks/StartupDates.h"
#include "contracts/KemExeption.h"
#include "contracts/KemFile.h"
#include "frame/MainFrame.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"

namespace {

const unsigned kLastUseRecord = 30;

const char kDateJumpQuestion[] =
    "Votre date système a avancé trop depuis la dernière utilisation du logiciel.\nCliquer sur <Oui> pour "
    "confirmer la date du jour est : %s.";

}  // namespace

// A system date that jumped forward is questioned before it becomes the
// date of last use; one that did not move, or moved back, is left alone.
void CMainFrame::CheckSystemDate()
{
    if (!g_cmdInfo.m_strMenuValue.IsEmpty()) return;
    const CString strToday = GetDateNow(2);
    CKemFileIO& fileIO = GetFileIO();
    CAutoHandle file;
    try {
        file.Attach(fileIO.OpenAnyFile(GetPatientDir() + "\\lastrec", true, true));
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
            bRecord = AfxMessageBox(strQuestion, MB_YESNO | MB_ICONINFORMATION) == IDYES;
            break;
        }
        case DATE_GUARD_KEEP:
            break;
        }
        if (bRecord) {
            record.lDate = std::atol(strToday);
            fileIO.SetLastrec(file, kLastUseRecord, &record);
        }
    } catch (CFExeption* e) {
        file.Close();
        AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
        e->Delete();
    }
}
