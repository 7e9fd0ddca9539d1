/*
 * Appends each line to a log opened once at construction with append-only access, flushing after
 * every write; a log that failed to open makes every Line call do nothing.
 */
#include "StandInLog.h"

#include <windows.h>

CStandInLog::CStandInLog(const std::string& strPath)
    : m_file(::CreateFileA(strPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

void CStandInLog::Line(const std::string& strText)
{
    if (!m_file.IsValid()) return;
    std::string line = strText + "\r\n";
    DWORD written = 0;
    ::WriteFile(m_file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::FlushFileBuffers(m_file);
}
