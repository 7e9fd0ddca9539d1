/*
 * Holds the pure date arithmetic of the start-up checks. Texts are cut by position into year,
 * month and day with atoi, checked against the Gregorian calendar and turned into day counts since
 * 1970 for the backup, closure and tools-window checks. The system date guard uses a coarser day
 * number of its own, in which every month has 31 days. Nothing here reads the clock or files;
 * callers pass today's YYYYMMDD text.
 */
#include "checks/StartupDates.h"

#include <cstdlib>

namespace {

// Compared against differences of DateGuardDayNumber, not against calendar days.
const int kGuardQuestionGap = 30;  // day numbers, about a month
const int kToolsWindowDays = 15;

int PartOf(const CString& strText, int nFirst, int nCount)
{
    // Non-digit text yields 0 for that part, and IsCalendarDate rejects a 0 month or day.
    return std::atoi(strText.Mid(nFirst, nCount));
}

// A four-digit year at the start, two-digit month and day where given.
CDateParts CutDate(const CString& strText, int nMonthAt, int nDayAt)
{
    CDateParts date;
    date.nYear = PartOf(strText, 0, 4);
    date.nMonth = PartOf(strText, nMonthAt, 2);
    date.nDay = PartOf(strText, nDayAt, 2);
    return date;
}

bool IsLeapYear(int nYear)
{
    // For example, 2024 and 2000 are leap years, while 1900 is not.
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

bool IsCalendarDate(const CDateParts& date)
{
    static const int kDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (date.nYear < 1 || date.nMonth < 1 || date.nMonth > 12 || date.nDay < 1) return false;
    int nDaysInMonth = date.nMonth == 2 && IsLeapYear(date.nYear) ? 29 : kDays[date.nMonth - 1];
    return date.nDay <= nDaysInMonth;
}

// Days since 1 January 1970 of a calendar date (proleptic Gregorian).
long long DaysFromCivil(const CDateParts& date)
{
    // Worked case, 1 January 1970: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    long long y = date.nYear - (date.nMonth <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long m = date.nMonth;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.nDay - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CString DecimalText(long lValue)
{
    CString strText;
    strText.Format("%ld", lValue);
    return strText;
}

}  // namespace

CDateParts SplitEightDigitDate(const CString& strDate)
{
    return CutDate(strDate, 4, 6);
}

bool IsCalendarDateFrom1970(const CDateParts& date)
{
    return date.nYear >= 1970 && IsCalendarDate(date);
}

bool CalendarDaysBetween(const CDateParts& from, const CDateParts& to, long long* pnDays)
{
    if (!IsCalendarDateFrom1970(from) || !IsCalendarDateFrom1970(to)) return false;
    *pnDays = DaysFromCivil(to) - DaysFromCivil(from);
    return true;
}

long DateGuardDayNumber(const CDateParts& date)
{
    // For example, 20240315 gives 372 * 2024 + 62 + 15 = 753005. Since 12 * 31 = 372, 31 December
    // to 1 January of the next year differs by exactly 1.
    return 372L * date.nYear + 31L * (date.nMonth - 1) + date.nDay;
}

EDateGuardStep DateGuardStep(long lRecorded, const CString& strToday)
{
    CString strRecorded = DecimalText(lRecorded);
    // A record of 0, or of any number whose decimal text is not eight characters long, is replaced
    // by today.
    if (strRecorded.GetLength() != 8) return DATE_GUARD_RECORD;
    long nRecorded = DateGuardDayNumber(SplitEightDigitDate(strRecorded));
    long nToday = DateGuardDayNumber(SplitEightDigitDate(strToday));
    // Month lengths are ignored here: 31 January to 1 March gives 32 day numbers, so the user is
    // asked even though fewer calendar days have passed.
    if (nToday - nRecorded >= kGuardQuestionGap) return DATE_GUARD_ASK;
    // A gap of 1 to 29 day numbers is recorded without any question.
    return nToday <= nRecorded ? DATE_GUARD_KEEP : DATE_GUARD_RECORD;
}

CString DayMonthYearText(const CString& strEightDigits)
{
    return strEightDigits.Mid(6, 2) + "-" + strEightDigits.Mid(4, 2) + "-" + strEightDigits.Mid(0, 4);
}

CDateParts SplitBackupTime(const CString& strValue)
{
    // The date sits at positions 0, 5 and 8 of "2024-03-15 18:30:00".
    return CutDate(strValue, 5, 8);
}

CString BackupDateText(const CString& strValue)
{
    return strValue.Mid(8, 2) + "-" + strValue.Mid(5, 2) + "-" + strValue.Mid(0, 4) + " à " + strValue.Mid(11);
}

bool IsBackupReminderDue(const CString& strValue, const CString& strToday, int nReminderDays)
{
    long long nDays = 0;
    // For example, a backup on 2024-03-01 with today 20240315 is 14 days old; with nReminderDays
    // 14 it is not yet due, because the test is strictly greater.
    return CalendarDaysBetween(SplitBackupTime(strValue), SplitEightDigitDate(strToday), &nDays) &&
           nDays > nReminderDays;
}

CClosurePeriod ClosurePeriodOf(int nDays)
{
    switch (nDays) {
    case 1: return { "tous les jours", 1 };
    case 7: return { "toutes les semaines", 10 };
    case 30: return { "tous les mois", 45 };
    case 90: return { "tous les trimestres", 135 };
    case 365: return { "une fois par an", 545 };
    // The threshold is widened to long long before the addition, so an NBJOURS near INT_MAX cannot
    // overflow.
    default: return { "tous les mois", static_cast<long long>(nDays) + nDays / 2 };
    }
}

bool IsClosureReminderDue(long lLastClosure, const CString& strToday, const CClosurePeriod& period)
{
    CString strClosure = DecimalText(lLastClosure);
    if (strClosure.GetLength() != 8) return false;
    long long nDays = 0;
    // For example, a last closure on 20240101 with today 20240216 is 46 days old, which is past
    // the monthly threshold of 45.
    return CalendarDaysBetween(SplitEightDigitDate(strClosure), SplitEightDigitDate(strToday), &nDays) &&
           nDays > period.nThresholdDays;
}

bool IsWithinToolsWindow(long lInstallDate, const CString& strToday)
{
    CDateParts install;
    install.nYear = static_cast<int>(lInstallDate / 10000);
    // The number is split arithmetically rather than as text, for example 20240301 becomes 2024, 3
    // and 1.
    install.nMonth = static_cast<int>(lInstallDate / 100 % 100);
    install.nDay = static_cast<int>(lInstallDate % 100);
    CDateParts today = SplitEightDigitDate(strToday);
    // The check uses IsCalendarDate only, so an installation date before 1970 still counts if it
    // is a real date.
    if (!IsCalendarDate(install) || !IsCalendarDate(today)) return false;
    return DaysFromCivil(today) - DaysFromCivil(install) <= kToolsWindowDays;
}
