/*
 * Formats today's local date as text: kind 1 gives month × 100 + day (month 3, day 7 gives 307),
 * kind 2 gives YYYYMMDD, and any other kind gives an empty string.
 */
#include <cstdio>

#include "contracts/KemFrame.h"

CString CKemFrame::GetDateNow(int nKind)
{
    SYSTEMTIME today;
    ::GetLocalTime(&today);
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
