// The home screen: menu picture, banner, actions picture (the hot zone),
// the corner picture by date or code entry, and the module commands.
#pragma once
#include <windows.h>

#include "framework/AfxWin.h"

class CChildView : public CWnd {
public:
    CChildView() = default;
    ~CChildView() override = default;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Composes the menu picture, banner and actions picture into hdc.
    void DrawHomePictures(HDC hdc);
    // Draws the corner picture (and the edition label under the default
    // picture); bRedraw when called for command 3000.
    void DrawCornerPicture(HDC hdc, bool bRedraw);
    // Writes Kemiphone.ini for the batch tools.
    void WritePatientContext();
    // Starts the task companion, or brings it forward.
    void LaunchTaskCompanion();

    bool m_bLaunchLock = false;
    RECT m_rcActions = {};

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnPaint();
    void OnMouseMove(UINT nFlags, POINT pt);
    void OnLButtonDown(UINT nFlags, POINT pt);
};
