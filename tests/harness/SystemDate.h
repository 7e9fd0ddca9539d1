// The day the system clock shows to the programs a test starts. The test run
// preloads a clock shim into every Wine process (scripts/test.sh); a process
// started while a CSystemDate lives finds its wall clock on that day, from
// 12:00 UTC on, and its clock runs on from there. The test's own clock, and
// that of every program started before or after, stays the real one.
#pragma once
#include <string>

class CSystemDate {
public:
    // day: "YYYYMMDD", or "YYYYMMDDhhmmss" for a moment in UTC.
    explicit CSystemDate(const std::string& day);
    ~CSystemDate();
    CSystemDate(const CSystemDate&) = delete;
    CSystemDate& operator=(const CSystemDate&) = delete;

private:
    std::string m_strFile;
};

// Back to the real day for the programs started from now on, whatever an
// earlier test left chosen.
void ClearSystemDate();

// The test's own local day as "YYYYMMDD", as the frame gives today.
std::string LocalToday();

// While it lives, the programs started send their Linux standard error,
// where Wine writes its debug channels, to this file (a Windows path): the
// clock shim preloaded into each reads the request beside the clock file.
// The programs they start in turn inherit it.
class CErrorOutput {
public:
    explicit CErrorOutput(const std::string& file);
    ~CErrorOutput();
    CErrorOutput(const CErrorOutput&) = delete;
    CErrorOutput& operator=(const CErrorOutput&) = delete;

private:
    std::string m_strRequest;
};

// The environment entry "WINEDEBUG=..." that turns on one more of Wine's
// debug channels (say "trace+text") on top of the run's own, for a program
// whose standard error a CErrorOutput collects.
std::string WineDebugWith(const std::string& channel);
