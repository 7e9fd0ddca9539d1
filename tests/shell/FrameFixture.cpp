/*
 * Implements the FrameTest fixture, which runs a real frame in the test process. SetUp kills
 * leftover modules and builds the demo practice. CreateFrame constructs a CMainFrame, makes it the
 * test application's main window, and dresses and shows it. The helpers all work through m_pFrame:
 * painting the home view, pumping or taking posted messages, typing characters as WM_CHAR, and
 * working out the actions picture's place. TearDown destroys the window and then the object,
 * drains the queue of this thread and kills leftover modules again. WriteVersionText patches the
 * version bytes of a parameter file's super-administrator record in place.
 */
#include "FrameFixture.h"

#include <algorithm>

#include "Harness.h"

#include <cstring>

#include "contracts/KemFile.h"
#include "contracts/KemImage.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"
#include "view/ChildView.h"

namespace {

// The application object of the test process: the frame is its main window.
CWinApp g_testApp;
}  // namespace

void WriteVersionText(const std::string& strParamFile, const char* pszVersion)
{
    CKemFileIO fileIO;
    CAutoHandle file(fileIO.OpenAnyFile(strParamFile.c_str(), true, true));
    ASSERT_TRUE(file.IsValid());
    tagStructSuperAdmin record;
    std::memset(&record, ' ', sizeof record);
    fileIO.GetSuperAdmin(file, 0, &record);
    // Copies exactly sizeof szVersion bytes, so pszVersion must be at least that long; the
    // ten-character texts such as "KEM V14.00" are.
    std::memcpy(record.szVersion, pszVersion, sizeof record.szVersion);
    fileIO.SetSuperAdmin(file, 0, &record);
}

void FrameTest::SetUp()
{
    // Modules the frame starts run from the practice drive; none may
    // outlive its test.
    e2e::KillLeftovers();
    m_strDrive = e2e::PracticeDrive();
    BuildPractice(DemoPracticeOptions());
}

void FrameTest::BuildPractice(const DemoPracticeOptions& options)
{
    e2e::BuildPractice(options);
}

CMainFrame* FrameTest::CreateFrame(const char* pszMenuValue)
{
    CFrameStart start;
    start.strMenuValue = pszMenuValue;
    start.pInstanceMutex = m_pInstanceMutex;
    // Resetting m_frame deletes any frame left by an earlier CreateFrame; tests that build several
    // frames call TearDown in between.
    m_frame.reset(new CMainFrame(start));
    m_pFrame = m_frame.get();
    EXPECT_NE(m_pFrame->m_hWnd, nullptr);
    g_testApp.m_pMainWnd = m_pFrame;
    m_pFrame->CreateFrameButtons();
    m_pFrame->CreateMenu(m_pFrame->GetHomeView());
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    return m_pFrame;
}

void FrameTest::PaintHomeView()
{
    View()->Invalidate(FALSE);
    View()->UpdateWindow();
}

RECT FrameTest::ActionsPictureRect() const
{
    CxImage actions((m_strDrive + "\\mivora\\bmp\\KemActions.png").c_str(), CXIMAGE_FORMAT_PNG);
    EXPECT_GT(actions.GetWidth(), 0u);
    RECT rcClient = {};
    View()->GetClientRect(&rcClient);
    // Centred under the menu picture, 5 pixels below it, and kept above the
    // bottom of the view.
    const RECT rcMenu = m_pFrame->GetMenuBmpRect();
    const int w = static_cast<int>(actions.GetWidth());
    const int h = static_cast<int>(actions.GetHeight());
    const int x = (rcMenu.left + rcMenu.right) / 2 - w / 2;
    // For example, a menu picture from 100 to 500 and a 200-pixel-wide picture give x = 300 - 100
    // = 200. With the menu bottom at 300, a 150-high picture and a client bottom of 400, y =
    // min(305, 250) = 250.
    const int y = std::min<int>(rcMenu.bottom + 5, rcClient.bottom - h);
    return { x, y, x + w, y + h };
}

void FrameTest::PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A WM_QUIT is removed and dropped rather than dispatched, so the pump goes on until the
        // queue is empty.
        if (msg.message == WM_QUIT) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

std::vector<UINT> FrameTest::TakePostedCommands()
{
    std::vector<UINT> commands;
    MSG msg;
    // The filter takes only the frame's WM_COMMAND messages and leaves everything else queued;
    // LOWORD of wParam is the command number.
    while (m_pFrame && ::PeekMessageA(&msg, m_pFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        commands.push_back(LOWORD(msg.wParam));
    return commands;
}

void FrameTest::Type(const char* pszChars)
{
    for (const char* p = pszChars; *p; ++p)
        ::SendMessageA(m_pFrame->m_hWnd, WM_CHAR, static_cast<unsigned char>(*p), 0);
}

void FrameTest::TearDown()
{
    // A test may already have closed the window, so DestroyWindow is called only while it still
    // exists; the object itself goes with m_frame.reset.
    if (m_frame && ::IsWindow(m_frame->m_hWnd)) m_frame->DestroyWindow();
    m_frame.reset();
    m_pFrame = nullptr;
    g_testApp.m_pMainWnd = nullptr;
    PumpMessages();
    MSG msg;
    // Takes any WM_QUIT still pending, so it cannot end a message loop of the next test.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    e2e::KillLeftovers();
}
