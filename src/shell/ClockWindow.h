// The clock window: a small captioned popup owned by the main window that shows the program
// time in UTC, one line of 24 characters, repainted at every update of the satellites. It
// reopens where it was last moved to, and it is kept on the map when the main window shrinks.
#pragma once

#include <cstdint>

#include "model/TimeBase.h"
#include "win/Types.h"

// The clock window's procedure; ShowClock opens (1) or closes (0) the window, after which
// clockShown equals `on`; RefreshClock repaints it if it is open.
LRESULT CLOCKWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowClock(int on);
void RefreshClock();

// Characters of the clock's line, "Wed May 03 12:00:00 1989".
constexpr int kClockTextLength = 24;

// Writes `time` as "Www Mmm dd hh:mm:ss yyyy" into `buffer` (room for `size` characters, the
// NUL included): English weekday and month names, the weekday that of the date. A time whose
// fields do not fit that text is written as question marks of the same length.
void FormatClockText(const BrokenDownTime& time, char* buffer, int size);

// Moves the clock window, if it is open, the least distance that puts it wholly on the map
// (never over the info strip or outside the main window), or to the map's top left when the
// map is smaller than the clock.
void KeepClockOnTheMap();
