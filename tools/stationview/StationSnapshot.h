// What the station file of a database drive holds at one moment, read
// without changing a byte of it: its status word and the records that are
// whole and hold text, with a French note for everything else.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/AfxString.h"
#include "stations/StationFile.h"

struct StationSnapshotRow {
    DWORD nIndex = 0;  // the record's place in the file, from 0
    CString address;
    bool bConnected = false;
    CString connectTime;  // empty: never signed in
    CString releaseTime;  // empty: never released
};

struct StationSnapshot {
    CString path;
    bool bFileFound = false;
    bool bStatusRead = false;
    LONG nStatus = STATION_STATUS_NORMAL;
    std::vector<StationSnapshotRow> rows;
    std::vector<CString> problems;  // French, one sentence each
};

// Opens the file for reading only, sharing it with the workstations, and
// holds the station lock for the moment of the read.
StationSnapshot ReadStationSnapshot(const CString& strPath);

// The record as a row, or false when it is not one this system writes: a
// text without its NUL or with a control byte, a flag other than 0 and 1.
bool StationRecordRow(const tagStructStation& record, DWORD nIndex, StationSnapshotRow* pRow);
