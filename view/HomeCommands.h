// Decisions of the home view's module commands.
#pragma once
#include <windows.h>

// A batch tool that the view starts itself, or wakes when its window is open.
struct CBatchTool {
    const char* pszSearch;   // found anywhere in the command text (case kept)
    const char* pszCaption;  // exact caption of its window
    const char* pszModule;   // file started through the frame library
};

// The first batch tool whose name occurs in the command text, or null.
const CBatchTool* FindBatchTool(const char* pszCommandText);

// Whether carrying out this command text through the frame library locks
// the view's command handling: an executable (".EXE", case kept), except a
// few that leave the shell in charge (exactly "APPTREMIND.EXE" or
// "CORRESPONDENTS.EXE", or any text with "RUN_ONLY").
bool IsLaunchLocking(const char* pszCommandText);

// The access code that command nId asks for before its menu opens:
// 2 (accounts) or 3 (statistics), 0 when the command goes on as usual.
int ProtectedCodeKind(UINT nId, const char* pszMenuValue, const char* pszAccountsCode, const char* pszStatsCode);
