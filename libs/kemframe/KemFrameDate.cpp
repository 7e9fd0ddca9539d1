#include <cstdio>

#include "contracts/KemFrame.h"

namespace {

bool IsLeapYear(int nYear)
{
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int kDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : kDays[nMonth - 1];
}

// KEM_TODAY=YYYYMMDD stands for today when it names a real date.
bool ReadDateOverride(SYSTEMTIME* pDate)
{
    char szValue[32] = {};
    DWORD n = ::GetEnvironmentVariableA("KEM_TODAY", szValue, sizeof szValue);
    if (n != 8) return false;
    for (int i = 0; i < 8; ++i) {
        if (szValue[i] < '0' || szValue[i] > '9') return false;
    }
    auto digits = [&](int nFirst, int nCount) {
        int v = 0;
        for (int i = nFirst; i < nFirst + nCount; ++i) v = v * 10 + (szValue[i] - '0');
        return v;
    };
    int nYear = digits(0, 4), nMonth = digits(4, 2), nDay = digits(6, 2);
    if (nYear < 1 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth)) return false;
    *pDate = SYSTEMTIME();
    pDate->wYear = static_cast<WORD>(nYear);
    pDate->wMonth = static_cast<WORD>(nMonth);
    pDate->wDay = static_cast<WORD>(nDay);
    return true;
}

}  // namespace

CString CKemFrame::GetDateNow(int nKind)
{
    SYSTEMTIME today;
    if (!ReadDateOverride(&today)) ::GetLocalTime(&today);
    char szText[16] = {};
    switch (nKind) {
    case 1:
        std::snprintf(szText, sizeof szText, "%d", today.wMonth * 100 + today.wDay);
        break;
    case 2:
        std::snprintf(szText, sizeof szText, "%04d%02d%02d", today.wYear % 10000, today.wMonth, today.wDay);
        break;
    default:
        break;
    }
    return CString(szText);
}
