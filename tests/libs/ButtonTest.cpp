// The library's buttons inside a real parent window: clicks, owner drawing
// after subclassing, and the text colour that follows the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "PixelCanvas.h"
#include "contracts/KemButtons.h"

namespace {

// Records the wParam of every WM_COMMAND in arrival order and reports each one as handled.
class CRecordingParent : public CWnd {
public:
    std::vector<WPARAM> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.push_back(wParam);
        return TRUE;
    }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A visible popup gives the buttons a real parent. An assertion failure here stops the
        // test before the body runs.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }

    // What the button draws, through the parent's WM_DRAWITEM.
    int CountPixels(HWND hwndButton, COLORREF crWanted)
    {
        // The canvas starts blue, a colour no test uses for text, so only pixels the button paints
        // in the wanted colour are counted.
        CPixelCanvas canvas(kWidth, kHeight, RGB(0, 0, 255));
        ::SendMessageA(hwndButton, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += canvas.At(x, y) == crWanted;
        return n;
    }

    // Shared by every button rectangle and every canvas, so the canvas covers the whole button.
    static const int kWidth = 120, kHeight = 40;
    CRecordingParent m_parent;
};

}  // namespace

TEST_F(ButtonTest, ACreatedButtonIsOwnerDrawnAndTellsItsParentWhenClicked)
{
    CButtonST button;
    RECT rc = { 10, 10, 10 + kWidth, 10 + kHeight };
    ASSERT_TRUE(button.Create("F1 Patients", rc, &m_parent, 1071));
    // BS_TYPEMASK isolates the button type from the other style bits.
    EXPECT_EQ(BS_OWNERDRAW, ::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK);
    EXPECT_EQ(1071, ::GetDlgCtrlID(button));

    button.SendMessage(BM_CLICK);
    ASSERT_EQ(1u, m_parent.m_commands.size());
    // A single WM_COMMAND, with id 1071 in the low word and BN_CLICKED in the high word.
    EXPECT_EQ(MAKEWPARAM(1071, BN_CLICKED), m_parent.m_commands[0]);
}

TEST_F(ButtonTest, TheTextColourFollowsThePointer)
{
    CButtonST button;
    RECT rc = { 10, 10, 10 + kWidth, 10 + kHeight };
    // Wide glyphs, so the text covers more than 10 pixels in its colour.
    ASSERT_TRUE(button.Create("WWWW", rc, &m_parent, 1072));
    button.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(255, 0, 0));
    button.SetColor(CButtonST::BTNST_COLOR_FG_IN, RGB(0, 255, 0));

    EXPECT_GT(CountPixels(button, RGB(255, 0, 0)), 10);
    EXPECT_EQ(0, CountPixels(button, RGB(0, 255, 0)));

    // A move to (5, 5), inside the button, switches the text to the "in" colour; WM_MOUSELEAVE
    // switches it back.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(0, CountPixels(button, RGB(255, 0, 0)));
    EXPECT_GT(CountPixels(button, RGB(0, 255, 0)), 10);

    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_GT(CountPixels(button, RGB(255, 0, 0)), 10);
}

TEST_F(ButtonTest, ADialogButtonBoundByIdStaysOwnerDrawnAndShaded)
{
    // A plain BUTTON with id IDOK, created as a dialog template would create it, so that
    // SubclassDlgItem must find it by id.
    HWND hwnd = ::CreateWindowExA(0, "BUTTON", "Fermer", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 0, kWidth,
                                  kHeight, m_parent, reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
    ASSERT_TRUE(hwnd);
    CShadeButtonST button;
    ASSERT_TRUE(button.SubclassDlgItem(IDOK, &m_parent));
    button.SetShadeColors(RGB(191, 202, 220), RGB(221, 227, 237), RGB(250, 250, 254));
    button.SetShade(SHS_HARDBUMP, 8, 10, 0, 0);
    // The dialog manager marks its default button this way.
    button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(BS_OWNERDRAW, ::GetWindowLongA(hwnd, GWL_STYLE) & BS_TYPEMASK);

    CPixelCanvas canvas(kWidth, kHeight, RGB(0, 0, 255));
    button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    // The top-centre pixel must be painted, not left as canvas blue.
    EXPECT_EQ(RGB(0, 0, 255) == canvas.At(kWidth / 2, 3), false);
    EXPECT_NE(canvas.At(4, kHeight - 12), canvas.At(kWidth - 20, 4));  // shaded, not flat
}
