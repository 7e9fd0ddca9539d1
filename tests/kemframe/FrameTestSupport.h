// Helpers of the frame library's tests: the frame's settings file, a frame
// that lives on the stack, a practice drive, message boxes answered from a
// hook, and the stand-in module's log.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "contracts/KemFrame.h"

namespace kftest {

// Writes C:\kprofile\KemFrame.ini for the life of the object; whatever was
// there before is put back afterwards.
class CFrameSettingsFile {
public:
    explicit CFrameSettingsFile(const std::string& content);
    ~CFrameSettingsFile();
    CFrameSettingsFile(const CFrameSettingsFile&) = delete;
    CFrameSettingsFile& operator=(const CFrameSettingsFile&) = delete;

private:
    bool m_bHadFile = false;
    std::string m_strSaved;
};

// A frame whose object the test owns: the window's end does not delete it.
class CTestFrame : public CKemFrame {
public:
    // A borderless window of the frame's own size, not shown.
    bool CreateWindowForTest();
    using CKemFrame::PaintFrame;

protected:
    void PostNcDestroy() override {}
};

// The mivora folder of the drive a folder lies on, holding stand-in modules
// for the life of the object: what it adds there is taken away afterwards,
// once the stand-ins started from there have ended. (Wine's DefineDosDevice
// does not reach file names, so no letter is mapped.)
class CModuleFolder {
public:
    explicit CModuleFolder(const std::string& folderOnDrive);
    ~CModuleFolder();
    CModuleFolder(const CModuleFolder&) = delete;
    CModuleFolder& operator=(const CModuleFolder&) = delete;

    // "T:", the drive of the folder.
    const std::string& Drive() const { return m_strDrive; }
    // "T:\mivora".
    std::string Path() const { return m_strDrive + "\\mivora"; }
    // Copies the stand-in program there as name, told to log its start and
    // leave at once. False when it cannot, or when a program of that name is
    // there already (it is not ours to replace).
    bool InstallStandIn(const std::string& name);

private:
    std::string m_strDrive;
    bool m_bCreatedFolder = false;
    std::vector<std::string> m_programs;
    std::vector<std::string> m_files;
};

// Deletes a file and waits until its name is gone: a file that a program
// still holds open, or a program still running, keeps it until then. False
// when it is still there after the time.
bool DeleteOnceFree(const std::string& path, DWORD dwTimeoutMs = 20000);

// Dispatches what has been posted to this thread, and what that posts.
void PumpMessages();
std::string WindowText(HWND hwnd);
// The first line of the file once it has one (within the time), else empty.
std::string WaitForFirstLine(const std::string& path, DWORD dwTimeoutMs);

}  // namespace kftest
