// The backup reminder: a countdown warning at start while the practice's
// last recorded backup is older than the workstation's threshold.
#pragma once
#include "framework/AfxString.h"
#include "practice/PracticePlaces.h"

// Reads [SAUVEGARDE] of the profile's kemconfig.ini and the backup record it
// names; strToday is "YYYYMMDD".
void CheckBackupReminder(const CPracticePlaces& places, const CString& strToday);
