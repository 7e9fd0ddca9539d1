// What the backup and closure reminders say in their countdown warning: the
// message, and the text drawn (the message, with the countdown line where
// the reminder has one).
#pragma once
#include "checks/StartupDates.h"
#include "framework/AfxString.h"

struct CReminderTexts {
    CString strMessage;
    CString strText;
};

// Shows the countdown warning with these texts and waits for it to close.
void ShowCountdownWarning(const CReminderTexts& texts);

// For a LastBackupTime value ("2024-03-15 18:30:00").
CReminderTexts BackupReminderTexts(const CString& strBackupValue);
// For the closure period and the date of the last closure (YYYYMMDD).
CReminderTexts ClosureReminderTexts(const CClosurePeriod& period, long lLastClosure);
