// The satellite selection dialog (SELSATDLG, dialog 7): a sorted list of the loaded
// satellites in which the shown ones are selected. OK shows the chosen satellites and hides
// the others.
#pragma once

#include "win/Types.h"

BOOL SELSATDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
