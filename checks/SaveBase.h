// The start-up warning: a text in white beside a warning sign on a red
// shaded background, one button "Fermer", closing itself after a countdown.
#pragma once
#include <windows.h>

#include <memory>

#include "contracts/KemButtons.h"
#include "contracts/KemShader.h"
#include "framework/AfxString.h"
#include "framework/AfxWin.h"

enum : UINT {
    IDD_SAVEBASE = 136,
    IDR_PNG_WARNING = 137,
    IDI_SAVEBASE_BUTTON = 1009,  // in the frame library's resource module
    ID_TIMER_COUNTDOWN = 35,
};

class CSaveBase : public CDialog {
public:
    CSaveBase();
    ~CSaveBase() override;

    CString m_strText;  // the only text drawn
    CString m_strMessage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateShade(const RECT& rcClient);
    void SetUpCloseButton();
    void CenterOverOwner();
    BOOL OnEraseBkgnd(HDC hdc);
    void OnPaint();
    void OnTimer(UINT_PTR nIdEvent);

    CShadeButtonST m_btnClose;
    std::unique_ptr<CShadeRect> m_pShade;
    int m_nSecondsLeft = 10;
};

// Where the warning text goes in a client area of W x H: measured with the
// font selected in hdc, wrapped between x = 170 and W - 10, each line centred
// on the widest, the block centred vertically on (H - 30) / 2.
RECT LayoutWarningText(HDC hdc, const char* pszText, int W, int H);
