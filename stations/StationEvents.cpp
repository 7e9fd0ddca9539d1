/*
 * Records that a workstation left uncleanly as a one-line text file in a LogKem folder on the
 * install drive, named from the address and the time. Failures to create or write the file are
 * shown in a box rather than passed to the caller.
 */
#include "stations/StationEvents.h"

#include <cstring>

#include "contracts/KemExeption.h"
#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"

namespace {

// Copies the text through std::string and swaps every chFrom for chTo.
CString Replaced(CString strText, char chFrom, char chTo)
{
    std::string text = strText.Str();
    for (char& ch : text) {
        if (ch == chFrom) ch = chTo;
    }
    return CString(text);
}

// A file the library could not create is reported as the write that then
// has no handle to go to, with the event's path.
HANDLE CreateEventFile(CKemFileIO& fileIO, const CString& strPath)
{
    try {
        return fileIO.CreateAnyFile(strPath, true);
    } catch (CFExeption* e) {
        e->Delete();
        // The invalid handle makes the WriteFile below fail, which then reports the event's path.
        return INVALID_HANDLE_VALUE;
    }
}

}  // namespace

CString StationEventFolder(const CString& strUserDir)
{
    CPracticePlaces places;
    places.strUserDir = strUserDir;
    // Builds a temporary places object only so that OnInstallDrive resolves the drive of
    // strUserDir.
    return places.OnInstallDrive("\\LogKem");
}

CString StationEventFileName(const CString& strAddress, const CString& strTime)
{
    return Replaced(Replaced(strAddress, '.', ' ') + " " + strTime, ':', ' ') + ".txt";
}

const char* StationEventLine(StationEventKind kind)
{
    return kind == STATION_EVENT_OWN ? "Kem disconnected !\r\n" : "WorkStation disconnected !\r\n";
}

void LogStationEvent(CKemFileIO& fileIO, const CPracticePlaces& places, const CString& strAddress,
                     const CString& strTime, StationEventKind kind)
{
    const CString strFolder = StationEventFolder(places.strUserDir);
    // The folder is created only when missing; a failed create shows up later as the file error.
    if (::GetFileAttributesA(strFolder) == INVALID_FILE_ATTRIBUTES) ::CreateDirectoryA(strFolder, nullptr);
    CString strPath = strFolder + "\\" + StationEventFileName(strAddress, strTime);

    CAutoHandle file;
    try {
        file.Attach(CreateEventFile(fileIO, strPath));
        const char* pszLine = StationEventLine(kind);
        DWORD nLength = static_cast<DWORD>(std::strlen(pszLine));
        DWORD nDone = 0;
        // A short write counts as a failure too, with the same message.
        if (!::WriteFile(file, pszLine, nLength, &nDone, nullptr) || nDone < nLength)
            throw new CFExeption("Erreur d'écriture des données - " + strPath);
    } catch (CFExeption* e) {
        AfxMessageBox(e->GetErrorText(), MB_ICONINFORMATION);
        e->Delete();
    }
}
