// The system date guard: a date that jumped forward since the last use is
// questioned before it becomes the date of last use.
#pragma once
#include "contracts/KemFile.h"
#include "framework/AfxString.h"
#include "practice/PracticePlaces.h"

// Compares today ("YYYYMMDD") with record 30 of the patient directory's
// lastrec and records it, after a question when it jumped a month or more.
void CheckSystemDate(CKemFileIO& fileIO, const CPracticePlaces& places, const CString& strToday);
