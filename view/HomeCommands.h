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

// A command text that starts an executable (".EXE", case kept).
bool IsExecutableCommand(const char* pszCommandText);
// Executables after whose start the view keeps handling commands.
bool IsLaunchExempt(const char* pszCommandText);
// Whether starting this command text through the frame library locks the
// view's command handling: an executable, except a few that do not take over.
bool IsLaunchLocking(const char* pszCommandText);

// The access code that command nId asks for before its menu opens:
// 2 (accounts) or 3 (statistics), 0 when the command goes on as usual.
int ProtectedCodeKind(UINT nId, const char* pszMenuValue, const char* pszAccountsCode, const char* pszStatsCode);
