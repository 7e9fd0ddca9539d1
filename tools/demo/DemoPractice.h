// A complete practice on one drive, for the demo and the end-to-end tests:
// the database folder with its data files and settings, the program folder
// with Mivora, its resource module and a stand-in under the name of every
// program the practice may start, and the workstation profile on C:.
#pragma once
#include <string>

struct DemoPracticeOptions {
    std::string drive = "C:";  // the practice's drive
    // Folder of Mivora.exe, KemFrameRes.dll, standin.exe and pictures\.
    std::string binDir;
    std::string versionText = "KEM V15.00";  // bytes 4 to 13 of the super-administrator record
    std::string startCode, accountsCode, statsCode;  // parameter records 22, 23, 24
    std::string psNumber = "123456789";  // practitioner number; empty: none recorded (9 blanks)
    bool withMemo = false;  // writes memo.rtf in the user directory
    // The banner picture on the home screen ([SESSION] Banner). While it
    // shows, the letters key of the documents menu does nothing.
    bool withBanner = true;
    // The practice's "today", YYYYMMDD, for the dates it records; empty: the
    // local date.
    std::string today;
    // The workstation's identity on the station file ([STATION] Address of
    // kemconfig.ini); empty: none, the adapters decide.
    std::string stationAddress;
};

// Removes any earlier practice from the drive, then builds a new one. False
// with a French reason in *pError (when given) on the first failure.
bool BuildDemoPractice(const DemoPracticeOptions& options, std::string* pError);
