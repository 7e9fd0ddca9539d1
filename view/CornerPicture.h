// The home view's corner: which picture the day calls for, the edition label
// under the default picture, and the background band restored under it.
#pragma once
#include <windows.h>

// Pictures of the corner.
enum : UINT {
    IDR_PNG_KEY = 130,              // program's own resources: code entry
    IDR_PNG_DEFAULT_CORNER = 1023,  // frame resource module: any other day
};

// Today as month * 100 + day, from the leading digits of the frame's
// kind-1 date text ("1225", "0108", "108"); 0 when there are none.
int ParseMonthDay(const char* pszDateText);

// The date picture for month * 100 + day: one of 4000 to 4006 in the season
// windows, IDR_PNG_DEFAULT_CORNER on any other day.
UINT DateCornerResource(int nMonthDay);

// The corner picture: the key while an access code is typed; otherwise the
// date picture, except that display variants above 8 always show the default.
UINT ChooseCornerResource(int nMonthDay, int nDisplayVariant, bool bCodeEntry);

// The edition label drawn under the default picture.
const char* EditionLabel(int nEdition);

// Where the back buffer is copied back under the corner before drawing it:
// the band lands at rcDest and is read from ptSource of the back buffer.
// R is the right edge of the frame's lower band, B the view's bottom, h the
// picture's height. False when nothing is restored.
bool CornerRestoreBand(int R, int B, int h, bool bCodeEntry, bool bRedraw, bool bHomeMenu, RECT* prcDest,
                       POINT* pptSource);

// The edition label's rectangle for a picture drawn at (x, y), w x h.
RECT EditionLabelRect(int x, int y, int w, int h);
