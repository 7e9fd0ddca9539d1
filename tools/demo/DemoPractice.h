// A complete practice on one drive, for the demo and the end-to-end tests:
// the database folder with its data files and settings, the program folder
// with Mivora, its resource module and a stand-in under the name of every
// program the practice may start, and the workstation profile on C:.
//
// The builder replaces only what it made itself. It marks the practice
// (<drive>\kem\CabinetDemo.txt) and the workstation profile
// (C:\kprofile\CabinetDemo.txt, naming the practice's drive), and refuses,
// touching nothing, a drive that holds a practice or part of one without its
// mark, workstation settings it did not write for this drive, and, on a
// workstation without its mark, anything in C:\tmp or C:\reports. On a
// workstation with its mark those two folders are the demo's own and are
// emptied.
#pragma once
#include <string>

struct DemoPracticeOptions {
    std::string drive;  // the practice's drive ("K:", "k" or "K:\\"); required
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

enum class DemoOutcome {
    Built,
    Failed,                 // bad options, or a write that failed part way
    // Refusals, with nothing touched:
    ForeignPractice,        // the drive holds a practice, or part of one, without the mark
    ForeignSettings,        // workstation settings not written by the builder for this drive
    ForeignTemporaryFiles,  // C:\tmp or C:\reports hold files of an unmarked workstation
};

// Replaces an earlier demo practice on the drive (and its workstation
// profile), or builds the first one. Anything else gives a French reason in
// *pError (when given).
DemoOutcome BuildDemoPractice(const DemoPracticeOptions& options, std::string* pError);
