// Exception library: the one exception type of the suite, thrown as a
// pointer to a new object and deleted by whoever catches it.
#pragma once
#include <windows.h>

#include "framework/AfxString.h"

class CFExeption {
public:
    // From a message text.
    explicit CFExeption(const char* pszText);
    // From a system error code, with an optional text put before the
    // system's own message for the code.
    explicit CFExeption(DWORD dwErrorCode, const char* pszText = nullptr);
    virtual ~CFExeption();

    const CString& GetErrorText() const { return m_strText; }
    DWORD GetErrorCode() const { return m_dwErrorCode; }
    void Delete() { delete this; }

private:
    CString m_strText;
    DWORD m_dwErrorCode = 0;
};
