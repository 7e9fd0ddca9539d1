// Keeps the workstations' sign-ins and releases from overlapping on the
// shared station file: an exclusive byte-range lock on one byte far beyond
// any record, so the records themselves stay open to readers and to
// workstations that do not take the lock.
#pragma once
#include <windows.h>

class CStationLock {
public:
    // Waits about 2 seconds at most for the lock; without it the caller goes
    // on unprotected, as a workstation that takes no lock would.
    explicit CStationLock(HANDLE hFile);
    // Releases the lock if it was had; the file must still be open.
    ~CStationLock();
    CStationLock(const CStationLock&) = delete;
    CStationLock& operator=(const CStationLock&) = delete;

    bool IsHeld() const { return m_bHeld; }

private:
    HANDLE m_hFile;  // borrowed
    bool m_bHeld = false;
};
