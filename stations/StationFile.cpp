/*
 * Reads and writes the shared station file through raw Win32 calls on a handle the caller owns: a
 * four-byte status word at offset 0, then fixed 79-byte records addressed by index. Every record
 * read and write seeks first, so calls on one handle may come in any order, and a failed or short
 * transfer throws a CFExeption* carrying one of the French messages below. CStationRecordReader
 * serves a scan in batches and falls back to ReadStationRecord for any record a batch did not
 * reach, so a failure shows the same way it would without batching. OpenStationFile creates the
 * file only when it is absent, and ReadStationStatus writes the header into a file that is still
 * empty.
 */
#include "stations/StationFile.h"

#include <algorithm>
#include <cstring>

#include "contracts/KemExeption.h"
#include "contracts/KemFile.h"
#include "practice/PracticePlaces.h"

namespace {

const char kHeaderReadFailure[] = "Erreur de lecture des données - datacheck.dat";
const char kHeaderWriteFailure[] = "Erreur d'écriture des données - datacheck.dat";
const char kRecordReadFailure[] = "Erreur de lecture du fichier - Datacheck.dat";
const char kRecordWriteFailure[] = "Erreur d'écriture du fichier - Datacheck.dat";
const char kFlushFailure[] = "Impossible d'écrire la cache sur le disque.";

// Moves to an offset from the start; false when the system refuses it.
bool MoveTo(HANDLE hFile, ULONGLONG nOffset)
{
    // SetFilePointer takes the offset as two 32-bit halves, and nHigh is both input and output:
    // record 10 sits at 4 + 79 * 10 = 794, so nHigh is 0 and the low part is 794.
    LONG nHigh = static_cast<LONG>(nOffset >> 32);
    ::SetLastError(NO_ERROR);
    DWORD nLow = ::SetFilePointer(hFile, static_cast<LONG>(nOffset & 0xFFFFFFFF), &nHigh, FILE_BEGIN);
    return !(nLow == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR);
}

ULONGLONG RecordOffset(DWORD nIndex)
{
    // The index is widened before the multiply so the product cannot wrap at 32 bits: index 3
    // gives 4 + 3 * 79 = 241.
    return STATION_HEADER_SIZE + static_cast<ULONGLONG>(STATION_RECORD_SIZE) * nIndex;
}

}  // namespace

CString StationFilePath(const CString& strUserDir)
{
    CPracticePlaces places;
    places.strUserDir = strUserDir;
    return places.OnInstallDrive("\\mivora\\datacheck.dat");
}

CString StationTimeText(const SYSTEMTIME& time)
{
    char szDate[60] = {};
    char szTime[60] = {};
    ::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &time, "dd-MM-yyyy", szDate, sizeof szDate);
    ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, " à HH'h'mm:ss", szTime, sizeof szTime);
    // The date and the time are formatted separately and then joined: 10 March 2025 at 14:05:09
    // gives "10-03-2025 à 14h05:09".
    return CString(szDate) + szTime;
}

CString StationTimeNow()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return StationTimeText(now);
}

LONG ReadStationStatus(HANDLE hFile)
{
    DWORD nDone = 0;
    LONG nStatus = STATION_STATUS_NORMAL;
    // A size of zero means the file has no header yet. A file of 1 to 3 bytes takes the other
    // branch and fails the read as short.
    if (::GetFileSize(hFile, nullptr) == 0) {
        // A new file: the header goes where the handle stands, at its start.
        if (!::WriteFile(hFile, &nStatus, sizeof nStatus, &nDone, nullptr) || nDone < sizeof nStatus)
            throw new CFExeption(kHeaderWriteFailure);
        return nStatus;
    }
    MoveTo(hFile, 0);
    if (!::ReadFile(hFile, &nStatus, sizeof nStatus, &nDone, nullptr) || nDone < sizeof nStatus)
        throw new CFExeption(kHeaderReadFailure);
    return nStatus;
}

void WriteStationStatus(HANDLE hFile, LONG nStatus)
{
    DWORD nDone = 0;
    MoveTo(hFile, 0);
    // Only the first four bytes are overwritten; the records after them are left as they are.
    if (!::WriteFile(hFile, &nStatus, sizeof nStatus, &nDone, nullptr) || nDone < sizeof nStatus)
        throw new CFExeption(kHeaderWriteFailure);
}

DWORD StationRecordCount(HANDLE hFile)
{
    DWORD nSize = ::GetFileSize(hFile, nullptr);
    // A failed size query, or a file shorter than the header, counts as holding no records. A
    // 172-byte file gives (172 - 4) / 79 = 2, and its last 10 bytes are ignored.
    if (nSize == INVALID_FILE_SIZE || nSize < STATION_HEADER_SIZE) return 0;
    return (nSize - STATION_HEADER_SIZE) / STATION_RECORD_SIZE;
}

void ReadStationRecord(HANDLE hFile, DWORD nIndex, tagStructStation* pRecord)
{
    DWORD nDone = 0;
    // A failed seek, a failed read and a short read all raise the same record-read message.
    if (!MoveTo(hFile, RecordOffset(nIndex)) ||
        !::ReadFile(hFile, pRecord, STATION_RECORD_SIZE, &nDone, nullptr) || nDone < STATION_RECORD_SIZE)
        throw new CFExeption(kRecordReadFailure);
}

namespace {
// 256 records of 79 bytes make 20224 bytes per batch.
const DWORD kRecordsPerRead = 256;  // 20 KB
}

CStationRecordReader::CStationRecordReader(HANDLE hFile, DWORD nCount) : m_hFile(hFile), m_nCount(nCount) {}

void CStationRecordReader::Read(DWORD nIndex, tagStructStation* pRecord)
{
    // An index inside the buffered window is copied from memory. Any other index refills the
    // buffer, and so does every index after Forget has set the buffered count to 0.
    if (nIndex < m_nFirst || nIndex >= m_nFirst + m_nBuffered) {
        // Refill from this record on; what a read leaves short is read
        // alone, so that it fails as the single read would.
        m_nFirst = nIndex;
        m_nBuffered = 0;
        // The batch never reaches past the count given at construction: with 300 records and index
        // 256, 44 records are asked for. An index at or past the count asks for none and goes
        // straight to the single read.
        DWORD nWanted = nIndex < m_nCount ? std::min(kRecordsPerRead, m_nCount - nIndex) : 0;
        m_buffer.resize(nWanted);
        DWORD nDone = 0;
        if (nWanted && MoveTo(m_hFile, RecordOffset(nIndex)) &&
            ::ReadFile(m_hFile, m_buffer.data(), nWanted * STATION_RECORD_SIZE, &nDone, nullptr))
            m_nBuffered = nDone / STATION_RECORD_SIZE;
        if (m_nBuffered == 0) {
            // When nothing was buffered, the single read either delivers the record or throws its
            // usual message.
            ReadStationRecord(m_hFile, nIndex, pRecord);
            return;
        }
    }
    *pRecord = m_buffer[nIndex - m_nFirst];
}

void WriteStationRecord(HANDLE hFile, DWORD nIndex, const tagStructStation* pRecord)
{
    DWORD nDone = 0;
    if (!MoveTo(hFile, RecordOffset(nIndex)) ||
        !::WriteFile(hFile, pRecord, STATION_RECORD_SIZE, &nDone, nullptr) || nDone < STATION_RECORD_SIZE)
        throw new CFExeption(kRecordWriteFailure);
}

void FlushStationFile(HANDLE hFile)
{
    if (!::FlushFileBuffers(hFile)) throw new CFExeption(kFlushFailure);
}

tagStructStation NewStationRecord(const char* pszAddress, LONG nConnected, const char* pszConnectTime)
{
    tagStructStation record;
    // Because of the fill, releaseTime, and connectTime when no connect time is given, get no NUL
    // at all, so StationText reads each of them as 25 spaces.
    std::memset(&record, ' ', sizeof record);
    SetStationText(record.ipAddress, pszAddress);
    record.connected = nConnected;
    if (pszConnectTime && *pszConnectTime) SetStationText(record.connectTime, pszConnectTime);
    return record;
}

void SetStationText(char (&field)[STATION_TEXT_SIZE], const char* pszText)
{
    // At most 24 characters are kept, so the NUL lands at index 24 at the latest: a 30-character
    // text keeps its first 24.
    size_t nLength = strnlen(pszText, STATION_TEXT_SIZE - 1);
    std::memcpy(field, pszText, nLength);
    field[nLength] = '\0';
}

CString StationText(const char (&field)[STATION_TEXT_SIZE])
{
    // The length is bounded by the whole field, because a field filled only with spaces has no
    // NUL.
    return CString(field, static_cast<int>(strnlen(field, STATION_TEXT_SIZE)));
}

HANDLE OpenStationFile(CKemFileIO& fileIO, const CString& strPath, bool bCreateWhenMissing)
{
    // The create is tried only when it was asked for and the path has no attributes; an existing
    // file goes straight to the plain open below.
    if (bCreateWhenMissing && ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES) {
        // Other workstations may be making their first start at this same
        // moment: the first to create the file keeps it and the others open
        // it, so that nobody empties a file another has just signed into.
        HANDLE hFile = fileIO.CreateNewFile(strPath, true);
        // When the create fails, the file is opened as it stands instead.
        if (hFile != INVALID_HANDLE_VALUE) return hFile;
    }
    return fileIO.OpenAnyFile(strPath, true, true);
}
