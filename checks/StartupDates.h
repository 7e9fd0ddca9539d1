// Date arithmetic of the start-up checks, apart from the clock and the
// files: every function takes the dates it compares.
#pragma once
#include "framework/AfxString.h"

// A date cut from a text by position, each part converted as atoi does.
struct CDateParts {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
};

// Parts of an eight-character text in the order year, month, day
// ("20240315"), as GetDateNow(2) gives today and lastrec holds its dates.
CDateParts SplitEightDigitDate(const CString& strDate);

// True for a real calendar date (leap years included) from 1 January 1970 on.
bool IsCalendarDateFrom1970(const CDateParts& date);

// Calendar days from one valid date to another (negative when the second is
// earlier), whatever the time zone and its clock changes; false when either
// is not a calendar date from 1970 on.
bool CalendarDaysBetween(const CDateParts& from, const CDateParts& to, long long* pnDays);

// ---- System date guard

// The guard's day number: 372 * Y + 31 * (M - 1) + D (every month 31 days).
long DateGuardDayNumber(const CDateParts& date);

enum EDateGuardStep {
    DATE_GUARD_RECORD,  // write today into the record
    DATE_GUARD_ASK,     // ask the user to confirm today first
    DATE_GUARD_KEEP,    // leave the record as it is
};

// What the guard does with the recorded date (lastrec's number) and today's
// eight-digit text: a record that is not eight characters as decimal text
// is replaced; a jump of 30 day numbers or more is questioned; the same day
// or an earlier one is kept.
EDateGuardStep DateGuardStep(long lRecorded, const CString& strToday);

// "DD-MM-YYYY" from an eight-character "YYYYMMDD" text.
CString DayMonthYearText(const CString& strEightDigits);

// ---- Backup reminder

// A LastBackupTime value ("2024-03-15 18:30:00") cut by position.
CDateParts SplitBackupTime(const CString& strValue);
// "15-03-2024 à 18:30:00": day, month and year as they stand in the value,
// then the rest from position 11.
CString BackupDateText(const CString& strValue);
// True when the backup is more than nReminderDays calendar days older than
// today; never for a value whose date is not a calendar date from 1970 on.
bool IsBackupReminderDue(const CString& strValue, const CString& strToday, int nReminderDays);

// ---- Accounting closure reminder

struct CClosurePeriod {
    const char* pszText;  // shown in the message
    long long nThresholdDays;  // overdue beyond this (any NBJOURS: no overflow)
};
// The period that NBJOURS selects.
CClosurePeriod ClosurePeriodOf(int nDays);
// True when the last closure (lastrec's number) is more than the period's
// threshold in calendar days before today; never when its decimal text is
// not eight characters or not a calendar date from 1970 on.
bool IsClosureReminderDue(long lLastClosure, const CString& strToday, const CClosurePeriod& period);

// ---- Workstation configuration tools

// True while the installation date (YYYYMMDD) is at most 15 calendar days
// before today, or later than today. An installation date that is no real
// date never lets the tools run.
bool IsWithinToolsWindow(long lInstallDate, const CString& strToday);
