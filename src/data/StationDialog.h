// The station dialog (SETQTH): the station's name and coordinates by hand, or its longitude and
// latitude from a Maidenhead locator, and, when asked, kept in the station file for the next
// start.
#pragma once

#include "win/Types.h"

// The dialog procedure of the station dialog (dialog 3).
BOOL SETQTH(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The next opening of the dialog starts with "Keep for the next start" checked.
void CheckKeepAtNextOpening();
