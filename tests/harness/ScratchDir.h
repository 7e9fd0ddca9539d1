// A fresh, empty folder for one test, removed with everything in it when the
// object goes. It lies on the mapped scratch drive T: when the test run has
// mapped one, else in the temporary folder.
#pragma once
#include <string>

class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    // The folder, without a trailing backslash.
    const std::string& Path() const { return m_strPath; }
    // Path() + "\" + name.
    std::string File(const std::string& name) const { return m_strPath + "\\" + name; }

private:
    std::string m_strPath;
};

// Writes bytes to a file, replacing it. False on failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);
// Deletes a folder and everything in it.
void RemoveTree(const std::string& path);
// One INI value, "<none>" when absent (private-profile functions).
std::string ReadIniValue(const std::string& path, const char* pszSection, const char* pszKey);
// Writes one INI value (null: removes the key) and flushes the file.
void WriteIniValue(const std::string& path, const char* pszSection, const char* pszKey, const char* pszValue);
