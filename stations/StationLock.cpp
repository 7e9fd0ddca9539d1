#include "stations/StationLock.h"

namespace {

// Far beyond any record: the lock never covers data.
const DWORD kLockOffset = 0x7FFFFFF0;
const DWORD kWaitMs = 2000;
const DWORD kRetryMs = 20;

OVERLAPPED LockPlace()
{
    OVERLAPPED place = {};
    place.Offset = kLockOffset;
    return place;
}

}  // namespace

CStationLock::CStationLock(HANDLE hFile) : m_hFile(hFile)
{
    if (hFile == nullptr || hFile == INVALID_HANDLE_VALUE) return;
    // The handle is synchronous: a blocking lock could wait for ever, so
    // the wait is a series of attempts.
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        OVERLAPPED place = LockPlace();
        if (::LockFileEx(hFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place)) {
            m_bHeld = true;
            return;
        }
        DWORD dwError = ::GetLastError();
        bool bBusy = dwError == ERROR_LOCK_VIOLATION || dwError == ERROR_IO_PENDING;
        if (!bBusy || ::GetTickCount() - dwStart >= kWaitMs) return;
        ::Sleep(kRetryMs);
    }
}

CStationLock::~CStationLock()
{
    if (!m_bHeld) return;
    OVERLAPPED place = LockPlace();
    ::UnlockFileEx(m_hFile, 0, 1, 0, &place);
}
