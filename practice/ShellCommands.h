// The shell's command numbers: its accelerators, the frame library's
// command buttons, its own internal commands and the commands it sends to
// the suite's companion programs.
#pragma once
#include <windows.h>

enum : UINT {
    ID_CMD_ESCAPE = 1004,
    ID_CMD_F1 = 1071,
    ID_CMD_F3 = 1073,
    ID_CMD_F5 = 1075,
    ID_CMD_F6 = 1076,
    ID_CMD_F8 = 1078,
    ID_CMD_F11 = 1081,
    ID_CMD_F12 = 1082,
    ID_CMD_MAIN_MENU = 1300,
    ID_CMD_REDRAW_CORNER = 3000,
    ID_CMD_MENU_SWITCH = 5010,
    ID_CMD_TOOL_EXIT = 8001,
    ID_CMD_FRAME_SHOWN = 8029,
    ID_CMD_TOOL_WAKE = 8039,
    ID_CMD_GLOBAL_MEMO = 32880,
};

// The memo tool's exit message.
const UINT WM_MEMO_EXIT = WM_USER + 5;
