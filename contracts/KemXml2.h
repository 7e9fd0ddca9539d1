// XML library over MSXML.
#pragma once
#include <windows.h>

#include "framework/AfxString.h"

namespace KemXml2 {

class CXmlNode {
public:
    CXmlNode();
    virtual ~CXmlNode();
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    // Non-zero when the selection found nothing.
    BOOL IsNull() const;
    // The element's text, or the named attribute's value.
    CString GetValue(const char* pszAttribute = nullptr) const;

private:
    struct Impl;
    Impl* m_pImpl;
    friend class CXml;
};

class CXml {
public:
    CXml();
    virtual ~CXml();
    CXml(const CXml&) = delete;
    CXml& operator=(const CXml&) = delete;

    // Non-zero when the file was read and parsed.
    BOOL Open(const char* pszPath);
    // The first node the XPath expression selects; owned by the caller.
    CXmlNode* SelectSingleNode(const char* pszXPath);
    void Close();

private:
    struct Impl;
    Impl* m_pImpl;
};

}  // namespace KemXml2
