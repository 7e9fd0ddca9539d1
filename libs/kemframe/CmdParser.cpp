/*
 * Takes the command-line tokens one at a time. A bare token sets the menu value, and the keys
 * MENU=, PAT= and HWND=, matched in any case, set the menu, the patient number and the caller
 * window. Any other key is ignored.
 */
#include <cstdlib>

#include "contracts/KemFrame.h"

namespace {

// The decimal number at the start of the text, or nothing.
bool ParseDecimal(const char* pszText, unsigned long long* pnValue)
{
    char* pszEnd = nullptr;
    unsigned long long n = std::strtoull(pszText, &pszEnd, 10);
    // strtoull accepts a sign, so a leading one is refused here; "PAT=12x" gives 12 and "PAT=x"
    // gives 0.
    if (pszEnd == pszText || *pszText == '-' || *pszText == '+') return false;
    *pnValue = n;
    return true;
}

}  // namespace

void CCmdParser::ParseParam(const char* pszParam, BOOL, BOOL)
{
    if (!pszParam) return;
    CString strToken(pszParam);
    int nEqual = strToken.Find('=');
    if (nEqual < 0) {
        m_strMenuValue = strToken;
        return;
    }
    CString strKey = strToken.Left(nEqual);
    CString strValue = strToken.Mid(nEqual + 1);
    unsigned long long n = 0;
    if (strKey.CompareNoCase("MENU") == 0) {
        m_strMenuValue = strValue;
    } else if (strKey.CompareNoCase("PAT") == 0) {
        m_lPatientNumber = ParseDecimal(strValue, &n) ? static_cast<long>(n) : 0;
    } else if (strKey.CompareNoCase("HWND") == 0) {
        m_hCallerWnd = ParseDecimal(strValue, &n) ? reinterpret_cast<HWND>(static_cast<UINT_PTR>(n)) : nullptr;
    }
}
