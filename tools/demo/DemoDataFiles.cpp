/*
 * Writes the demo practice's four record files, param, parcpam, identite and lastrec, into the
 * user directory through CKemFileIO. WriteDemoDataFiles runs WriteDataFile once per file. Each run
 * creates the file and hands its handle to a filler, which writes fixed records built from the
 * options and the s_patients table. DaysBefore supplies lastrec's older date. One CKemFileIO
 * instance serves all four files.
 */
#include "DemoDataFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "DemoFolders.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"

namespace {

struct DemoPatient {
    const char* pszName;
    const char* pszEmail;
};

const DemoPatient s_patients[] = {
    { "DUPONT Marie", "marie.dupont@exemple.fr" },
    { "MARTIN Lucas", "lucas.martin@exemple.fr" },
    { "LEFÈVRE Chloé", "chloe.lefevre@exemple.fr" },
};

// Copies text into a field without its terminating zero, cut to the field.
void PutText(void* pField, size_t nSize, const std::string& strText)
{
    // Bytes past the copied text keep the caller's earlier fill, spaces or zeros, which pads a
    // short text.
    std::memcpy(pField, strText.data(), std::min(nSize, strText.size()));
}

void WriteParam(CKemFileIO& io, HANDLE hFile, const DemoPracticeOptions& options)
{
    tagStructSuperAdmin admin;
    // Every field not set below stays as spaces rather than zeros.
    std::memset(&admin, ' ', sizeof admin);
    PutText(admin.szHeader, sizeof admin.szHeader, "ADMN");
    PutText(admin.szVersion, sizeof admin.szVersion, options.versionText);
    io.SetSuperAdmin(hFile, 0, &admin);
    // Parameters 22 to 24 take the start, accounts and stats codes from the options.
    io.SetParam(hFile, 22, options.startCode.c_str());
    io.SetParam(hFile, 23, options.accountsCode.c_str());
    io.SetParam(hFile, 24, options.statsCode.c_str());
}

void WriteParCpam(CKemFileIO& io, HANDLE hFile, const DemoPracticeOptions& options)
{
    unsigned char record[CKemFileIO::PARCPAM_RECORD_SIZE];
    std::memset(record, ' ', sizeof record);
    // Record 1 stays all spaces; only record 2 carries the number, at byte 154, in at most 9
    // bytes.
    io.SetParCpam(hFile, 1, record);
    PutText(record + 154, 9, options.psNumber);
    io.SetParCpam(hFile, 2, record);
}

void WriteIdentite(CKemFileIO& io, HANDLE hFile)
{
    unsigned nPatient = 0;
    for (const DemoPatient& patient : s_patients) {
        tagStructIdentiteV12 record;
        std::memset(&record, 0, sizeof record);
        PutText(record.bIdentity, sizeof record.bIdentity, patient.pszName);
        PutText(record.szEmail, sizeof record.szEmail, patient.pszEmail);
        // Patients are numbered from 1 in table order, so the three entries fill records 1, 2 and
        // 3.
        io.SetIdentite(hFile, ++nPatient, &record);
    }
}

}  // namespace

long DaysBefore(const std::string& strToday, int nDays)
{
    long lToday = std::atol(strToday.c_str());
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(lToday / 10000);
    st.wMonth = static_cast<WORD>(lToday / 100 % 100);
    st.wDay = static_cast<WORD>(lToday % 100);
    FILETIME ft;
    // A date that cannot be converted, such as one with month 0, is returned unchanged.
    if (!::SystemTimeToFileTime(&st, &ft)) return lToday;
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    // FILETIME counts 100-nanosecond units, so one day is 24*3600*10,000,000 = 864,000,000,000
    // units, and 7 days is 6,048,000,000,000.
    t.QuadPart -= static_cast<ULONGLONG>(static_cast<LONGLONG>(nDays) * 24 * 3600 * 10000000LL);
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    ::FileTimeToSystemTime(&ft, &st);
    return st.wYear * 10000L + st.wMonth * 100L + st.wDay;
}

namespace {

void WriteLastrec(CKemFileIO& io, HANDLE hFile, const std::string& strToday)
{
    tagStructLastrec record;
    std::memset(&record, 0, sizeof record);
    record.lDate = std::atol(strToday.c_str());
    io.SetLastrec(hFile, 30, &record);
    record.lDate = DaysBefore(strToday, 7);  // a week ago: no closure reminder is due
    io.SetLastrec(hFile, 31, &record);
}

// Creates one data file and fills it; the library's failures become false.
template <class TFill>
bool WriteDataFile(CKemFileIO& io, const std::string& strPath, TFill fill, std::string* pError)
{
    try {
        CAutoHandle file(io.CreateAnyFile(strPath.c_str(), true));
        if (!file.IsValid()) return Fail(pError, "Impossible de créer " + strPath);
        fill(file.Get());
        return true;
    } catch (CFExeption* pException) {
        std::string reason = pException->GetErrorText().Str();
        pException->Delete();
        return Fail(pError, strPath + " : " + reason);
    }
}

}  // namespace

bool WriteDemoDataFiles(const std::string& strUserDir, const DemoPracticeOptions& options, const std::string& strToday,
                        std::string* pError)
{
    CKemFileIO io;
    // The && chain stops at the first failure, which leaves later files unwritten and that failure
    // in pError.
    return WriteDataFile(io, strUserDir + "\\param", [&](HANDLE h) { WriteParam(io, h, options); }, pError) &&
           WriteDataFile(io, strUserDir + "\\parcpam", [&](HANDLE h) { WriteParCpam(io, h, options); }, pError) &&
           WriteDataFile(io, strUserDir + "\\identite", [&](HANDLE h) { WriteIdentite(io, h); }, pError) &&
           WriteDataFile(io, strUserDir + "\\lastrec", [&](HANDLE h) { WriteLastrec(io, h, strToday); }, pError);
}
