// Placement of the home view's pictures.
#pragma once
#include <windows.h>

// Where the actions picture (w x h) goes: centred under the menu picture,
// 5 pixels below it, moved up to end on the view's bottom edge when it would
// pass it. The overflow test compares unsigned, as the drawing always has.
RECT PlaceActionsPicture(const RECT& rcMenuBmp, const RECT& rcClient, int w, int h);
