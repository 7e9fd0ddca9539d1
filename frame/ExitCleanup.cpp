#include "frame/ExitCleanup.h"

#include "contracts/KemExeption.h"
#include "frame/MainFrame.h"
#include "practice/ShellCommands.h"
#include "stations/StationRelease.h"

namespace {

// Background tools told to close, in this order.
const char* const kToolsToldAtExit[] = { "EClaim", "BatchFormat", "FileFormat", "AckViewer", "DreCancel" };

// Temporary output of the modules; always on drive C.
const char* const kTemporaryPatterns[] = {
    "c:\\tmp\\*.txt", "c:\\tmp\\*.pdf", "c:\\tmp\\*.xml", "c:\\tmp\\*.json",
    "c:\\reports\\*.*", "c:\\reports\\metafiles\\*.*",
};

// A tool that no longer answers must not keep the day from ending.
const UINT kSendTimeoutMs = 10000;

void SendAndWait(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(hwnd, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
}

}  // namespace

bool IsExitCommandText(CString strUrl)
{
    strUrl.TrimLeft();
    return strUrl == "MENU=EXIT";
}

void DeleteTemporaryFiles(CKemFileIO& fileIO)
{
    try {
        for (const char* pszPattern : kTemporaryPatterns) fileIO.DeleteAllFiles(pszPattern);
    } catch (CFExeption* e) {
        // The first failure ends the clean-up quietly; the rest stays for
        // the next day.
        e->Delete();
    }
}

bool CMainFrame::DoExitCommand(WPARAM nCommand)
{
    CButtonST* pButton = GetFrameButton(LOWORD(nCommand));
    if (!pButton || !IsExitCommandText(pButton->GetURL())) return false;
    EndDay();
    return true;
}

void CMainFrame::EndDay()
{
    if (HWND hwndMemo = ::FindWindowA("GlobalMemo", nullptr)) SendAndWait(hwndMemo, WM_MEMO_EXIT, 1, 0);
    ReleaseStation(GetFileIO(), Places());
    for (const char* pszCaption : kToolsToldAtExit) {
        if (HWND hwndTool = ::FindWindowA(nullptr, pszCaption))
            SendAndWait(hwndTool, WM_COMMAND, ID_CMD_TOOL_EXIT, 0);
    }
    DeleteTemporaryFiles(GetFileIO());
}
