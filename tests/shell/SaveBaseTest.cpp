/*
 * Tests the save warning CSaveBase in two parts. LayoutWarningText must place the text block at x
 * 170, inside W - 10, centred on the band above the button. The dialog tests run DoModal with
 * Mivora.exe as the resource module and a test window as the main window. Run stores the dialog
 * and the action in globals and installs a CBT hook on this thread; when the dialog is activated,
 * the hook records its rectangle and caption length and posts a click, a key or timer ticks. The
 * modal loop then handles these, and the end code is checked.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>

#include "ScratchDir.h"
#include "checks/SaveBase.h"
#include "framework/AfxGdi.h"

namespace {

// ---------------------------------------------------------------- text layout

class SaveBaseText : public ::testing::Test {
protected:
    void SetUp() override
    {
        LOGFONTA lf = {};
        // A negative height gives a 16-pixel character height, so the layout is measured with a
        // known font.
        lf.lfHeight = -16;
        lstrcpyA(lf.lfFaceName, "Arial");
        ASSERT_TRUE(m_font.CreateFontIndirect(lf));
    }
    CFont m_font;
};

TEST_F(SaveBaseText, WrappedBlockIsCentredOnTheBandAboveTheButton)
{
    // Client width and height in pixels, as the layout receives them.
    const int W = 558;
    const int H = 210;
    const struct {
        const char* pszName;
        std::string text;
    } cases[] = {
        { "short", "Sauvegarde ancienne" },
        { "line breaks and long lines",
          "Attention : la dernière sauvegarde date de plus de 10 jours, pensez à sauvegarder vos données dès "
          "aujourd'hui.\n\nCette fenêtre se fermera dans 10 sec" },
        { "taller than the band", std::string(40, 'x') + std::string(30, '\n') + "fin" },
    };
    CCompatibleDC dc(nullptr);
    CSelectObject selectFont(dc, m_font.GetSafeHandle());
    for (const auto& c : cases) {
        RECT rc = LayoutWarningText(dc, c.text.c_str(), W, H);
        int h = rc.bottom - rc.top;
        EXPECT_EQ(170, rc.left) << c.pszName;
        EXPECT_LE(rc.right, W - 10) << c.pszName;
        EXPECT_GT(h, 0) << c.pszName;
        // The band is (210 - 30) / 2 = 90 at its centre; a block 40 high must start at 90 - 20 =
        // 70, and the tall case starts above 0 by the same formula.
        EXPECT_EQ((H - 30) / 2 - h / 2, rc.top) << c.pszName;
    }
    // Long lines are wrapped: the block is several lines high.
    RECT rcOne = LayoutWarningText(dc, "x", W, H);
    RECT rcLong = LayoutWarningText(dc, cases[1].text.c_str(), W, H);
    // More than three single lines high, so the long sentence wrapped and was not clipped to one
    // line.
    EXPECT_GT(rcLong.bottom - rcLong.top, 3 * (rcOne.bottom - rcOne.top));
    EXPECT_LT(rcLong.top, 0 + (H - 30) / 2);
}

// ---------------------------------------------------------------- the dialog

// The dialog template and pictures are the program's: while a test runs,
// the application object of the test process takes Mivora.exe as its
// resource module and an owner window of the test as its main window.
const char kProgram[] = MIVORA_BIN_DIR "\\Mivora.exe";

enum class Action { None, ClickClose, Enter, Escape, TenTicksThenEnter, ElevenTicks };

// Ticks of the countdown's timer, ahead of any the system sends.
void PostTicks(HWND hwndDialog, int nTicks)
{
    for (int i = 0; i < nTicks; ++i) ::PostMessageA(hwndDialog, WM_TIMER, ID_TIMER_COUNTDOWN, 0);
}

// The hook takes no user data, so Run shares the dialog, the action and the results with it
// through these globals.
CSaveBase* g_pDialog = nullptr;
Action g_action = Action::None;
RECT g_rcDialog = {};
// Stays -1 when the hook never saw the dialog.
int g_nCaptionLength = -1;

// Acts on the dialog once it is up: initialised, placed and being activated.
void ActOnDialog(HWND hwndDialog)
{
    ::GetWindowRect(hwndDialog, &g_rcDialog);
    // Read here because the window is gone once DoModal returns.
    g_nCaptionLength = ::GetWindowTextLengthA(hwndDialog);
    HWND hwndClose = ::GetDlgItem(hwndDialog, IDOK);
    switch (g_action) {
    case Action::ClickClose:
        ::PostMessageA(hwndClose, BM_CLICK, 0, 0);
        break;
    case Action::Enter:
        ::PostMessageA(hwndClose, WM_KEYDOWN, VK_RETURN, 0);
        break;
    case Action::Escape:
        ::PostMessageA(hwndClose, WM_KEYDOWN, VK_ESCAPE, 0);
        break;
    case Action::TenTicksThenEnter:
        // Ten ticks must leave the dialog open; the Enter that follows then ends it as IDOK.
        PostTicks(hwndDialog, 10);
        ::PostMessageA(hwndClose, WM_KEYDOWN, VK_RETURN, 0);
        break;
    case Action::ElevenTicks:
        PostTicks(hwndDialog, 11);
        break;
    case Action::None:
        break;
    }
}

LRESULT CALLBACK WatchActivation(int nCode, WPARAM wParam, LPARAM lParam)
{
    // For HCBT_ACTIVATE, wParam is the window about to be activated, so activations of the owner
    // are ignored.
    if (nCode == HCBT_ACTIVATE && g_pDialog && reinterpret_cast<HWND>(wParam) == g_pDialog->m_hWnd) {
        ActOnDialog(g_pDialog->m_hWnd);
        // Clearing the pointer makes later activations of the same dialog post nothing more.
        g_pDialog = nullptr;  // once
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class SaveBaseDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_token, &input, nullptr));
        m_pApp = AfxGetApp();
        // Reuses the process's application object if there is one; otherwise creates one owned by
        // the fixture.
        if (!m_pApp) {
            m_pOwnApp = std::make_unique<CWinApp>();
            m_pApp = m_pOwnApp.get();
        }
        // Saved so that TearDown restores the instance swapped in below.
        m_hSavedInstance = m_pApp->m_hInstance;
        m_hProgram = ::LoadLibraryExA(kProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // A skip from SetUp still runs TearDown, which copes with the null handles.
        if (!m_hProgram) GTEST_SKIP() << "program not built: " << kProgram;
        m_pApp->m_hInstance = m_hProgram;
        // An owner window in the middle of the screen's left part.
        m_hwndOwner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 80, 700, 500, nullptr,
                                        nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_hwndOwner);
        // Only borrows the handle: m_owner is given the raw window and is never created through
        // CWnd.
        m_owner.m_hWnd = m_hwndOwner;
        // Making the owner the main window is what the centring test measures against.
        m_pApp->m_pMainWnd = &m_owner;
    }
    void TearDown() override
    {
        m_pApp->m_pMainWnd = nullptr;
        m_pApp->m_hInstance = m_hSavedInstance;
        m_owner.m_hWnd = nullptr;
        if (m_hwndOwner) ::DestroyWindow(m_hwndOwner);
        if (m_hProgram) ::FreeLibrary(m_hProgram);
        Gdiplus::GdiplusShutdown(m_token);
    }

    INT_PTR Run(CSaveBase& dialog, Action action)
    {
        g_pDialog = &dialog;
        g_action = action;
        g_rcDialog = {};
        // Hooks only this thread, which is the one on which DoModal runs the dialog's loop.
        HHOOK hHook = ::SetWindowsHookExA(WH_CBT, &WatchActivation, nullptr, ::GetCurrentThreadId());
        INT_PTR nResult = dialog.DoModal();
        ::UnhookWindowsHookEx(hHook);
        // Cleared in case the hook never fired, so no later activation acts on a dead dialog.
        g_pDialog = nullptr;
        return nResult;
    }

    ULONG_PTR m_token = 0;
    CWinApp* m_pApp = nullptr;
    std::unique_ptr<CWinApp> m_pOwnApp;
    HINSTANCE m_hSavedInstance = nullptr;
    HMODULE m_hProgram = nullptr;
    CWnd m_owner;
    HWND m_hwndOwner = nullptr;
};

TEST_F(SaveBaseDialog, CountdownCancelsAfterTheLastTick)
{
    CSaveBase dialog;
    dialog.m_strText = "Base de donn\xE9" "es endommag\xE9" "e\n\nFermeture dans 10 sec";
    // Ten seconds shown, then the eleventh tick closes it as Escape would.
    EXPECT_EQ(IDOK, Run(dialog, Action::TenTicksThenEnter)) << "closed before its time";
    // The same object is run a second time, now with only ticks.
    EXPECT_EQ(IDCANCEL, Run(dialog, Action::ElevenTicks));
}

TEST_F(SaveBaseDialog, CloseEnterAndEscapeEndItAtOnce)
{
    const struct {
        Action action;
        INT_PTR nResult;
    } cases[] = {
        { Action::ClickClose, IDOK },
        { Action::Enter, IDOK },
        { Action::Escape, IDCANCEL },
    };
    for (const auto& c : cases) {
        CSaveBase dialog;
        dialog.m_strText = "Sauvegarde";
        // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count.
        const DWORD dwStart = ::GetTickCount();
        EXPECT_EQ(c.nResult, Run(dialog, c.action)) << static_cast<int>(c.action);
        // The countdown alone would take eleven seconds.
        EXPECT_LT(::GetTickCount() - dwStart, 5000u) << "closed by the countdown, not the action";
    }
}

TEST_F(SaveBaseDialog, IsCentredOverItsOwnerWithoutCaption)
{
    CSaveBase dialog;
    dialog.m_strText = "Sauvegarde ancienne";
    Run(dialog, Action::ClickClose);
    EXPECT_EQ(0, g_nCaptionLength);  // the text is painted, not a caption
    RECT rcOwner = {};
    ::GetWindowRect(m_hwndOwner, &rcOwner);
    // Within 1 pixel, since halving odd widths rounds down.
    EXPECT_NEAR((rcOwner.left + rcOwner.right) / 2, (g_rcDialog.left + g_rcDialog.right) / 2, 1);
    EXPECT_NEAR((rcOwner.top + rcOwner.bottom) / 2, (g_rcDialog.top + g_rcDialog.bottom) / 2, 1);
    EXPECT_GT(g_rcDialog.right - g_rcDialog.left, 300);
}

}  // namespace
