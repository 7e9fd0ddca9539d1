// The framework's entry point: how the start of a program ends, as seen by
// whoever started it.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/AfxWin.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevious, LPSTR pszCommandLine, int nShow);

namespace {

class CTestApp : public CWinApp {
public:
    explicit CTestApp(BOOL bStarts) : m_bStarts(bStarts) {}
    BOOL InitInstance() override { return m_bStarts; }

private:
    BOOL m_bStarts;
};

TEST(FrameworkStart, FailedStartEndsWithAFailureCodeAnEarlyEndWithout)
{
    {
        CTestApp app(FALSE);  // OLE or the main window failed
        EXPECT_NE(WinMain(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW), 0);
    }
    {
        CTestApp app(TRUE);  // ended on purpose before any window (a second copy)
        EXPECT_EQ(WinMain(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW), 0);
    }
}

}  // namespace
