// The home screen: menu picture, banner, actions picture (the hot zone),
// the corner picture by date or code entry, and the module commands.
#pragma once
#include <windows.h>

#include "framework/AfxWin.h"
#include "view/HomeViewHost.h"

class CChildView : public CWnd {
public:
    explicit CChildView(IHomeViewHost& host) : m_host(host) {}
    ~CChildView() override = default;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // True once a module command has started an executable that leaves the
    // shell's commands to the frame library.
    bool IsLaunchLocked() const { return m_bLaunchLock; }

private:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnMouseMove(UINT nFlags, POINT pt);
    void OnLButtonDown(UINT nFlags, POINT pt);

    // Composes the menu picture, banner and actions picture into hdc.
    void DrawHomePictures(HDC hdc);
    // Draws the corner picture (and the edition label under the default
    // picture); bRedraw when called for command 3000.
    void DrawCornerPicture(HDC hdc, bool bRedraw);
    // Writes Kemiphone.ini for the batch tools.
    void WritePatientContext();
    // Starts the task companion, or brings it forward.
    void LaunchTaskCompanion();
    // Hands the current patient to the letters editor or the mailing tool.
    void OpenLettersAndMailing();
    bool IsHomeMenu();

    IHomeViewHost& m_host;
    bool m_bLaunchLock = false;
    RECT m_rcActions = {};
    // A corner picture that cannot be shown is reported once, not at every
    // paint, until one can be shown again.
    bool m_bCornerFaultReported = false;
};
