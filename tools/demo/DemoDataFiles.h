// The practice's record files, written through the data-file library so that
// they have the layout the shell reads back.
#pragma once
#include <string>

#include "DemoPractice.h"

// param, parcpam, identite and lastrec in the user directory. today is
// YYYYMMDD.
// The date nDays before today (after it when negative), both YYYYMMDD.
long DaysBefore(const std::string& strToday, int nDays);

bool WriteDemoDataFiles(const std::string& strUserDir, const DemoPracticeOptions& options, const std::string& strToday,
                        std::string* pError);
