// Frame library: the base frame window of the suite's programs and its
// command-line parser.
//
// Settings come from C:\kprofile\KemFrame.ini (see README, Configuration),
// menus from menus.ini in the user directory, and pictures, cursor and icons
// from the resource module KemFrameRes.dll beside the program.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

#include "framework/AfxGdi.h"
#include "framework/AfxWin.h"
#include "KemButtons.h"
#include "KemFile.h"

// Tokens MENU=<value>, PAT=<number>, HWND=<decimal window handle>, in any
// order; a token without '=' is the menu value.
class CCmdParser : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    long m_lPatientNumber = 0;
    HWND m_hCallerWnd = nullptr;
    CString m_strMenuValue;
};

class CKemFrame : public CFrameWnd {
public:
    enum { FIRST_BUTTON_ID = 1071, LAST_BUTTON_ID = 1082, BUTTON_COUNT = 12 };
    // The commands of Alt+1 to Alt+9: the entries of the current menu's Alt keys.
    enum : UINT { FIRST_ALT_KEY_ID = 32771, LAST_ALT_KEY_ID = 32779 };

    CKemFrame();
    ~CKemFrame() override;

    // ---- operations
    // Creates the twelve command buttons of the top bar (ids 1071 to 1082).
    void CreateFrameButtons();
    // Builds the menu of the current menu value: the buttons' commands and
    // labels from menus.ini, the parent menu value; redraws pView.
    void CreateMenu(CWnd* pView);
    void SetMenuValue(const CString& strValue);
    void SetPatientNumber(long lPatient) { m_lPatientNumber = lPatient; }
    void SetTopBottomButtons(bool bTop, bool bBottom);
    void SetChildView(CWnd* pView) { m_pChildView = pView; }
    // x, y, width, height of the named window (null: the frame itself).
    CRect GetWindowDimension(const char* pszName);
    // The menu picture's path (buffer of MAX_PATH) and its expected
    // width x height in *pnPixels; *pnSecond gets the width.
    void GetMenuBmp(int nMenu, long* pnPixels, long* pnSecond, char* pszPath);
    // Kind 1: month * 100 + day ("1225", "108"); kind 2: "YYYYMMDD". Today
    // by the system's local clock.
    CString GetDateNow(int nKind);
    // Starts <drive>:\mivora\<file> with "<path>" <number>[ <text>] in the
    // user directory; false after a French message when it cannot start.
    bool LoadKemModule(const char* pszFile, long lNumber, const char* pszText, bool bFlag, int n);
    // Carries out the command text of button nId: MENU=<value>, or an
    // executable with its parameters. True when something was carried out.
    bool IsSetURL(unsigned nId, CWnd* pView);
    // Opens the agenda (AGENDA.EXE).
    void RunAgenda(bool bShow, unsigned nMode, const char* pszA, const char* pszB, const char* pszC);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSysCommand(UINT nId, LPARAM lParam);
    void OnLButtonDown(UINT nFlags, POINT pt);
    void OnMouseMove(UINT nFlags, POINT pt);

    // ---- state the shell reads
    const CString& GetUserDir() const { return m_strUserDir; }
    const CString& GetPatientDir() const { return m_strPatientDir; }
    const CString& GetProfileDir() const { return m_strProfileDir; }
    const CString& GetTempDir() const { return m_strTempDir; }
    const CString& GetRadioDir() const { return m_strRadioDir; }
    HMODULE GetResourceModule() const { return m_hResourceModule; }
    HBRUSH GetBackgroundBrush() const { return m_brBackground; }
    CBitmap& GetBackBuffer() { return m_bmpBackBuffer; }
    HFONT GetTextFont() const { return m_fontFrame; }
    const CRect& GetMenuBmpRect() const { return m_rcMenuBmp; }    // view coordinates
    const CRect& GetLowerBandRect() const { return m_rcLowerBand; }  // frame coordinates
    const CRect& GetMenuAreaRect() const { return m_rcMenuArea; }
    const CRect& GetAgendaRect() const { return m_rcAgenda; }
    int GetTopBarBottom() const { return m_nTopBarBottom; }
    const CString& GetMenuValue() const { return m_strMenuValue; }
    const CString& GetParentMenuValue() const { return m_strParentMenuValue; }
    long GetPatientNumber() const { return m_lPatientNumber; }
    char GetUserCode() const { return m_chUserCode; }
    bool IsMulti() const { return m_bMulti; }
    bool IsNetwork() const { return m_bNetwork; }
    bool IsBanner() const { return m_bBanner; }
    int GetDisplayVariant() const { return m_nDisplayVariant; }
    int GetEdition() const { return m_nEdition; }
    // The command button of nId, or null when the current menu has none.
    CButtonST* GetFrameButton(UINT nId);
    bool IsClickFilter() const { return m_bClickFilter; }
    const CString& GetNoticeText() const { return m_strNoticeText; }
    void SetNoticeText(const CString& strText);
    CGeneric& GetGeneric() { return m_generic; }
    CKemFileIO& GetFileIO() { return m_fileIO; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Caption area, top button bar and lower band (agenda, notice text).
    void PaintFrame(HDC hdc);

private:
    void ReadSettings();
    void ComputeLayout();

    CString m_strUserDir, m_strPatientDir, m_strProfileDir, m_strTempDir, m_strRadioDir;
    CString m_strMenuValue, m_strParentMenuValue, m_strNoticeText;
    CString m_strMenuBmpPath;
    long m_lMenuBmpWidth = 0, m_lMenuBmpHeight = 0;
    long m_lPatientNumber = 0;
    char m_chUserCode = '1';
    bool m_bMulti = false, m_bNetwork = false, m_bBanner = false, m_bClickFilter = false;
    bool m_bTopButtons = true;
    int m_nDisplayVariant = 0, m_nEdition = 1500;
    CRect m_rcWindow;
    CRect m_rcMenuBmp, m_rcLowerBand, m_rcMenuArea, m_rcAgenda;
    int m_nTopBarBottom = 0;
    struct ModuleDeleter { void operator()(HMODULE h) const { if (h) ::FreeLibrary(h); } };
    std::unique_ptr<std::remove_pointer<HMODULE>::type, ModuleDeleter> m_hResourceModuleOwner;
    HMODULE m_hResourceModule = nullptr;  // the module m_hResourceModuleOwner holds
    CBrush m_brBackground;
    CBitmap m_bmpBackBuffer;
    CFont m_fontFrame;
    CGeneric m_generic;
    CKemFileIO m_fileIO;
    std::unique_ptr<CButtonST> m_pButtons[BUTTON_COUNT];
    bool m_bButtonInMenu[BUTTON_COUNT] = {};
    CWnd* m_pChildView = nullptr;  // borrowed
};
