// The practice's record files, written through the data-file library so that
// they have the layout the shell reads back.
#pragma once
#include <string>

#include "DemoPractice.h"

// param, parcpam, identite and lastrec in the user directory. today is
// YYYYMMDD.
bool WriteDemoDataFiles(const std::string& strUserDir, const DemoPracticeOptions& options, const std::string& strToday,
                        std::string* pError);
