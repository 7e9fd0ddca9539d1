// The shared station file, datacheck.dat in the mivora folder of the
// database drive: a 32-bit status word, then one 79-byte record per
// workstation, in the order the workstations first signed in.
//
// Every operation works on a handle the caller opened and closes, and
// throws a CFExeption* with the French text of the failure.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/AfxString.h"

enum : LONG {
    STATION_STATUS_NORMAL = 0,
    STATION_STATUS_CHECK_REQUIRED = 1,  // a workstation did not leave cleanly
    STATION_STATUS_CHECK_RUNNING = 2,   // the integrity tool is at work
};

enum : DWORD {
    STATION_HEADER_SIZE = 4,
    STATION_RECORD_SIZE = 79,
    STATION_TEXT_SIZE = 25,
};

#pragma pack(push, 1)
// One workstation's record. Texts end with a NUL; a record this system
// creates is filled with spaces first, so the bytes after each NUL are
// spaces.
struct tagStructStation {
    char ipAddress[STATION_TEXT_SIZE];    // dotted IPv4 address
    LONG connected;                       // 1: running; 0: released or reset
    char connectTime[STATION_TEXT_SIZE];  // station time text of the last sign-in
    char releaseTime[STATION_TEXT_SIZE];  // station time text of the last release
};
#pragma pack(pop)
static_assert(sizeof(tagStructStation) == STATION_RECORD_SIZE, "station record");

// "<drive>:\mivora\datacheck.dat" on the install drive of this user
// directory.
CString StationFilePath(const CString& strUserDir);

// The station time text of a moment: "dd-MM-yyyy à HH'h'mm:ss" in the
// user's locale, 21 characters ("à" is 0xE0).
CString StationTimeText(const SYSTEMTIME& time);
// The station time text of now.
CString StationTimeNow();

// The status word. An empty file first gets the status 0 (and then holds
// the header and no records), which is returned.
LONG ReadStationStatus(HANDLE hFile);
void WriteStationStatus(HANDLE hFile, LONG nStatus);
// Whole records after the header; a partial record at the end is not one.
DWORD StationRecordCount(HANDLE hFile);
// Record nIndex, read or written whole. Writing at the record count appends.
void ReadStationRecord(HANDLE hFile, DWORD nIndex, tagStructStation* pRecord);
void WriteStationRecord(HANDLE hFile, DWORD nIndex, const tagStructStation* pRecord);
// Writes the system's cache of the file to the disk.
void FlushStationFile(HANDLE hFile);

// A new record: 79 spaces, then the address and connect time with their
// NUL (an empty connect time leaves the field blank), and the flag.
tagStructStation NewStationRecord(const char* pszAddress, LONG nConnected, const char* pszConnectTime);
// Copies a text with its NUL into a record field; a text too long for the
// field is cut so that the NUL still fits.
void SetStationText(char (&field)[STATION_TEXT_SIZE], const char* pszText);
// A record field as text: up to its first NUL, or the whole field when it
// has none.
CString StationText(const char (&field)[STATION_TEXT_SIZE]);

// The records of a scan from the first on, read many at a time: a file of
// ten thousand workstations costs a few reads instead of ten thousand. Each
// record is handed out as ReadStationRecord reads it, and one the reads did
// not reach fails with the same message, at the same record.
class CStationRecordReader {
public:
    CStationRecordReader(HANDLE hFile, DWORD nCount);
    // Record nIndex; indexes are asked in increasing order.
    void Read(DWORD nIndex, tagStructStation* pRecord);
    // After a wait (a ping, a message), the next records are read afresh:
    // another workstation may have written them meanwhile.
    void Forget() { m_nBuffered = 0; }

private:
    HANDLE m_hFile;
    DWORD m_nCount;
    DWORD m_nFirst = 0;     // index of the first record in the buffer
    DWORD m_nBuffered = 0;  // whole records in the buffer
    std::vector<tagStructStation> m_buffer;
};

class CKemFileIO;
// The station file through the data-file library: created when missing if
// asked (at start), else opened; INVALID_HANDLE_VALUE when it is missing.
HANDLE OpenStationFile(CKemFileIO& fileIO, const CString& strPath, bool bCreateWhenMissing);
