/*
 * Reads and writes the fixed-size records of four kinds of data file by number; each call turns
 * the number into a byte offset and hands the transfer to KemFileRecord. lastrec and param count
 * records from 0, parcpam and identite from 1, and a number below the base throws before any I/O.
 * Each transfer seeks on its own, so calls on one handle need no order, but they do move its file
 * pointer.
 */
#include <cstring>

#include "RecordIO.h"

using KemFileRecord::Place;

// ---------------------------------------------------------------- lastrec

void CKemFileIO::GetLastrec(HANDLE hFile, unsigned nRecord, tagStructLastrec* pRecord)
{
    const Place place = { "lastrec", nRecord };
    // Record 3 starts at 3 × LASTREC_RECORD_SIZE; the product is taken in 64 bits so large record
    // numbers do not wrap.
    ULONGLONG nOffset = static_cast<ULONGLONG>(LASTREC_RECORD_SIZE) * nRecord;
    // A day never recorded yet lies past the end of the file: it reads as empty.
    if (nOffset >= KemFileRecord::FileSize(hFile, place)) {
        // Only a record that starts at or past the end reads as zeros; one cut short by the end of
        // the file still throws in Read.
        std::memset(pRecord, 0, sizeof *pRecord);
        return;
    }
    KemFileRecord::Read(hFile, nOffset, pRecord, sizeof *pRecord, place);
}

void CKemFileIO::SetLastrec(HANDLE hFile, unsigned nRecord, tagStructLastrec* pRecord)
{
    const Place place = { "lastrec", nRecord };
    KemFileRecord::Write(hFile, static_cast<ULONGLONG>(LASTREC_RECORD_SIZE) * nRecord, pRecord, sizeof *pRecord,
                         place);
}

// ---------------------------------------------------------------- param

void CKemFileIO::GetSuperAdmin(HANDLE hFile, int nRecord, tagStructSuperAdmin* pRecord)
{
    const Place place = { "param", nRecord };
    // The signed number is checked before the cast, because -1 cast to unsigned would give a huge
    // offset instead of an error.
    KemFileRecord::CheckNumber(nRecord >= 0, place);
    KemFileRecord::Read(hFile, static_cast<ULONGLONG>(PARAM_RECORD_SIZE) * static_cast<unsigned>(nRecord), pRecord,
                        sizeof *pRecord, place);
}

void CKemFileIO::SetSuperAdmin(HANDLE hFile, int nRecord, const tagStructSuperAdmin* pRecord)
{
    const Place place = { "param", nRecord };
    KemFileRecord::CheckNumber(nRecord >= 0, place);
    KemFileRecord::Write(hFile, static_cast<ULONGLONG>(PARAM_RECORD_SIZE) * static_cast<unsigned>(nRecord), pRecord,
                         sizeof *pRecord, place);
}

void CKemFileIO::GetParam(HANDLE hFile, int nRecord, char* pszText)
{
    const Place place = { "param", nRecord };
    KemFileRecord::CheckNumber(nRecord >= 0, place);
    char record[PARAM_RECORD_SIZE];
    KemFileRecord::Read(hFile, static_cast<ULONGLONG>(PARAM_RECORD_SIZE) * static_cast<unsigned>(nRecord), record,
                        sizeof record, place);
    // A record filled to its last byte still gives a terminated text.
    record[PARAM_RECORD_SIZE - 1] = '\0';
    // The caller's buffer must hold PARAM_RECORD_SIZE bytes, because the whole record is copied,
    // not just the text.
    std::memcpy(pszText, record, sizeof record);
}

void CKemFileIO::SetParam(HANDLE hFile, int nRecord, const char* pszText)
{
    const Place place = { "param", nRecord };
    KemFileRecord::CheckNumber(nRecord >= 0, place);
    // Zero-filled so the bytes after a shorter text are written as zeros; a null text writes an
    // empty record.
    char record[PARAM_RECORD_SIZE] = {};
    // At most PARAM_RECORD_SIZE - 1 bytes are copied, so the last byte stays a terminator.
    if (pszText) std::strncpy(record, pszText, PARAM_RECORD_SIZE - 1);
    KemFileRecord::Write(hFile, static_cast<ULONGLONG>(PARAM_RECORD_SIZE) * static_cast<unsigned>(nRecord), record,
                         sizeof record, place);
}

// ---------------------------------------------------------------- parcpam

void CKemFileIO::GetParCpam(HANDLE hFile, unsigned nRecord, unsigned char* pRecord)
{
    const Place place = { "parcpam", nRecord };
    KemFileRecord::CheckNumber(nRecord >= 1, place);
    // Record 1 sits at offset 0, so record 2 starts at PARCPAM_RECORD_SIZE.
    KemFileRecord::Read(hFile, static_cast<ULONGLONG>(PARCPAM_RECORD_SIZE) * (nRecord - 1), pRecord,
                        PARCPAM_RECORD_SIZE, place);
}

void CKemFileIO::SetParCpam(HANDLE hFile, unsigned nRecord, const unsigned char* pRecord)
{
    const Place place = { "parcpam", nRecord };
    KemFileRecord::CheckNumber(nRecord >= 1, place);
    KemFileRecord::Write(hFile, static_cast<ULONGLONG>(PARCPAM_RECORD_SIZE) * (nRecord - 1), pRecord,
                         PARCPAM_RECORD_SIZE, place);
}

// ---------------------------------------------------------------- identite

void CKemFileIO::GetIdentite(HANDLE hFile, unsigned nPatient, tagStructIdentiteV12* pRecord)
{
    const Place place = { "identite", nPatient };
    KemFileRecord::CheckNumber(nPatient >= 1, place);
    // The offset steps by IDENTITE_RECORD_SIZE but the transfer uses the size of the structure, so
    // the two must agree for records to line up.
    KemFileRecord::Read(hFile, static_cast<ULONGLONG>(IDENTITE_RECORD_SIZE) * (nPatient - 1), pRecord,
                        sizeof *pRecord, place);
}

void CKemFileIO::SetIdentite(HANDLE hFile, unsigned nPatient, const tagStructIdentiteV12* pRecord)
{
    const Place place = { "identite", nPatient };
    KemFileRecord::CheckNumber(nPatient >= 1, place);
    KemFileRecord::Write(hFile, static_cast<ULONGLONG>(IDENTITE_RECORD_SIZE) * (nPatient - 1), pRecord,
                         sizeof *pRecord, place);
}
