/*
 * Takes a read-only picture of a station file. ReadStationSnapshot opens it shared with the
 * workstations and holds the station lock while it works. It first notes what the size alone
 * shows, then reads the status word and each record. Every record becomes either a row or a French
 * problem sentence. Exceptions from the station file code are kept as problems, so the caller
 * always gets a snapshot back.
 */
#include "StationSnapshot.h"

#include <algorithm>
#include <cstring>

#include "contracts/KemExeption.h"
#include "framework/AfxHandle.h"
#include "stations/StationLock.h"

namespace {

// Workstations go on opening the file for writing while it is read here.
const DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// pszFormat must hold exactly one %lu.
CString Sentence(const char* pszFormat, unsigned long nValue)
{
    CString text;
    text.Format(pszFormat, nValue);
    return text;
}

// A field is text when a NUL ends it and every byte before is printable;
// a field of spaces only is one never written, an empty text.
bool FieldText(const char (&field)[STATION_TEXT_SIZE], CString* pstrText)
{
    // Checked first because a field made only of spaces has no NUL and would otherwise be
    // rejected.
    if (std::all_of(field, field + STATION_TEXT_SIZE, [](char ch) { return ch == ' '; })) {
        pstrText->Empty();
        return true;
    }
    // The NUL must lie inside the field. Bytes above 0x7F pass; only control bytes and DEL fail.
    const void* pNul = std::memchr(field, '\0', STATION_TEXT_SIZE);
    if (!pNul) return false;
    for (const char* p = field; p != pNul; ++p) {
        unsigned char ch = static_cast<unsigned char>(*p);
        if (ch < 0x20 || ch == 0x7F) return false;
    }
    *pstrText = StationText(field);
    return true;
}

void ReadRecords(HANDLE hFile, StationSnapshot* pSnapshot)
{
    DWORD nCount = StationRecordCount(hFile);
    CStationRecordReader records(hFile, nCount);
    // A rejected record adds a sentence numbered from 1 and is left out of the rows. The rows keep
    // their file index, so the gap shows in the numbers.
    for (DWORD i = 0; i < nCount; ++i) {
        tagStructStation record;
        records.Read(i, &record);
        StationSnapshotRow row;
        if (StationRecordRow(record, i, &row))
            pSnapshot->rows.push_back(row);
        else
            pSnapshot->problems.push_back(
                Sentence("L'enregistrement n° %lu ne contient pas du texte : il n'est pas affiché.", i + 1));
    }
}

// What the size says before anything is read: an empty file, a header cut
// short, a last record cut short.
void NoteSize(HANDLE hFile, StationSnapshot* pSnapshot)
{
    DWORD nSize = ::GetFileSize(hFile, nullptr);
    if (nSize == INVALID_FILE_SIZE) return;
    if (nSize == 0) {
        pSnapshot->problems.push_back("Le fichier est vide : aucun poste ne s'y est encore connecté.");
        return;
    }
    if (nSize < STATION_HEADER_SIZE) {
        pSnapshot->problems.push_back(Sentence("Le fichier est coupé : %lu octet(s), moins que son en-tête.", nSize));
        return;
    }
    // The remainder after the header is whatever does not fill a whole record. Example: a header,
    // two whole records and five more bytes give a remainder of 5, which is reported; a size that
    // ends on a record boundary adds nothing.
    DWORD nTail = (nSize - STATION_HEADER_SIZE) % STATION_RECORD_SIZE;
    if (nTail)
        pSnapshot->problems.push_back(
            Sentence("Le fichier est coupé : ses %lu dernier(s) octet(s) ne forment pas un enregistrement entier.",
                     nTail));
}

}  // namespace

bool StationRecordRow(const tagStructStation& record, DWORD nIndex, StationSnapshotRow* pRow)
{
    // Any other flag value means the bytes are not a record this system wrote.
    if (record.connected != 0 && record.connected != 1) return false;
    StationSnapshotRow row;
    row.nIndex = nIndex;
    row.bConnected = record.connected == 1;
    // pRow is written only when every field passes, so on false the caller's row is left as it
    // was.
    if (!FieldText(record.ipAddress, &row.address) || !FieldText(record.connectTime, &row.connectTime) ||
        !FieldText(record.releaseTime, &row.releaseTime))
        return false;
    *pRow = row;
    return true;
}

StationSnapshot ReadStationSnapshot(const CString& strPath)
{
    StationSnapshot snapshot;
    snapshot.path = strPath;
    CAutoHandle file(::CreateFileA(strPath, GENERIC_READ, kShareMode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
    if (!file.IsValid()) {
        DWORD dwError = ::GetLastError();
        // File not found and path not found get the plain explanation; any other error is reported
        // with its number.
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND)
            snapshot.problems.push_back("Le fichier des stations n'existe pas : aucun poste ne s'est encore connecté "
                                        "à cette base, ou le lecteur n'est pas celui de la base.");
        else
            snapshot.problems.push_back(Sentence("Le fichier des stations ne peut pas être ouvert (erreur %lu).",
                                                 dwError));
        return snapshot;
    }
    snapshot.bFileFound = true;

    CStationLock lock(file);
    NoteSize(file, &snapshot);
    // An empty file would get its header from the status read: it is left
    // as it is.
    if (::GetFileSize(file, nullptr) < STATION_HEADER_SIZE) return snapshot;
    try {
        snapshot.nStatus = ReadStationStatus(file);
        snapshot.bStatusRead = true;
        ReadRecords(file, &snapshot);
    } catch (CFExeption* e) {
        snapshot.problems.push_back(e->GetErrorText());
        e->Delete();
    }
    return snapshot;
}
