#include "FrameTestSupport.h"

#include "harness/ScratchDir.h"

namespace kftest {

namespace {

const char kSettingsFolder[] = "C:\\kprofile";
const char kSettingsPath[] = "C:\\kprofile\\KemFrame.ini";

}  // namespace

CFrameSettingsFile::CFrameSettingsFile(const std::string& content)
{
    ::CreateDirectoryA(kSettingsFolder, nullptr);
    // Whether a file was there decides whether the destructor restores it or deletes it.
    m_bHadFile = FileExists(kSettingsPath);
    if (m_bHadFile) m_strSaved = ReadWholeFile(kSettingsPath);
    WriteWholeFile(kSettingsPath, content);
}

CFrameSettingsFile::~CFrameSettingsFile()
{
    if (m_bHadFile)
        WriteWholeFile(kSettingsPath, m_strSaved);
    else
        ::DeleteFileA(kSettingsPath);
}

bool CTestFrame::CreateWindowForTest()
{
    CRect rc = GetWindowDimension(nullptr);
    // The dimension's right and bottom are taken as width and height; e.g. (10, 20, 800, 600)
    // gives the window (10, 20, 810, 620).
    return Create(nullptr, "Mivora", WS_POPUP, CRect(rc.left, rc.top, rc.left + rc.right, rc.top + rc.bottom)) != FALSE;
}

// The first two characters, drive letter and colon: "T:\scratch\x" gives "T:".
CModuleFolder::CModuleFolder(const std::string& folderOnDrive) : m_strDrive(folderOnDrive.substr(0, 2))
{
    // Only a folder this object created is removed afterwards, whole.
    m_bCreatedFolder = ::CreateDirectoryA(Path().c_str(), nullptr) != FALSE;
}

CModuleFolder::~CModuleFolder()
{
    // The programs first: each stays until its last stand-in has ended,
    // which reads its settings beside it and leaves.
    for (const std::string& program : m_programs) DeleteOnceFree(program);
    for (const std::string& file : m_files) DeleteOnceFree(file);
    if (m_bCreatedFolder) RemoveTree(Path());
}

bool CModuleFolder::InstallStandIn(const std::string& name)
{
    std::string target = Path() + "\\" + name;
    // The name up to its last dot, e.g. "KFMODULE.EXE" gives "...\KFMODULE"; a name without a dot
    // is kept whole.
    std::string base = Path() + "\\" + name.substr(0, name.find_last_of('.'));
    // Refused before anything is recorded, so another's program of that name is never deleted.
    if (FileExists(target)) return false;
    // Recorded before copying, so even a half-done install is cleaned up.
    m_programs.push_back(target);
    m_files.push_back(base + ".ini");
    m_files.push_back(base + ".log");
    // TRUE makes the copy fail rather than overwrite.
    if (!::CopyFileA(MIVORA_BIN_DIR "\\standin.exe", target.c_str(), TRUE)) return false;
    return WriteWholeFile(base + ".ini", "[STANDIN]\r\nExitAfterStart=1\r\n");
}

bool DeleteOnceFree(const std::string& path, DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        ::DeleteFileA(path.c_str());
        if (!FileExists(path)) return true;
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        if (::GetTickCount() - dwStart > dwTimeoutMs) return false;
        ::Sleep(20);
    }
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

std::string WindowText(HWND hwnd)
{
    char szText[1024] = {};
    if (hwnd) ::GetWindowTextA(hwnd, szText, sizeof szText);
    return szText;
}

std::string WaitForFirstLine(const std::string& path, DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        std::string content = ReadWholeFile(path);
        // A line counts only once its "\r\n" is there, so a line still being written is not
        // returned.
        size_t end = content.find("\r\n");
        if (end != std::string::npos) return content.substr(0, end);
        if (::GetTickCount() - dwStart > dwTimeoutMs) return std::string();
        ::Sleep(50);
    }
}

}  // namespace kftest
