/*
 * Implements search, slicing, trimming, upper-casing and formatting over std::string. Out-of-range
 * positions and counts are clamped to an empty result or -1 rather than throwing.
 */
#include "AfxString.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
bool IsBlank(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }
}

int CString::Find(const char* pszSub, int nStart) const
{
    // nStart equal to the length is allowed: searching there for "" returns the length, and any
    // other search returns -1.
    if (nStart < 0 || nStart > GetLength()) return -1;
    // A null substring is searched as "", which matches at nStart.
    size_t pos = m_s.find(pszSub ? pszSub : "", static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart > GetLength()) return -1;
    size_t pos = m_s.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int nCount) const
{
    if (nCount <= 0) return CString();
    // substr stops at the end, so Left(10) on "abc" gives "abc".
    return CString(m_s.substr(0, static_cast<size_t>(nCount)));
}

CString CString::Mid(int nFirst) const
{
    if (nFirst < 0) nFirst = 0;
    if (nFirst >= GetLength()) return CString();
    return CString(m_s.substr(static_cast<size_t>(nFirst)));
}

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0) nFirst = 0;
    // Mid(2, 10) on "abcd" gives "cd". A count past the end is cut short, and a count of zero or
    // less gives an empty string.
    if (nFirst >= GetLength() || nCount <= 0) return CString();
    return CString(m_s.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsBlank(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && IsBlank(m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::MakeUpper()
{
    for (char& ch : m_s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return *this;
}

int CString::CompareNoCase(const char* psz) const
{
    CString a(*this), b(psz);
    a.MakeUpper();
    b.MakeUpper();
    return a.m_s.compare(b.m_s);
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    // The first pass, with a null buffer, only measures. args is copied because a va_list cannot
    // be walked twice.
    int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
    } else {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
        // n leaves out the terminator that the buffer's extra byte held.
        m_s.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
}
