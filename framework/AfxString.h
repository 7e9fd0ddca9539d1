// The text type of the shell: a small byte string in the ANSI code page.
#pragma once
#include <string>

// Every constructor and operator taking a const char* treats null as the empty string, so a null
// pointer is never stored or compared.
class CString {
public:
    CString() = default;
    CString(const char* psz) : m_s(psz ? psz : "") {}
    // Copies exactly nLength bytes, embedded zeros included; a null pointer gives an empty string
    // whatever the length.
    CString(const char* pch, int nLength) : m_s(pch ? std::string(pch, nLength) : std::string()) {}
    CString(const std::string& s) : m_s(s) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // As with std::string::c_str, the pointer holds only until the string is next changed or
    // destroyed.
    const char* GetString() const { return m_s.c_str(); }
    // The implicit conversion lets a CString go straight to any function taking a const char*, as
    // the Win32 A functions do.
    operator const char*() const { return m_s.c_str(); }
    // i must lie within 0 to GetLength(); at GetLength() the result is the terminating zero.
    char GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
    const std::string& Str() const { return m_s; }

    CString& operator=(const char* psz) { m_s = psz ? psz : ""; return *this; }
    CString& operator+=(const char* psz) { m_s += psz ? psz : ""; return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    // Position of the first occurrence at or after nStart, or -1.
    int Find(const char* pszSub, int nStart = 0) const;
    int Find(char ch, int nStart = 0) const;
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString& TrimLeft();   // removes leading white space
    CString& TrimRight();  // removes trailing white space
    CString& Trim();
    CString& MakeUpper();
    int CompareNoCase(const char* psz) const;
    void Format(const char* pszFormat, ...);

    // Equality is exact and byte by byte; CompareNoCase is the case-blind comparison.
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char ch) { return CString(a.m_s + ch); }

private:
    std::string m_s;
};
