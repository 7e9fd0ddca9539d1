// Everything the view of the workstations shows of one database drive, and
// its texts: the window's, the clipboard's and the CSV of support scripts.
#pragma once
#include <vector>

#include "StationEventList.h"
#include "StationPing.h"
#include "StationSnapshot.h"

struct StationReport {
    StationSnapshot snapshot;
    std::vector<PingAnswer> pings;  // one per row of the snapshot
    std::vector<StationEventEntry> events;
};

// "X:" from "X:", "x:\" or "X"; empty for anything else.
CString DatabaseDriveOf(const CString& strArgument);
// The database drive of this workstation's settings, as the shell finds it.
CString WorkstationDatabaseDrive();

// Reads the station file (under the station lock), then pings its addresses
// and reads the event files.
StationReport ReadStationReport(const CString& strDrive);

// The texts of the window.
CString FileStateText(const StationSnapshot& snapshot);  // "vérification de la base en attente", ...
CString FileStateLine(const StationSnapshot& snapshot);  // "Fichier des stations <path> : <state>."
CString ProblemsText(const StationSnapshot& snapshot);   // one line each, CRLF between
CString EventsTitle(const StationReport& report);        // "Départs incorrects (LogKem) : 2"
const char* ConnectedText(bool bConnected);              // "connecté" / "libéré"
const char* PingText(PingAnswer answer);                 // "oui" / "non" / ""
const char* SeenByText(StationEventSeenBy seenBy);       // "elle-même" / "une autre station" / "inconnu"

// The columns of the two lists, and one row of each as their texts.
std::vector<CString> StationColumns();
std::vector<CString> StationCells(const StationReport& report, size_t nRow);
std::vector<CString> EventColumns();
std::vector<CString> EventCells(const StationEventEntry& entry);

// The window as text, for the clipboard: the state line, the problems, then
// each list with its column titles, cells separated by tabs, CRLF lines.
CString ReportText(const StationReport& report);
// The CSV form (see StationViewMain.cpp for its columns).
CString ReportCsv(const StationReport& report);
