// Today as the frame gives it: the day number of the corner pictures and the
// eight-digit date, from KEM_TODAY when it names a real date.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FrameTestSupport.h"

namespace {

class CTodayOverride {
public:
    explicit CTodayOverride(const char* pszValue) { ::SetEnvironmentVariableA("KEM_TODAY", pszValue); }
    ~CTodayOverride() { ::SetEnvironmentVariableA("KEM_TODAY", nullptr); }
};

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

TEST_F(DateNowTest, DayNumberAndEightDigitsFromTheOverride)
{
    struct { const char* pszToday; const char* pszKind1; const char* pszKind2; } cases[] = {
        { "20241225", "1225", "20241225" },
        { "20250108", "108", "20250108" },
        { "20250101", "101", "20250101" },
        { "20241031", "1031", "20241031" },
        { "20240229", "229", "20240229" },
    };
    for (const auto& c : cases) {
        CTodayOverride today(c.pszToday);
        EXPECT_EQ(std::string(m_frame.GetDateNow(1)), c.pszKind1) << c.pszToday;
        EXPECT_EQ(std::string(m_frame.GetDateNow(2)), c.pszKind2) << c.pszToday;
    }
}

TEST_F(DateNowTest, InvalidOverrideFallsBackToTheClock)
{
    for (const char* pszToday : { "20250230", "20231229x", "2025011", "abcdefgh", "20251301", "20250100", "" }) {
        CTodayOverride today(pszToday);
        std::string kind1 = m_frame.GetDateNow(1).GetString(), kind2 = m_frame.GetDateNow(2).GetString();
        EXPECT_EQ(kind1, LocalDate(1)) << pszToday;
        EXPECT_EQ(kind2, LocalDate(2)) << pszToday;
    }
}

TEST_F(DateNowTest, WithoutOverrideTheLocalDate)
{
    std::string kind2 = m_frame.GetDateNow(2).GetString();
    ASSERT_EQ(kind2.size(), 8u);
    EXPECT_EQ(kind2, LocalDate(2));
    EXPECT_EQ(std::string(m_frame.GetDateNow(1)), LocalDate(1));
}

}  // namespace
