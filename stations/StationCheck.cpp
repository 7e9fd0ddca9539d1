/*
 * Runs the start-up station check. CheckStations finds this workstation's address and time, opens
 * the shared station file under CStationLock, and lets a CStationCheck read its status and
 * records. Scan looks for this workstation's record and pings other records marked connected. A
 * clean scan signs this workstation in; an unclean one marks every record disconnected and sets
 * the file status to check required. After the lock is released, an unclean result asks the user
 * whether to start the integrity tool, which is started only when no window of its class exists.
 */
#include <winsock2.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <cstdio>

#include "contracts/KemExeption.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"
#include "framework/ProgramStart.h"
#include "stations/LocalAddress.h"
#include "stations/StationCheck.h"
#include "stations/StationEcho.h"
#include "stations/StationEvents.h"
#include "stations/StationFile.h"
#include "stations/StationLock.h"

namespace {

const char kCheckRunning[] =
    "Une des stations dans le réseau n'a pas quitté K.E.M correctement !\n"
    "Le système est entrain de vérifier l'intégrité de la base de données.\n"
    "En attendant nous vous conseillons de ne pas mettre à jour les nouvelles données\n"
    "et utiliser le logiciel juste pour consulter.\n\n"
    "Veuillez contacter le service technique si le problème persiste.";
const char kOwnStationLeft[] = "La station avec l'@ ip %s n'a pas quitté KEM correctement.";
const char kOtherStationSilent[] =
    "La station avec l'@ ip %s n'a pas quitté KEM correctement !\nActuellement elle est deconnectée du réseau.";
const char kCheckQuestion[] =
    "Une des stations dans le réseau n'a pas quitté K.E.M correctement !\n"
    "Le système va vérifier l'intégrité de la base de données.\n"
    "En attendant nous vous conseillons de ne pas mettre à jour les nouvelles données\n"
    "et utiliser le logiciel uniquement pour consulter.\n\n"
    "Veuillez contacter le service technique si le problème persiste.\n\n"
    "Voulez-vous la lancer la vérification maintenant ?\n";
// Used only in the start-failure message; the path actually started is built in
// StartIntegrityTool.
const char kToolName[] = "AutochkKem.exe";

// Window class by which a running tool is found, so that a second copy is not started.
const char kIntegrityToolClass[] = "AutoChkKem";
// Performance-counter ticks per millisecond, used to turn a counter difference into milliseconds.
double TicksPerMs()
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
}

// A box with an OK button and no icon, owned like the framework's boxes.
void ShowPlainMessage(const CString& strText)
{
    CWnd* pMain = AfxGetMainWnd();
    // A main window that no longer exists is not used as owner; the box then has no owner.
    HWND hwndOwner = pMain && ::IsWindow(pMain->m_hWnd) ? pMain->m_hWnd : nullptr;
    ::MessageBoxA(hwndOwner, strText, AfxGetAppName(), MB_OK);
}

CString WithAddress(const char* pszFormat, const CString& strAddress)
{
    CString strText;
    // pszFormat must hold exactly one %s, which receives the address.
    strText.Format(pszFormat, strAddress.GetString());
    return strText;
}

// One check: the scan of the records and what follows from it, on an open
// station file.
class CStationCheck {
public:
    // m_dTicksPerMs is computed once here and reused by every Ping.
    CStationCheck(CKemFileIO& fileIO, const CPracticePlaces& places, HANDLE hIcmp, const CString& strAddress,
                  const CString& strTime)
        : m_fileIO(fileIO), m_places(places), m_hIcmp(hIcmp), m_strAddress(strAddress), m_strTime(strTime),
          m_dTicksPerMs(TicksPerMs())
    {
    }

    // The header, then with a full check the scan and the sign-in or the
    // reset. Throws the station file's failures; what was found until then
    // stays found.
    void Run(HANDLE hFile, bool bFullCheck);
    // False once any workstation was found to have left uncleanly, or once the file status already
    // required a check.
    bool IsClean() const { return m_bClean; }

private:
    void Scan(DWORD nCount);
    // True when the workstation answered within the time.
    bool Ping(const CString& strAddress, IPAddr address);
    void SignIn(DWORD nCount);
    void ResetAll(DWORD nCount);

    CKemFileIO& m_fileIO;
    const CPracticePlaces& m_places;
    // Set by Run; the other members use it only after that.
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    HANDLE m_hIcmp;
    CString m_strAddress;
    CString m_strTime;
    double m_dTicksPerMs;
    bool m_bClean = true;
    // Index of this workstation's record, or -1 while no record has matched.
    long m_nOwnSlot = -1;
    // Starts at 1 and is raised before each ping, so the first key written is Connected2.
    int m_nPingNumber = 1;
};

void CStationCheck::Run(HANDLE hFile, bool bFullCheck)
{
    m_hFile = hFile;
    // A check-required status ends the check as unclean without a scan. A check-running status
    // only warns and leaves the check clean. In neither case does this workstation sign in.
    switch (ReadStationStatus(m_hFile)) {
    case STATION_STATUS_CHECK_REQUIRED:
        m_bClean = false;
        return;
    case STATION_STATUS_CHECK_RUNNING:
        AfxMessageBox(kCheckRunning, MB_OK | MB_ICONQUESTION);
        return;
    default:
        break;
    }
    // Without a full check the address and time are empty, so only the status is looked at.
    if (!bFullCheck) return;
    DWORD nCount = StationRecordCount(m_hFile);
    Scan(nCount);
    if (m_bClean)
        SignIn(nCount);
    else
        ResetAll(nCount);
}

// Walks the records in order. This workstation's own record still marked connected ends the scan
// as unclean at once. Another workstation's connected record is pinged only while the check is
// still clean, so no pings follow the first silent workstation.
void CStationCheck::Scan(DWORD nCount)
{
    CStationRecordReader records(m_hFile, nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        tagStructStation record;
        records.Read(i, &record);
        CString strRecordAddress = StationText(record.ipAddress);
        if (strRecordAddress == m_strAddress) {
            m_nOwnSlot = static_cast<long>(i);
            // A released own record only supplies the slot that SignIn reuses.
            if (record.connected != 1) continue;
            // This workstation never released its record: it crashed or
            // was switched off.
            m_bClean = false;
            ShowPlainMessage(WithAddress(kOwnStationLeft, strRecordAddress));
            LogStationEvent(m_fileIO, m_places, m_strAddress, m_strTime, STATION_EVENT_OWN);
            return;
        }
        // Records of others that are released, or that are met after the check turned unclean, are
        // skipped without a ping.
        if (record.connected != 1 || !m_bClean) continue;
        IPAddr address = ::inet_addr(strRecordAddress);
        // A record whose text is not an IPv4 address cannot be pinged and is passed over as if it
        // had answered.
        if (address == INADDR_NONE) continue;
        const bool bAnswered = Ping(strRecordAddress, address);
        records.Forget();
        if (bAnswered) continue;
        // Marked as running but silent: it left without releasing.
        m_bClean = false;
        ShowPlainMessage(WithAddress(kOtherStationSilent, strRecordAddress));
        LogStationEvent(m_fileIO, m_places, strRecordAddress, m_strTime, STATION_EVENT_OTHER);
        // Stops early only when the own slot is already known; otherwise the walk goes on and may
        // still meet this workstation's own record.
        if (m_nOwnSlot != -1) return;
    }
}

bool CStationCheck::Ping(const CString& strAddress, IPAddr address)
{
    ++m_nPingNumber;
    LARGE_INTEGER before, after;
    ::QueryPerformanceCounter(&before);
    const bool bAnswered = StationAnswers(m_hIcmp, address);
    ::QueryPerformanceCounter(&after);
    // Wait in milliseconds: for example, 2,000,000 ticks at 10,000 ticks per millisecond is 200
    // ms.
    double dWaitMs = static_cast<double>(after.QuadPart - before.QuadPart) / m_dTicksPerMs;

    char szKey[32], szValue[64];
    std::snprintf(szKey, sizeof szKey, "Connected%d", m_nPingNumber);
    std::snprintf(szValue, sizeof szValue, "%s - %0.2f", strAddress.GetString(), dWaitMs);
    ::WritePrivateProfileStringA(kAdapterNotesSection, szKey, szValue, kAdapterNotesPath);
    return bAnswered;
}

void CStationCheck::SignIn(DWORD nCount)
{
    tagStructStation record;
    // No record matched this address, so a new one is written at index nCount, just past the last
    // existing record.
    if (m_nOwnSlot == -1) {
        record = NewStationRecord(m_strAddress, 1, m_strTime);
        WriteStationRecord(m_hFile, nCount, &record);
    } else {
        DWORD nSlot = static_cast<DWORD>(m_nOwnSlot);
        // Rereads the slot so that fields other than connected and connectTime keep their stored
        // values.
        ReadStationRecord(m_hFile, nSlot, &record);
        record.connected = 1;
        SetStationText(record.connectTime, m_strTime);
        WriteStationRecord(m_hFile, nSlot, &record);
    }
    // Flushed while the station lock taken in CheckStations is still held.
    FlushStationFile(m_hFile);
}

void CStationCheck::ResetAll(DWORD nCount)
{
    // Nobody counts as running until the integrity tool has been through
    // the database; this workstation does not sign in either.
    for (DWORD i = 0; i < nCount; ++i) {
        tagStructStation record;
        ReadStationRecord(m_hFile, i, &record);
        record.connected = 0;
        WriteStationRecord(m_hFile, i, &record);
    }
    // Written after the records so that a later start, seeing this status in Run, treats the check
    // as unclean without scanning.
    WriteStationStatus(m_hFile, STATION_STATUS_CHECK_REQUIRED);
    FlushStationFile(m_hFile);
}

// "<drive>:\mivora\AutochkKem.exe", started in the patient directory.
bool StartIntegrityTool(const CPracticePlaces& places)
{
    CProcessStart start;
    start.strProgram = places.DriveFolder() + "mivora\\AutochkKem.exe";
    start.strCommandLine = start.strProgram;
    // An empty patient directory passes no directory at all.
    start.pszDirectory = places.strPatientDir.IsEmpty() ? nullptr : places.strPatientDir.GetString();
    start.dwCreationFlags = NORMAL_PRIORITY_CLASS;
    // The tool gets no standard handles of ours, so it keeps no pipe of
    // whoever started us open.
    start.dwStartFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    start.wShowWindow = SW_SHOWNORMAL;
    // False when the start fails, which CheckStations then reports in an error box.
    return StartProcess(start);
}

}  // namespace

void CheckStations(CKemFileIO& fileIO, const CPracticePlaces& places, bool bFullCheck)
{
    CString strAddress, strTime;
    if (bFullCheck) {
        strAddress = GetLocalAddress();
        // Without an address this workstation can be neither matched nor signed in, so a full
        // check ends silently.
        if (strAddress.IsEmpty()) return;
        strTime = StationTimeNow();
    }
    CIcmpHandle icmp;
    // Without an ICMP handle the whole check is dropped, including the status reading.
    if (!icmp.IsValid()) return;

    CStationCheck check(fileIO, places, icmp, strAddress, strTime);
    {
        CAutoHandle file;
        try {
            file.Attach(OpenStationFile(fileIO, StationFilePath(places.strUserDir), true));
            CStationLock lock(file);
            check.Run(file, bFullCheck);
        } catch (CFExeption* e) {
            AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
            e->Delete();
        }
    }

    // Short-circuit order: the question is asked only when unclean, the window search happens only
    // after Yes, the start is tried only when no tool window exists, and the error box appears
    // only when that start fails.
    if (!check.IsClean() && AfxMessageBox(kCheckQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES &&
        !::FindWindowA(kIntegrityToolClass, nullptr) && !StartIntegrityTool(places))
        AfxMessageBox(ModuleStartFailureText(kToolName), MB_ICONERROR);
}
