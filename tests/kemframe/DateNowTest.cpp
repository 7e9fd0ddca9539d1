// Today as the frame gives it: the day number of the corner pictures and the
// eight-digit date, from the system's local clock. The test run starts
// OnChosenDays once per day of its table, with the clock shim moving this
// process's clock to that day (MIVORA_CLOCK, tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FrameTestSupport.h"

namespace {

std::string LocalDate(int nKind)
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    char sz[16];
    if (nKind == 1)
        std::snprintf(sz, sizeof sz, "%d", st.wMonth * 100 + st.wDay);
    else
        std::snprintf(sz, sizeof sz, "%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
    return sz;
}

class DateNowTest : public ::testing::Test {
protected:
    kftest::CFrameSettingsFile m_settings{ "" };
    kftest::CTestFrame m_frame;
};

TEST_F(DateNowTest, TheLocalDate)
{
    std::string kind2 = m_frame.GetDateNow(2).GetString();
    ASSERT_EQ(kind2.size(), 8u);
    EXPECT_EQ(kind2, LocalDate(2));
    EXPECT_EQ(std::string(m_frame.GetDateNow(1)), LocalDate(1));
}

TEST_F(DateNowTest, OnChosenDays)
{
    char szChosen[32] = {};
    ::GetEnvironmentVariableA("MIVORA_CLOCK", szChosen, sizeof szChosen);
    if (!szChosen[0]) GTEST_SKIP() << "started on each chosen day by the test run";
    ASSERT_EQ(LocalDate(2), szChosen) << "the clock shim did not move the clock";

    struct { const char* pszToday; const char* pszKind1; } days[] = {
        { "20241225", "1225" }, { "20250108", "108" }, { "20250101", "101" },
        { "20241031", "1031" }, { "20240229", "229" },
    };
    for (const auto& day : days) {
        if (std::string(day.pszToday) != szChosen) continue;
        EXPECT_EQ(std::string(m_frame.GetDateNow(1)), day.pszKind1);
        EXPECT_EQ(std::string(m_frame.GetDateNow(2)), day.pszToday);
        return;
    }
    FAIL() << szChosen << " is not a day of the table";
}

}  // namespace
