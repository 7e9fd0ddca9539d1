// The station lock of a workstation that takes none: linked into
// MivoraNoLock.exe in place of the real one, so that the storm test can
// show what the lock prevents.
#include "stations/StationLock.h"

CStationLock::CStationLock(HANDLE hFile) : m_hFile(hFile) {}

CStationLock::~CStationLock() = default;
