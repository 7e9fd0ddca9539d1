// The event files of unclean exits in a database drive's LogKem folder, read
// back: which workstation, when its departure was found, and by whom.
#pragma once
#include <vector>

#include "framework/AfxString.h"

enum StationEventSeenBy {
    EVENT_SEEN_BY_ITSELF,   // its own record was still connected at its next start
    EVENT_SEEN_BY_ANOTHER,  // another workstation's start found it connected and silent
    EVENT_SEEN_BY_UNKNOWN,  // the file's line is none the shell writes
};

struct StationEventEntry {
    CString address;
    CString time;  // station time text of the start that found it
    StationEventSeenBy seenBy = EVENT_SEEN_BY_UNKNOWN;
    CString fileName;
};

// The address and station time text an event file's name was made of; false
// for a name the shell does not give.
bool ParseStationEventFileName(const CString& strName, CString* pstrAddress, CString* pstrTime);
// Who saw it, from the file's content.
StationEventSeenBy StationEventSeenByOf(const std::string& content);
// Every event file of the folder, the latest first; none when the folder is
// missing. Other files of the folder are not events and are left out.
std::vector<StationEventEntry> ReadStationEvents(const CString& strFolder);
