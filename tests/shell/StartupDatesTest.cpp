// The date arithmetic of the start-up checks, with the dates given.
#include <gtest/gtest.h>

#include <string>

#include "checks/ReminderTexts.h"
#include "checks/StartupDates.h"

namespace {

TEST(StartupDates, DateGuardSteps)
{
    // The guard compares day numbers, counting 372 per year and 31 per month. A gap of 30 or more
    // asks, 1 to 29 records today, and 0 or less keeps the record. A recorded value is read as a
    // date only when its decimal text has eight characters; otherwise today is recorded.
    const struct {
        long lRecorded;
        const char* pszToday;
        EDateGuardStep step;
    } cases[] = {
        { 20240301, "20240330", DATE_GUARD_RECORD },  // 29 day numbers
        { 20240301, "20240331", DATE_GUARD_ASK },     // 30
        { 20240201, "20240301", DATE_GUARD_ASK },     // 31 day numbers for 29 calendar days
        { 20231231, "20240130", DATE_GUARD_ASK },     // 30 across the year
        { 20240301, "20240302", DATE_GUARD_RECORD },
        { 20240301, "20240301", DATE_GUARD_KEEP },    // the same day
        { 20240315, "20240301", DATE_GUARD_KEEP },    // the clock went back
        { 20250101, "20240301", DATE_GUARD_KEEP },
        { 0, "20240301", DATE_GUARD_RECORD },         // a new file: not eight characters
        { 2024031, "20240301", DATE_GUARD_RECORD },
        { 202403011, "20240301", DATE_GUARD_RECORD },
        { -2024031, "20240301", DATE_GUARD_ASK },     // "-2024031" has eight characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step, DateGuardStep(c.lRecorded, c.pszToday)) << c.lRecorded << " -> " << c.pszToday;
}

TEST(StartupDates, DayNumbersAndDateTexts)
{
    // Months count from zero here: 372 x 2024 = 752928, plus 31 x 2 for March, plus 15, gives
    // 753005.
    EXPECT_EQ(372L * 2024 + 31 * 2 + 15, DateGuardDayNumber(SplitEightDigitDate("20240315")));
    // The date texts reorder by position and ignore the separators, whatever they are.
    EXPECT_EQ("15-03-2024", std::string(DayMonthYearText("20240315")));
    // The backup text takes everything from the twelfth character on after the fixed joiner, so a
    // date alone leaves that part empty.
    EXPECT_EQ("15-03-2024 \xE0 18:30:00", std::string(BackupDateText("2024-03-15 18:30:00")));
    EXPECT_EQ("15-03-2024 \xE0 ", std::string(BackupDateText("2024-03-15")));
    EXPECT_EQ("15-03-2024 \xE0 T18", std::string(BackupDateText("2024/03/15 T18")));
}

TEST(StartupDates, CalendarDaysWhateverTheClockChanges)
{
    // Counts real calendar days, so February gives 29 days in 2024 and 28 in 2023. The clock
    // changes in late March and late October don't shift the count.
    const struct {
        CDateParts from, to;
        long long nDays;
    } cases[] = {
        { { 2024, 3, 1 }, { 2024, 3, 31 }, 30 },
        { { 2024, 2, 1 }, { 2024, 3, 1 }, 29 },
        { { 2023, 2, 1 }, { 2023, 3, 1 }, 28 },
        { { 2023, 12, 31 }, { 2024, 1, 30 }, 30 },
        { { 2024, 3, 25 }, { 2024, 4, 2 }, 8 },     // over the spring clock change
        { { 2024, 10, 22 }, { 2024, 10, 30 }, 8 },  // over the autumn one
        { { 2024, 3, 15 }, { 2024, 3, 10 }, -5 },
        { { 1970, 1, 1 }, { 2000, 3, 1 }, 11017 },
    };
    for (const auto& c : cases) {
        long long nDays = 0;
        EXPECT_TRUE(CalendarDaysBetween(c.from, c.to, &nDays));
        EXPECT_EQ(c.nDays, nDays) << c.from.nYear << "-" << c.from.nMonth << "-" << c.from.nDay;
    }
    long long nDays = 0;
    // A date before 1970, a day past its month's end, or a month outside 1 to 12 makes the count
    // return false, in either argument.
    for (CDateParts invalid : { CDateParts{ 1969, 12, 31 }, CDateParts{ 2024, 2, 30 }, CDateParts{ 2023, 2, 29 },
                                CDateParts{ 2024, 13, 1 }, CDateParts{ 2024, 0, 10 }, CDateParts{ 2024, 4, 31 },
                                CDateParts{ 2024, 5, 0 }, CDateParts{ 0, 0, 0 } }) {
        EXPECT_FALSE(CalendarDaysBetween(invalid, { 2024, 5, 1 }, &nDays)) << invalid.nYear << "-" << invalid.nMonth;
        EXPECT_FALSE(CalendarDaysBetween({ 2024, 5, 1 }, invalid, &nDays));
    }
}

TEST(StartupDates, BackupReminderDue)
{
    const struct {
        const char* pszValue;
        const char* pszToday;
        int nReminderDays;
        bool bDue;
    } cases[] = {
        { "2024-03-09 18:30:00", "20240315", 7, false },  // six days
        { "2024-03-08 18:30:00", "20240315", 7, false },  // seven
        { "2024-03-07 18:30:00", "20240315", 7, true },   // eight
        { "2024-03-25 20:00:00", "20240402", 7, true },   // eight over the spring clock change
        { "2024-03-07", "20240315", 7, true },            // the date alone
        { "2024-03-20 09:00:00", "20240315", 7, false },  // in the future
        { "2024-03-20 09:00:00", "20240315", -10, true },
        { "2023-02-29 10:00:00", "20240315", 7, false },  // no such day
        { "1969-12-31 10:00:00", "20240315", 7, false },
        { "2024-3-7 10:00", "20240315", 7, true },        // cut by position: month "3-", day " 1"
        { "hier soir", "20240315", 7, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bDue, IsBackupReminderDue(c.pszValue, c.pszToday, c.nReminderDays)) << c.pszValue;
}

TEST(StartupDates, ClosurePeriods)
{
    const struct {
        int nDays;
        const char* pszText;
        long long nThreshold;
    } cases[] = {
        { 1, "tous les jours", 1 },       { 7, "toutes les semaines", 10 }, { 30, "tous les mois", 45 },
        { 90, "tous les trimestres", 135 }, { 365, "une fois par an", 545 }, { 15, "tous les mois", 22 },
        { 0, "tous les mois", 0 },        { 2, "tous les mois", 3 },
        { 2147483647, "tous les mois", 3221225470LL },  // the largest NBJOURS, without wrapping round
    };
    for (const auto& c : cases) {
        CClosurePeriod period = ClosurePeriodOf(c.nDays);
        EXPECT_STREQ(c.pszText, period.pszText) << c.nDays;
        EXPECT_EQ(c.nThreshold, period.nThresholdDays) << c.nDays;
    }
}

TEST(StartupDates, ClosureReminderDue)
{
    const struct {
        int nDays;
        long lLastClosure;
        const char* pszToday;
        bool bDue;
    } cases[] = {
        { 30, 20240130, "20240315", false },  // 45 days
        { 30, 20240129, "20240315", true },   // 46
        { 30, 20240215, "20240401", true },   // 46 over the spring clock change
        { 1, 20240314, "20240315", false },
        { 1, 20240313, "20240315", true },
        { 365, 20220918, "20240315", false },  // 544 days
        { 365, 20220917, "20240315", false },  // 545
        { 365, 20220916, "20240315", true },   // 546
        { 15, 20240222, "20240315", false },   // 22
        { 15, 20240221, "20240315", true },    // 23
        { 0, 20240315, "20240315", false },
        { 0, 20240314, "20240315", true },
        { 30, 0, "20240315", false },          // no closure recorded
        { 30, 2024011, "20240315", false },
        { 30, 20230230, "20240315", false },   // no such day
        { 30, 19691231, "20240315", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bDue, IsClosureReminderDue(c.lLastClosure, c.pszToday, ClosurePeriodOf(c.nDays)))
            << c.nDays << " " << c.lLastClosure;
}

TEST(StartupDates, ReminderTexts)
{
    CReminderTexts backup = BackupReminderTexts("2024-03-15 18:30:00");
    // The literal is split after the escape, because the following c is a hex digit and would
    // otherwise lengthen the escape.
    EXPECT_EQ("Vous n'avez pas une sauvegarde r\xE9" "cente. La derni\xE8re est faite le 15-03-2024 \xE0 18:30:00. Nous "
              "vous conseillons de la faire le plus vite possible.",
              std::string(backup.strMessage));
    // The backup's full text is its message followed by a countdown line.
    EXPECT_EQ(std::string(backup.strMessage) + "\n\n10 sec restantes...", std::string(backup.strText));

    CReminderTexts closure = ClosureReminderTexts(ClosurePeriodOf(7), 20240304);
    EXPECT_EQ("Vous avez choisi de cl\xF4turer votre exercice comptable toutes les semaines.\nLa derni\xE8re cl\xF4ture "
              "a \xE9t\xE9 faite le 04-03-2024.\nNous vous conseillons de cl\xF4turer le plus rapidement possible.",
              std::string(closure.strMessage));
    EXPECT_EQ(closure.strMessage, closure.strText);  // no countdown line
}

TEST(StartupDates, WorkstationToolsWindowCountsCalendarDays)
{
    // Counted in calendar days. Fifteen days or fewer since the install, or an install date after
    // today, is inside the window. An impossible or short date is outside it.
    const struct {
        long lInstallDate;
        const char* pszToday;
        bool bWithin;
    } cases[] = {
        { 20240310, "20240310", true },
        { 20240310, "20240325", true },   // 15 days
        { 20240310, "20240326", false },  // 16
        { 20240125, "20240201", true },   // 7 days over a month's end (a plain subtraction gives 76)
        { 20231225, "20240105", true },   // 11 days over a year's end
        { 20231220, "20240105", false },  // 16
        { 20240401, "20240310", true },   // installed "later": the tools run
        { 20240230, "20240310", false },  // no such day
        { 2024031, "20240310", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bWithin, IsWithinToolsWindow(c.lInstallDate, c.pszToday)) << c.lInstallDate << " " << c.pszToday;
}

}  // namespace
