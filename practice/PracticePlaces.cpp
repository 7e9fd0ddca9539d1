/*
 * These helpers build the practice's paths from the directories in CPracticePlaces, which PlacesOf
 * copies from the frame. The install drive is the first character of the user directory, or C when
 * that directory is empty; the drive-based paths are formatted around that letter.
 */
#include "practice/PracticePlaces.h"

const char kWorkstationConfigPath[] = "c:\\kprofile\\kemconfig.ini";
const char kWorkstationUpdatesPath[] = "c:\\kprofile\\initdig.txt";

char DriveLetterOf(const CString& strDirectory)
{
    // "D:\\data" gives 'D', a lower-case "d:\\data" gives 'd', and an empty string gives 'C'.
    return strDirectory.IsEmpty() ? 'C' : strDirectory.GetAt(0);
}

CString CPracticePlaces::DriveRoot() const
{
    CString strRoot;
    strRoot.Format("%c:", InstallDrive());
    return strRoot;
}

CString CPracticePlaces::DriveFolder() const
{
    return DriveRoot() + "\\";
}

CString CPracticePlaces::OnInstallDrive(const char* pszTail) const
{
    // pszTail is appended as given, so it needs a leading backslash: "\\x" on drive D gives
    // "D:\\x".
    return DriveRoot() + pszTail;
}

CString CPracticePlaces::KemConfigPath() const
{
    // With a profile directory of "D:\\prof" the result is "D:\\prof\\kemconfig.ini".
    return strProfileDir + "\\kemconfig.ini";
}

CPracticePlaces PlacesOf(const CKemFrame& frame)
{
    CPracticePlaces places;
    places.strUserDir = frame.GetUserDir();
    places.strPatientDir = frame.GetPatientDir();
    places.strProfileDir = frame.GetProfileDir();
    return places;
}

CString KemDiskPath(char chDrive)
{
    CString path;
    // For 'E' the result is "E:\\kem\\kemdisk.dat".
    path.Format("%c:\\kem\\kemdisk.dat", chDrive);
    return path;
}

CString PracticeParamsPath(char chDrive)
{
    CString path;
    path.Format("%c:\\kem\\user1\\fparams.ini", chDrive);
    return path;
}
