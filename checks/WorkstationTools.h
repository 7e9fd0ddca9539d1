// The workstation configuration tools of a new installation.
#pragma once

// Starts a program with "<path>" "<argument>" (the path alone, unquoted,
// without an argument) and does not wait for it. False after the message
// "Impossible de démarrer le module - <path>" when it cannot be started,
// a command line longer than the system's 260 characters included.
bool RunTool(const char* pszExecutable, const char* pszArgument = nullptr);
