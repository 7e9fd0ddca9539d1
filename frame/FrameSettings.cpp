/*
 * Builds the fixed paths of the start-up settings files: two from the install drive letter and one
 * under the profile directory.
 */
#include "frame/FrameSettings.h"

CString KemDiskPath(char chDrive)
{
    CString path;
    path.Format("%c:\\kem\\kemdisk.dat", chDrive);
    return path;
}

CString PracticeParamsPath(char chDrive)
{
    CString path;
    path.Format("%c:\\kem\\user1\\fparams.ini", chDrive);
    return path;
}

CString KemConfigPath(const CString& strProfileDir)
{
    return strProfileDir + "\\kemconfig.ini";
}
