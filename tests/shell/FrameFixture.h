// A real CMainFrame in the test process, on a practice built on the
// end-to-end drive, with its message boxes answered and recorded: a box the
// test does not take from m_boxes fails it.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "MessageBoxRecorder.h"
#include "ScratchDir.h"
#include "frame/MainFrame.h"
#include "practice/ShellCommands.h"
#include "view/ChildView.h"
#include "tools/demo/DemoPractice.h"

class FrameTest : public ::testing::Test {
protected:
    // Builds the practice; tests change its files before CreateFrame.
    void SetUp() override;
    void TearDown() override;

    // Constructs, dresses and shows the frame as the start-up does, with
    // this command-line menu value.
    CMainFrame* CreateFrame(const char* pszMenuValue = "");
    // Rebuilds the practice with other options; a practice that cannot be
    // built stops the test.
    void BuildPractice(const DemoPracticeOptions& options);
    // Delivers what has been posted to this thread's windows.
    void PumpMessages();
    // Takes the posted WM_COMMAND messages of the frame out of the queue.
    std::vector<UINT> TakePostedCommands();
    void Type(const char* pszChars);
    // The home view of the frame.
    CChildView* View() const { return m_pFrame->GetHomeView(); }
    // Paints the home view now.
    void PaintHomeView();
    // Where the home view must draw the actions picture: worked out from
    // the picture's size and the menu picture's place, not by the view's
    // own placement.
    RECT ActionsPictureRect() const;

    std::string UserFile(const char* pszName) const { return m_strDrive + "\\kem\\user1\\" + pszName; }
    std::string m_strDrive;
    // The frame of CreateFrame; its object outlives its window and goes with
    // TearDown.
    CMainFrame* m_pFrame = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
    CMessageBoxRecorder m_boxes;
    // The single-instance mutex that CreateFrame hands the frame, if any.
    CInstanceMutex* m_pInstanceMutex = nullptr;
};

// Rewrites bytes 4 to 13 of the super-administrator record.
void WriteVersionText(const std::string& strParamFile, const char* pszVersion);
