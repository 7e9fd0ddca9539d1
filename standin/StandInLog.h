// The stand-in's log: one line per event, appended and flushed at once so
// that a test reading it while the stand-in runs sees every line written.
#pragma once
#include <string>

#include "framework/AfxHandle.h"

class CStandInLog {
public:
    // Opens (creating it if needed) the log for appending; shared, so that
    // readers and other copies of the stand-in may open it too.
    explicit CStandInLog(const std::string& strPath);
    // Writes the text and a line end.
    void Line(const std::string& strText);

private:
    CAutoHandle m_file;
};
