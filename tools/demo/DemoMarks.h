// The marks the builder leaves on what it makes, so that it can tell its own
// practice and workstation profile from a real practice's.
#pragma once
#include <string>

// <drive>\kem\CabinetDemo.txt; <drive>\kem must exist.
bool WritePracticeMark(const std::string& strDrive, std::string* pError);
bool HasPracticeMark(const std::string& strDrive);
// C:\kprofile\CabinetDemo.txt, naming the practice's drive; C:\kprofile must
// exist.
bool WriteWorkstationMark(const std::string& strDrive, std::string* pError);
// True when the workstation profile was written for the practice on this
// drive.
bool HasWorkstationMark(const std::string& strDrive);
