// The command buttons of the top bar and the menus of menus.ini that dress
// them; the frame's own handling of the commands they send.
#include <cstdio>

#include "KemFrameMenu.h"
#include "KemFrameProfile.h"

namespace {

CString UpperCase(CString strText)
{
    strText.MakeUpper();
    return strText;
}

// Index 7 is the button of key F8, since button i is read from key F(i+1).
const int kF8Index = 7;
const char kExitCommand[] = "MENU=EXIT";
const char kExitLabel[] = "Quitter";

enum { BAR_TOP = 30, BAR_HEIGHT = 50, BAR_MARGIN = 5, BUTTON_GAP = 3, BUTTON_INSET = 7 };

// Lays out equal-width buttons across the bar. For a width of 1024 and 12 buttons, each is (1024 -
// 10 - 33) / 12 = 81 wide, button 0 starts at 5 and button 11 at 929, and all run from 37 to 73.
CRect ButtonRect(int nIndex, int nBarWidth, int nCount)
{
    const int nWidth = (nBarWidth - 2 * BAR_MARGIN - (nCount - 1) * BUTTON_GAP) / nCount;
    const int nLeft = BAR_MARGIN + nIndex * (nWidth + BUTTON_GAP);
    return CRect(nLeft, BAR_TOP + BUTTON_INSET, nLeft + nWidth, BAR_TOP + BAR_HEIGHT - BUTTON_INSET);
}

// Twelve labels share one bar: a narrow face, smaller than the frame's text.
HFONT ButtonFont()
{
    // Created on the first call and kept for the life of the program, so every button can share
    // the handle.
    static CFont s_font;
    if (!s_font.GetSafeHandle()) {
        LOGFONTA lf = {};
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = CLEARTYPE_QUALITY;
        ::lstrcpyA(lf.lfFaceName, "Tahoma");
        s_font.CreateFontIndirect(lf);
    }
    return s_font;
}

}  // namespace

void CKemFrame::CreateFrameButtons()
{
    if (!m_hWnd) return;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // Existing buttons are kept, so a repeat call only fills the slots whose earlier creation
        // failed.
        if (m_pButtons[i]) continue;
        std::unique_ptr<CButtonST> pButton(new CButtonST);
        if (!pButton->Create("", ButtonRect(i, m_rcWindow.right, BUTTON_COUNT), this, FIRST_BUTTON_ID + i)) continue;
        pButton->SetResourceModule(m_hResourceModule);
        pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ButtonFont()), FALSE);
        pButton->ShowWindow(SW_HIDE);
        m_pButtons[i] = std::move(pButton);
        m_bButtonInMenu[i] = false;
    }
    // Whatever menu comes, the program can always be left through F8.
    if (m_pButtons[kF8Index]) {
        m_pButtons[kF8Index]->SetURL(kExitCommand);
        m_pButtons[kF8Index]->SetLabel(kExitLabel);
        m_pButtons[kF8Index]->ShowWindow(m_bTopButtons ? SW_SHOW : SW_HIDE);
        m_bButtonInMenu[kF8Index] = true;
    }
}

void CKemFrame::CreateMenu(CWnd* pView)
{
    // Button 0 stands for the whole set; buttons can only be made once the window exists.
    if (m_hWnd && !m_pButtons[0]) CreateFrameButtons();

    const CProfileSection menu(m_strMenuValue, MenusIniPath(*this));
    // The parent is read only for a named menu; with an empty value no section is consulted.
    m_strParentMenuValue = m_strMenuValue.IsEmpty() ? CString() : menu.Text("Parent", "");

    for (int i = 0; i < BUTTON_COUNT; ++i) {
        char szKey[16], szLabelKey[24];
        std::snprintf(szKey, sizeof szKey, "F%d", i + 1);
        std::snprintf(szLabelKey, sizeof szLabelKey, "F%dLabel", i + 1);
        CString strCommand, strLabel;
        // A key with empty text counts as absent, and a missing label falls back to the key name,
        // for example F3.
        bool bInMenu = !m_strMenuValue.IsEmpty() && menu.Find(szKey, &strCommand) && !strCommand.IsEmpty();
        if (bInMenu) {
            strLabel = menu.Text(szLabelKey, szKey);
        } else if (i == kF8Index) {
            bInMenu = true;
            strCommand = kExitCommand;
            strLabel = kExitLabel;
        }
        m_bButtonInMenu[i] = bInMenu;
        CButtonST* pButton = m_pButtons[i].get();
        if (!pButton) continue;
        // Buttons outside the menu are emptied as well as hidden, so no command from an earlier
        // menu stays on them.
        pButton->SetURL(bInMenu ? strCommand.GetString() : "");
        pButton->SetLabel(bInMenu ? strLabel.GetString() : "");
        if (pButton->GetSafeHwnd()) pButton->ShowWindow(bInMenu && m_bTopButtons ? SW_SHOW : SW_HIDE);
    }

    if (m_hWnd) InvalidateRect(&m_rcMenuArea, FALSE);
    if (pView && pView->GetSafeHwnd()) pView->Invalidate(FALSE);
}

void CKemFrame::SetMenuValue(const CString& strValue)
{
    m_strMenuValue = strValue;
}

CButtonST* CKemFrame::GetFrameButton(UINT nId)
{
    if (nId < FIRST_BUTTON_ID || nId > LAST_BUTTON_ID) return nullptr;
    const UINT nIndex = nId - FIRST_BUTTON_ID;
    // Null for an id out of range or for a button not in the current menu, so a stale press does
    // nothing.
    return m_bButtonInMenu[nIndex] ? m_pButtons[nIndex].get() : nullptr;
}

bool CKemFrame::IsSetURL(unsigned nId, CWnd* pView)
{
    CButtonST* pButton = GetFrameButton(nId);
    if (!pButton) return false;
    return CarryOutCommandText(*this, pButton->GetURL(), pView);
}

BOOL CKemFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    // Returning FALSE when the command was not carried out tells the framework it was not handled.
    if (nId >= FIRST_BUTTON_ID && nId <= LAST_BUTTON_ID) return IsSetURL(nId, m_pChildView) ? TRUE : FALSE;
    if (nId >= FIRST_ALT_KEY_ID && nId <= LAST_ALT_KEY_ID && !m_strMenuValue.IsEmpty()) {
        char szKey[8];
        // Accelerator ids map in order to the keys Alt1, Alt2 and so on of the current menu
        // section.
        std::snprintf(szKey, sizeof szKey, "Alt%u", nId - FIRST_ALT_KEY_ID + 1);
        CString strCommand;
        if (!ReadProfileKey(m_strMenuValue, szKey, MenusIniPath(*this), &strCommand)) return FALSE;
        return CarryOutCommandText(*this, strCommand, m_pChildView) ? TRUE : FALSE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

CString MenusIniPath(const CKemFrame& frame)
{
    return frame.GetUserDir() + "\\menus.ini";
}

bool CarryOutCommandText(CKemFrame& frame, const CString& strText, CWnd* pView)
{
    CString strCommand = strText;
    strCommand.TrimLeft();
    // Only leading blanks are trimmed; the MENU= test below is case-sensitive and must match at
    // the very start.
    if (strCommand.IsEmpty()) return false;

    if (strCommand.Find("MENU=") == 0) {
        CString strValue = strCommand.Mid(5);
        // Leaving is the window's own close, so that a shell above us runs
        // its end-of-day clean-up exactly as for Alt+F4.
        if (strValue == "EXIT") {
            if (!frame.GetSafeHwnd()) return false;
            // Posted, not sent, so the close runs after the current command handler returns.
            frame.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        frame.SetMenuValue(strValue);
        frame.CreateMenu(pView);
        return true;
    }

    // Any text that contains .EXE, in any case, is run as a module: "AGENDA.EXE 5" splits at the
    // first blank into the file AGENDA.EXE and the parameters 5.
    if (UpperCase(strCommand).Find(".EXE") >= 0) {
        int nBlank = strCommand.Find(' ');
        CString strFile = nBlank < 0 ? strCommand : strCommand.Left(nBlank);
        CString strRest = nBlank < 0 ? CString() : strCommand.Mid(nBlank + 1);
        return frame.LoadKemModule(strFile, frame.GetPatientNumber(), strRest.IsEmpty() ? nullptr : strRest.GetString(),
                                   true, 0);
    }
    return false;
}
