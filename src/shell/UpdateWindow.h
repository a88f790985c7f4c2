// File, "Update elements": pelik-update's run (update/UpdateRun.h) on a thread of its own, so
// that the map goes on moving while the sources are fetched, in a small window that says which
// source is being fetched and, when the run is over, what each gave; Cancel gives the fetch up.
// When new elements were written they are loaded as File, "Load satellites ..." loads a file:
// the shown and the selected satellites stay shown and selected.
#pragma once

#include "win/Types.h"

// The window's procedure (class appName + "Update").
LRESULT UPDATEWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the window and starts the run, or brings the open window forward.
void UpdateElementsCommand(HWND owner);

// Whether a run is under way, and the window, 0 when it is closed.
bool UpdateUnderWay();
HWND UpdateElementsWindow();
