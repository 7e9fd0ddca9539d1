// The window of the view of the workstations: the station file's state and
// notes, its records with their answers to a ping, the event files of
// unclean exits, and the buttons to read it all again and to copy it.
#pragma once
#include <windows.h>

#include <memory>

#include "StationReport.h"
#include "contracts/KemButtons.h"
#include "contracts/KemShader.h"
#include "framework/AfxWin.h"

class CStationViewDialog : public CDialog {
public:
    explicit CStationViewDialog(const CString& strDrive);
    ~CStationViewDialog() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void SetUpButton(CShadeButtonST& button);
    void Refresh();
    void ShowReport();
    void CopyToClipboard();
    void SetStaticText(int nId, const CString& strText);
    bool IsWarning(int nId) const;
    BOOL OnEraseBkgnd(HDC hdc);

    CString m_strDrive;
    StationReport m_report;
    CShadeButtonST m_btnRefresh;
    CShadeButtonST m_btnCopy;
    CShadeButtonST m_btnClose;
    std::unique_ptr<CShadeRect> m_pShade;
};
