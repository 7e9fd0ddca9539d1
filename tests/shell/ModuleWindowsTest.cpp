// The module-window probe, against real windows of this process.
#include <gtest/gtest.h>

#include <windows.h>

#include "TestWindow.h"
#include "app/ModuleWindows.h"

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

TEST(ModuleWindows, TitlesThatASearchByTitleDoesNotMatchDoNotBlock)
{
    // Taken for "PatientFile" by a linguistic comparison, which ignores the
    // soft hyphen (0xAD), but not by a search by title.
    for (const char* title : { "Patient\xAD" "File", "Patient-File", "PatientFile " }) {
        CTestWindow hidden(title, false);
        ASSERT_EQ(::FindWindowA(nullptr, "PatientFile"), nullptr) << title;
        EXPECT_EQ(FindBlockingModuleWindow(), nullptr) << title;
    }
}
