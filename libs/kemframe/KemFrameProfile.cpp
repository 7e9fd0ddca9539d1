#include "KemFrameProfile.h"

#include "contracts/KemFrame.h"

const char* const g_pszKemFrameIni = "C:\\kprofile\\KemFrame.ini";

namespace {

// No INI value can hold this, so it tells an absent key from an empty one.
const char kAbsent[] = "\x7f\x7f<absent>\x7f\x7f";

CString UpperCase(CString strText)
{
    strText.MakeUpper();
    return strText;
}

}  // namespace

CString ReadProfileText(const char* pszSection, const char* pszKey, const char* pszDefault, const char* pszFile)
{
    char szValue[1024] = {};
    ::GetPrivateProfileStringA(pszSection, pszKey, pszDefault ? pszDefault : "", szValue, sizeof szValue, pszFile);
    return CString(szValue);
}

bool ReadProfileKey(const char* pszSection, const char* pszKey, const char* pszFile, CString* pstrValue)
{
    CString strValue = ReadProfileText(pszSection, pszKey, kAbsent, pszFile);
    if (strValue == kAbsent) return false;
    if (pstrValue) *pstrValue = strValue;
    return true;
}

CString MenusIniPath(const CKemFrame& frame)
{
    return frame.GetUserDir() + "\\menus.ini";
}

bool CarryOutCommandText(CKemFrame& frame, const CString& strText, CWnd* pView)
{
    CString strCommand = strText;
    strCommand.TrimLeft();
    if (strCommand.IsEmpty()) return false;

    if (strCommand.Find("MENU=") == 0) {
        CString strValue = strCommand.Mid(5);
        // Leaving is the window's own close, so that a shell above us runs
        // its end-of-day clean-up exactly as for Alt+F4.
        if (strValue == "EXIT") {
            if (!frame.GetSafeHwnd()) return false;
            frame.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        frame.SetMenuValue(strValue);
        frame.CreateMenu(pView);
        return true;
    }

    if (UpperCase(strCommand).Find(".EXE") >= 0) {
        int nBlank = strCommand.Find(' ');
        CString strFile = nBlank < 0 ? strCommand : strCommand.Left(nBlank);
        CString strRest = nBlank < 0 ? CString() : strCommand.Mid(nBlank + 1);
        return frame.LoadKemModule(strFile, frame.GetPatientNumber(), strRest.IsEmpty() ? nullptr : strRest.GetString(),
                                   true, 0);
    }
    return false;
}
