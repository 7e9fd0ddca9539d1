/*
 * These classes wrap the MSXML DOM through COM. CXml starts COM for its thread on construction and
 * balances that on destruction. Open loads a file synchronously into a DOMDocument 6.0, or into a
 * 3.0 document switched to XPath. SelectSingleNode always returns a new CXmlNode owned by the
 * caller; the node holds its own COM reference and is null when nothing matched.
 * CXmlNode::GetValue reads either the node's text or one of its attributes. CComRef and CBstr
 * release the references and strings they hold.
 */
#include "contracts/KemXml2.h"

#include <msxml2.h>

#include <string>

namespace KemXml2 {

namespace {

// MinGW ships no import library with the MSXML identifiers.
const CLSID kClsidDomDocument60 = { 0x88d96a05, 0xf192, 0x11d4, { 0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5 } };
const CLSID kClsidDomDocument30 = { 0xf5078f32, 0xc551, 0x11d3, { 0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21 } };
const IID kIidXmlDomDocument2 = { 0x2933bf95, 0x7b36, 0x11d2, { 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60 } };
const IID kIidXmlDomElement = { 0x2933bf86, 0x7b36, 0x11d2, { 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60 } };

// One owned COM reference.
template <class T>
class CComRef {
public:
    CComRef() = default;
    ~CComRef() { Release(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    // Out releases the held pointer first, so reusing the wrapper as an out parameter does not
    // leak the old reference.
    T** Out() { Release(); return &m_p; }
    void Release()
    {
        if (m_p) m_p->Release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

// A BSTR owned by its wrapper.
class CBstr {
public:
    CBstr() = default;
    explicit CBstr(const char* psz)
    {
        // The count includes the terminator; if the conversion fails the BSTR stays null.
        int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
        if (n <= 0) return;
        std::wstring wide(static_cast<size_t>(n), L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &wide[0], n);
        m_b = ::SysAllocString(wide.c_str());
    }
    ~CBstr() { ::SysFreeString(m_b); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    BSTR Get() const { return m_b; }
    // Frees any held string before handing out its address, for the same reason as CComRef::Out.
    BSTR* Out() { ::SysFreeString(m_b); m_b = nullptr; return &m_b; }
    CString ToAnsi() const
    {
        if (!m_b) return CString();
        int nWide = static_cast<int>(::SysStringLen(m_b));
        // An empty BSTR gives a length of zero, which makes the conversion fail and so returns an
        // empty CString.
        int n = ::WideCharToMultiByte(CP_ACP, 0, m_b, nWide, nullptr, 0, nullptr, nullptr);
        if (n <= 0) return CString();
        std::string text(static_cast<size_t>(n), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, m_b, nWide, &text[0], n, nullptr, nullptr);
        return CString(text);
    }

private:
    BSTR m_b = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- CXmlNode

struct CXmlNode::Impl {
    CComRef<IXMLDOMNode> pNode;
};

CXmlNode::CXmlNode() : m_pImpl(new Impl) {}

CXmlNode::~CXmlNode() { delete m_pImpl; }

BOOL CXmlNode::IsNull() const { return m_pImpl->pNode.Get() == nullptr; }

CString CXmlNode::GetValue(const char* pszAttribute) const
{
    if (IsNull()) return CString();
    // Without an attribute name the result is the node's text, which in the DOM includes the text
    // of its descendants.
    if (!pszAttribute) {
        CBstr text;
        if (FAILED(m_pImpl->pNode->get_text(text.Out()))) return CString();
        return text.ToAnsi();
    }
    CComRef<IXMLDOMElement> pElement;
    // A node that is not an element has no attributes, so the result is empty.
    if (FAILED(m_pImpl->pNode->QueryInterface(kIidXmlDomElement, reinterpret_cast<void**>(pElement.Out()))))
        return CString();
    CBstr name(pszAttribute);
    VARIANT value;
    ::VariantInit(&value);
    CString strValue;
    // getAttribute returns S_FALSE for a missing attribute, so only S_OK with a string counts.
    if (pElement->getAttribute(name.Get(), &value) == S_OK && value.vt == VT_BSTR) {
        CBstr owned;
        *owned.Out() = value.bstrVal;  // hands the string to its owner
        // Once the string has passed to owned, the variant is marked empty so that VariantClear
        // does not free it a second time.
        value.vt = VT_EMPTY;
        strValue = owned.ToAnsi();
    }
    ::VariantClear(&value);
    return strValue;
}

// ---------------------------------------------------------------- CXml

struct CXml::Impl {
    bool bComStarted = false;
    CComRef<IXMLDOMDocument2> pDocument;
};

CXml::CXml() : m_pImpl(new Impl)
{
    // S_FALSE (already started on this thread) must be balanced too.
    HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_OK and S_FALSE both count as started; a failure such as a different apartment mode means
    // no CoUninitialize later.
    m_pImpl->bComStarted = SUCCEEDED(hr);
}

CXml::~CXml()
{
    Close();
    // The document is released and the Impl deleted before COM is uninitialised, so no interface
    // outlives COM on this thread.
    bool bComStarted = m_pImpl->bComStarted;
    delete m_pImpl;
    if (bComStarted) ::CoUninitialize();
}

BOOL CXml::Open(const char* pszPath)
{
    // Closing first means a failed Open leaves no document behind.
    Close();
    if (!pszPath) return FALSE;
    CComRef<IXMLDOMDocument2>& pDocument = m_pImpl->pDocument;
    bool bVersion6 = SUCCEEDED(::CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER,
                                                  kIidXmlDomDocument2, reinterpret_cast<void**>(pDocument.Out())));
    if (!bVersion6 &&
        FAILED(::CoCreateInstance(kClsidDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                  reinterpret_cast<void**>(pDocument.Out()))))
        return FALSE;
    // The load runs synchronously, with no validation and no resolving of external resources.
    pDocument->put_async(VARIANT_FALSE);
    pDocument->put_validateOnParse(VARIANT_FALSE);
    pDocument->put_resolveExternals(VARIANT_FALSE);
    if (!bVersion6) {
        // Version 3.0 speaks XSLPattern unless told otherwise.
        CBstr name("SelectionLanguage"), language("XPath");
        VARIANT value;
        value.vt = VT_BSTR;
        // The variant borrows the BSTR; CBstr frees it, so the variant is never cleared.
        value.bstrVal = language.Get();
        pDocument->setProperty(name.Get(), value);
    }
    CBstr path(pszPath);
    VARIANT source;
    source.vt = VT_BSTR;
    source.bstrVal = path.Get();
    VARIANT_BOOL bLoaded = VARIANT_FALSE;
    // A failed load drops the document, so later selections return null nodes.
    if (FAILED(pDocument->load(source, &bLoaded)) || bLoaded != VARIANT_TRUE) {
        pDocument.Release();
        return FALSE;
    }
    return TRUE;
}

CXmlNode* CXml::SelectSingleNode(const char* pszXPath)
{
    CXmlNode* pNode = new CXmlNode;
    if (m_pImpl->pDocument.Get() && pszXPath) {
        CBstr xpath(pszXPath);
        // Anything other than S_OK, including S_FALSE for no match, leaves the node null.
        if (m_pImpl->pDocument->selectSingleNode(xpath.Get(), pNode->m_pImpl->pNode.Out()) != S_OK)
            pNode->m_pImpl->pNode.Release();
    }
    return pNode;
}

void CXml::Close() { m_pImpl->pDocument.Release(); }

}  // namespace KemXml2
