// Reading the frame's INI files through the private-profile functions.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/AfxString.h"

// The frame's settings file.
extern const char* const g_pszKemFrameIni;

// The value of a key, or the default when the key is absent.
CString ReadProfileText(const char* pszSection, const char* pszKey, const char* pszDefault, const char* pszFile);
// True and the value when the key is present (even with an empty value).
bool ReadProfileKey(const char* pszSection, const char* pszKey, const char* pszFile, CString* pstrValue);
// One section of an INI file read in one go: a menu's two dozen keys cost one
// read of the file instead of one each. Its answers are those of the two
// functions above: a value they would unquote, a line without "=", a key
// that starts like a comment, and every key of a section too long for the
// read are asked of them key by key.
class CProfileSection {
public:
    CProfileSection(const char* pszSection, const char* pszFile);
    // As ReadProfileKey.
    bool Find(const char* pszKey, CString* pstrValue) const;
    // As ReadProfileText.
    CString Text(const char* pszKey, const char* pszDefault) const;

private:
    struct Entry {
        CString key;
        CString value;
        bool bAskPlatform;  // quoted, or no "=": the platform's reading decides
    };
    const Entry* Lookup(const char* pszKey) const;

    CString m_strSection;
    CString m_strFile;
    std::vector<Entry> m_entries;
    bool m_bWhole = false;  // the read held the whole section
};
