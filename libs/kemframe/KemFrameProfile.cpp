/*
 * These functions read INI files through the Windows private-profile calls. ReadProfileText
 * returns a value or a default. ReadProfileKey tells an absent key from an empty one by passing a
 * sentinel as the default. CProfileSection reads a whole section in a single call, splits it into
 * trimmed key/value entries and answers from them. It falls back to ReadProfileKey one key at a
 * time whenever the platform's own reading could differ from that copy: a quoted value, a line
 * without "=", a key starting with ';', or a section that the buffer cut short.
 */
#include "KemFrameProfile.h"

#include <windows.h>

#include <cstring>

const char* const g_pszKemFrameIni = "C:\\kprofile\\KemFrame.ini";

namespace {

// No INI value can hold this, so it tells an absent key from an empty one.
const char kAbsent[] = "\x7f\x7f<absent>\x7f\x7f";

}  // namespace

CString ReadProfileText(const char* pszSection, const char* pszKey, const char* pszDefault, const char* pszFile)
{
    // Values longer than 1023 characters are cut to fit the buffer; a null default is passed to
    // the platform as an empty string.
    char szValue[1024] = {};
    ::GetPrivateProfileStringA(pszSection, pszKey, pszDefault ? pszDefault : "", szValue, sizeof szValue, pszFile);
    return CString(szValue);
}

bool ReadProfileKey(const char* pszSection, const char* pszKey, const char* pszFile, CString* pstrValue)
{
    CString strValue = ReadProfileText(pszSection, pszKey, kAbsent, pszFile);
    // Only an absent key gives back the sentinel, so equality means the key was not found;
    // pstrValue may be null when only presence matters.
    if (strValue == kAbsent) return false;
    if (pstrValue) *pstrValue = strValue;
    return true;
}

namespace {

const int kSectionBufferSize = 32767;
const int kValueBufferSize = 1024;  // as ReadProfileText's

CString Trimmed(CString strText)
{
    strText.TrimLeft();
    strText.TrimRight();
    return strText;
}

}  // namespace

CProfileSection::CProfileSection(const char* pszSection, const char* pszFile)
    : m_strSection(pszSection ? pszSection : ""), m_strFile(pszFile ? pszFile : "")
{
    // With an empty or null section there are no entries, so Find answers false for any key that
    // does not start with ';'.
    if (m_strSection.IsEmpty()) {
        m_bWhole = true;  // no section: no key
        return;
    }
    std::vector<char> buffer(kSectionBufferSize);
    DWORD n = ::GetPrivateProfileSectionA(m_strSection, buffer.data(), kSectionBufferSize, m_strFile);
    // A full buffer may have cut the section: then every key is asked alone.
    m_bWhole = n < static_cast<DWORD>(kSectionBufferSize - 2);
    if (!m_bWhole) return;
    // The buffer holds one null-terminated line after another and ends with an empty string, which
    // stops the loop.
    for (const char* pszLine = buffer.data(); *pszLine; pszLine += std::strlen(pszLine) + 1) {
        const char* pszEqual = std::strchr(pszLine, '=');
        Entry entry;
        if (!pszEqual) {
            entry.key = Trimmed(pszLine);
            entry.bAskPlatform = true;
        } else {
            // The key is the text before the first '=' and the value is everything after it, both
            // trimmed, so "Name = a=b" gives key "Name" and value "a=b".
            entry.key = Trimmed(CString(pszLine, static_cast<int>(pszEqual - pszLine)));
            entry.value = Trimmed(pszEqual + 1);
            // The value is cut to the 1023 characters that ReadProfileText could return, so both
            // paths give the same answer.
            if (entry.value.GetLength() > kValueBufferSize - 1) entry.value = entry.value.Left(kValueBufferSize - 1);
            const char chFirst = entry.value.IsEmpty() ? '\0' : entry.value.GetAt(0);
            // The platform strips quotes from values, so a value starting with a quote is read
            // again by the platform instead of being taken from this copy.
            entry.bAskPlatform = chFirst == '"' || chFirst == '\'';
        }
        m_entries.push_back(entry);
    }
}

const CProfileSection::Entry* CProfileSection::Lookup(const char* pszKey) const
{
    for (const Entry& entry : m_entries) {
        // The comparison ignores case, and the first matching entry wins.
        if (::lstrcmpiA(entry.key, pszKey) == 0) return &entry;
    }
    return nullptr;
}

bool CProfileSection::Find(const char* pszKey, CString* pstrValue) const
{
    // A section read leaves out the lines that start like comments; a key
    // read alone may still find them.
    const bool bCommentLike = pszKey && pszKey[0] == ';';
    const Entry* pEntry = m_bWhole && !bCommentLike ? Lookup(pszKey) : nullptr;
    // The platform is asked whenever the section read was incomplete, the key starts like a
    // comment, or the matching entry is flagged.
    if (!m_bWhole || bCommentLike || (pEntry && pEntry->bAskPlatform))
        return ReadProfileKey(m_strSection, pszKey, m_strFile, pstrValue);
    if (!pEntry) return false;
    if (pstrValue) *pstrValue = pEntry->value;
    return true;
}

CString CProfileSection::Text(const char* pszKey, const char* pszDefault) const
{
    CString strValue;
    if (Find(pszKey, &strValue)) return strValue;
    return CString(pszDefault ? pszDefault : "");
}
