/*
 * Builds the texts of the two reminders and shows them in the CSaveBase dialog. Each builder fills
 * strMessage from its French template and sets strText to what the dialog actually draws. The
 * backup text adds a countdown line; the closure text is the message alone.
 */
#include "checks/ReminderTexts.h"

#include "checks/SaveBase.h"

namespace {

const char kBackupReminder[] =
    "Vous n'avez pas une sauvegarde récente. La dernière est faite le %s. Nous vous conseillons de la faire le "
    "plus vite possible.";
const char kClosureReminder[] =
    "Vous avez choisi de clôturer votre exercice comptable %s.\nLa dernière clôture a été faite le %s.\nNous vous "
    "conseillons de clôturer le plus rapidement possible.";

}  // namespace

CReminderTexts BackupReminderTexts(const CString& strBackupValue)
{
    CReminderTexts texts;
    texts.strMessage.Format(kBackupReminder, BackupDateText(strBackupValue).GetString());
    texts.strText = texts.strMessage + "\n\n10 sec restantes...";
    return texts;
}

CReminderTexts ClosureReminderTexts(const CClosurePeriod& period, long lLastClosure)
{
    CString strClosure;
    // The closure is stored as a number, so it becomes decimal text first, for example 20240115
    // becomes "20240115", which DayMonthYearText turns into 15-01-2024.
    strClosure.Format("%ld", lLastClosure);
    CReminderTexts texts;
    texts.strMessage.Format(kClosureReminder, period.pszText, DayMonthYearText(strClosure).GetString());
    texts.strText = texts.strMessage;  // no countdown line: it closes by itself all the same
    return texts;
}

void ShowCountdownWarning(const CReminderTexts& texts)
{
    CSaveBase dialog;
    dialog.m_strMessage = texts.strMessage;
    dialog.m_strText = texts.strText;
    // Returns only after the button or the timer has closed the dialog.
    dialog.DoModal();
}
