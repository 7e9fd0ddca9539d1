// What the builder replaces, and whether it may: everything it would delete
// or overwrite must be its own.
#pragma once
#include <string>

#include "DemoPractice.h"

// The practice's folders on its drive, replaced whole.
const char* const kPracticeFolders[] = { "kem", "mivora", "Agenda", "LogKem" };
// The workstation settings the builder writes in C:\kprofile; the suite's
// other programs keep theirs there too, which it leaves alone.
const char* const kWorkstationSettings[] = { "KemFrame.ini", "kemconfig.ini", "initdig.txt" };
// The workstation's temporary folders, emptied.
const char kTempFolder[] = "C:\\tmp";
const char kReportsFolder[] = "C:\\reports";

// DemoOutcome::Built when nothing but the builder's own practice and profile
// stand in the way of a practice on the drive ("K:"); otherwise the refusal,
// with its French reason in *pError (when given). Reads only.
DemoOutcome CheckOnlyDemoInTheWay(const std::string& strDrive, std::string* pError);
