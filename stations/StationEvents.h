// The event files of unclean exits: one small text file per event in the
// LogKem folder at the root of the database drive.
#pragma once
#include "contracts/KemFile.h"
#include "framework/AfxString.h"
#include "practice/PracticePlaces.h"

enum StationEventKind {
    STATION_EVENT_OWN,    // this workstation's record was still connected
    STATION_EVENT_OTHER,  // another connected workstation did not answer
};

// "<drive>:\LogKem" on the install drive of this user directory.
CString StationEventFolder(const CString& strUserDir);
// "<address, dots as spaces> <station time text>.txt", every ':' a space.
CString StationEventFileName(const CString& strAddress, const CString& strTime);
// The file's one line, with its line end.
const char* StationEventLine(StationEventKind kind);

// Leaves the trace of an unclean exit in <install drive>:\LogKem, creating
// the folder when missing. A file that cannot be written is reported in a
// box; the start goes on.
void LogStationEvent(CKemFileIO& fileIO, const CPracticePlaces& places, const CString& strAddress,
                     const CString& strTime, StationEventKind kind);
