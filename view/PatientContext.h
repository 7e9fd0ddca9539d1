// The patient-context file Kemiphone.ini that the batch tools read.
#pragma once

// Writes numpat and numfact at "0" and the two directories into
// [PATIENTDATA] of <profile directory>\Kemiphone.ini; every other key and
// section of the file is kept. Results are not looked at: the tool is started
// or reached in any case.
void WritePatientContextFile(const char* pszProfileDir, const char* pszUserDir, const char* pszPatientDir);
