// The module-window probe, against real windows of this process.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/ModuleWindows.h"

namespace {

// A top-level window with a caption, hidden unless asked.
class CTestWindow {
public:
    CTestWindow(const char* pszCaption, bool bVisible)
    {
        m_hWnd = ::CreateWindowExA(0, "STATIC", pszCaption, WS_POPUP | (bVisible ? WS_VISIBLE : 0), 0, 0, 10, 10,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    ~CTestWindow() { ::DestroyWindow(m_hWnd); }
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

}  // namespace

TEST(ModuleWindows, NoModuleWindowNothingBlocks)
{
    EXPECT_EQ(FindBlockingModuleWindow(), nullptr);
}

TEST(ModuleWindows, BackgroundToolsBlockOnlyWhenVisible)
{
    for (const char* caption : { "EClaim", "BatchFormat", "AckViewer", "FileFormat" }) {
        {
            CTestWindow hidden(caption, false);
            EXPECT_EQ(FindBlockingModuleWindow(), nullptr) << caption;
        }
        CTestWindow visible(caption, true);
        EXPECT_EQ(FindBlockingModuleWindow(), visible.Get()) << caption;
    }
}

TEST(ModuleWindows, OtherModulesBlockEvenHidden)
{
    for (const char* caption : { "PatientFile", "Accounting", "DreCancel" }) {
        CTestWindow hidden(caption, false);
        EXPECT_EQ(FindBlockingModuleWindow(), hidden.Get()) << caption;
    }
}

TEST(ModuleWindows, CaptionsMatchWhateverTheirCase)
{
    CTestWindow hidden("patientfile", false);
    EXPECT_EQ(FindBlockingModuleWindow(), hidden.Get());
}

TEST(ModuleWindows, FirstRowOfTheTableWins)
{
    CTestWindow later("DbTowns", false);
    CTestWindow earlier("ClinicView", false);
    EXPECT_EQ(FindBlockingModuleWindow(), earlier.Get());
}

TEST(ModuleWindows, OnlyTheFirstWindowOfACaptionCounts)
{
    // As a search by title: the window on top with that caption decides.
    CTestWindow visible("EClaim", true);
    CTestWindow hidden("EClaim", false);
    ::SetWindowPos(hidden.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(::FindWindowA(nullptr, "EClaim"), hidden.Get());
    EXPECT_EQ(FindBlockingModuleWindow(), nullptr);
}
