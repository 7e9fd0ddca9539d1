// The suite's module windows: a start of the shell gives way to an open one.
#pragma once
#include <windows.h>

const int kModuleCaptionCount = 42;
// Probed in this order. The first four (the electronic claim module and
// three of its batch tools run in the background) count only when visible.
extern const char* const g_moduleCaptions[kModuleCaptionCount];
const int kFirstModuleCountingHidden = 4;

// The first module window that blocks a new start, or null.
HWND FindBlockingModuleWindow();
// Brings an open module window forward instead of starting again.
void BringModuleWindowForward(HWND hwnd);
