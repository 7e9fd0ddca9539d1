#include "stations/StationRelease.h"

#include "contracts/KemExeption.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"
#include "stations/LocalAddress.h"
#include "stations/StationFile.h"
#include "stations/StationLock.h"

namespace {

// The first record of the address is released; a workstation that never
// signed in gets a released record of its own, with blank times.
void ReleaseRecord(HANDLE hFile, const CString& strAddress, const CString& strTime)
{
    DWORD nCount = StationRecordCount(hFile);
    CStationRecordReader records(hFile, nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        tagStructStation record;
        records.Read(i, &record);
        if (StationText(record.ipAddress) != strAddress) continue;
        record.connected = 0;
        SetStationText(record.releaseTime, strTime);
        WriteStationRecord(hFile, i, &record);
        FlushStationFile(hFile);
        return;
    }
    tagStructStation record = NewStationRecord(strAddress, 0, "");
    WriteStationRecord(hFile, nCount, &record);
    FlushStationFile(hFile);
}

}  // namespace

void ReleaseStation(CKemFileIO& fileIO, const CPracticePlaces& places)
{
    CString strAddress = GetLocalAddress();
    if (strAddress.IsEmpty()) return;
    CString strTime = StationTimeNow();

    CAutoHandle file;
    try {
        // Never created here: a missing file reports its unreadable header.
        file.Attach(OpenStationFile(fileIO, StationFilePath(places.strUserDir), false));
        CStationLock lock(file);
        // While an integrity check is required, every record stays as the
        // check at start left it.
        if (ReadStationStatus(file) != STATION_STATUS_CHECK_REQUIRED) ReleaseRecord(file, strAddress, strTime);
    } catch (CFExeption* e) {
        AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
        e->Delete();
    }
}
