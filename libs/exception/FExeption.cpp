#include "contracts/KemExeption.h"

#include <cstdio>

namespace {

// The system's own wording for a code, in the user's language, without the
// line break and blanks FormatMessage leaves at the end.
CString SystemMessage(DWORD dwErrorCode)
{
    char szMessage[512] = {};
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwErrorCode, 0,
                               szMessage, sizeof szMessage, nullptr);
    CString strMessage = n > 0 ? CString(szMessage, static_cast<int>(n)) : CString("Erreur système inconnue");
    strMessage.Trim();
    char szCode[32];
    std::snprintf(szCode, sizeof szCode, " (code %lu)", static_cast<unsigned long>(dwErrorCode));
    return strMessage + szCode;
}

}  // namespace

CFExeption::CFExeption(const char* pszText) : m_strText(pszText) {}

CFExeption::CFExeption(DWORD dwErrorCode, const char* pszText) : m_dwErrorCode(dwErrorCode)
{
    if (pszText && *pszText) {
        m_strText = pszText;
        m_strText += "\n";
    }
    m_strText += SystemMessage(dwErrorCode);
}

CFExeption::~CFExeption() = default;
