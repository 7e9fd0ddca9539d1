// The frame object outlives its window: a window closed while the frame is
// still being built (a message box of the construction is open) leaves a
// whole object behind, for the rest of the construction and for its owner.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include "FrameFixture.h"

namespace {

// While a message box of this thread opens, posts WM_CLOSE to the thread's
// frame window, as a workstation being shut down does to every window it
// finds. Remembers the frame's background brush, which lives as long as the
// frame object does.
class CCloseFrameAtFirstBox {
public:
    CCloseFrameAtFirstBox()
    {
        s_pThis = this;
        m_hHook = ::SetWindowsHookExA(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
    }
    ~CCloseFrameAtFirstBox()
    {
        if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
        s_pThis = nullptr;
    }
    CCloseFrameAtFirstBox(const CCloseFrameAtFirstBox&) = delete;
    CCloseFrameAtFirstBox& operator=(const CCloseFrameAtFirstBox&) = delete;

    HWND m_hwndFrame = nullptr;
    HBRUSH m_hbrFrame = nullptr;

private:
    static BOOL CALLBACK FindFrame(HWND hwnd, LPARAM lParam)
    {
        char szClass[16] = {}, szCaption[16] = {};
        ::GetClassNameA(hwnd, szClass, sizeof szClass);
        ::GetWindowTextA(hwnd, szCaption, sizeof szCaption);
        if (std::strcmp(szClass, "#32770") == 0 || std::strcmp(szCaption, "Mivora") != 0) return TRUE;
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }

    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        CCloseFrameAtFirstBox* pThis = s_pThis;
        if (nCode == HCBT_ACTIVATE && pThis && !pThis->m_hwndFrame) {
            HWND hwndFrame = nullptr;
            ::EnumThreadWindows(::GetCurrentThreadId(), &FindFrame, reinterpret_cast<LPARAM>(&hwndFrame));
            auto* pFrame = dynamic_cast<CKemFrame*>(CWnd::FromHandlePermanent(hwndFrame));
            if (pFrame) {
                pThis->m_hwndFrame = hwndFrame;
                pThis->m_hbrFrame = pFrame->GetBackgroundBrush();
                ::PostMessageA(hwndFrame, WM_CLOSE, 0, 0);
            }
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static CCloseFrameAtFirstBox* s_pThis;
    HHOOK m_hHook = nullptr;
};

CCloseFrameAtFirstBox* CCloseFrameAtFirstBox::s_pThis = nullptr;

const char kNoticeStart[] = "Le Règlement Général sur la Protection des Données (RGPD)";

}  // namespace

TEST_F(FrameTest, WindowClosedDuringConstructionLeavesTheFrameObjectWhole)
{
    struct Case {
        const char* what;
        const char* fileRemoved;  // makes construction show a box
    } cases[] = {
        { "working-disk warning", "\\kem\\kemdisk.dat" },
        { "database error", "\\kem\\user1\\param" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildPractice(DemoPracticeOptions());
        ASSERT_TRUE(::DeleteFileA((m_strDrive + c.fileRemoved).c_str()));

        CMainFrame* pFrame = nullptr;
        HWND hwndFrame = nullptr;
        HBRUSH hbrFrame = nullptr;
        {
            CCloseFrameAtFirstBox closer;
            pFrame = new CMainFrame(CFrameStart());
            hwndFrame = closer.m_hwndFrame;
            hbrFrame = closer.m_hbrFrame;
        }
        ASSERT_NE(hwndFrame, nullptr) << "no message box during construction";
        EXPECT_FALSE(::IsWindow(hwndFrame));
        // Its brush goes only with the object: still there, the object is too.
        ASSERT_EQ(::GetObjectType(hbrFrame), static_cast<DWORD>(OBJ_BRUSH))
            << "the frame object was deleted while it was being built";
        std::unique_ptr<CMainFrame> frame(pFrame);
        EXPECT_EQ(frame->m_hWnd, nullptr);
        EXPECT_EQ(frame->GetUserDir(), m_strDrive + "\\kem\\user1");
        EXPECT_EQ(frame->GetNoticeText().Find(kNoticeStart), 0);
        frame.reset();
        EXPECT_FALSE(m_boxes.Take().empty());
        TearDown();
    }
}
