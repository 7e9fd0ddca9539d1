// The accounting closure reminder: a warning at start while the last
// closure is overdue by the practice's rhythm.
#pragma once
#include "contracts/KemFile.h"
#include "framework/AfxString.h"
#include "practice/PracticePlaces.h"

// Reads [CLOSE_COMPTA] NBJOURS of the user's fparams.ini and the last
// closure date in lastrec; strToday is "YYYYMMDD".
void CheckAccountingClosure(CKemFileIO& fileIO, const CPracticePlaces& places, const CString& strToday);
