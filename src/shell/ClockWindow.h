// The clock window: a small captioned popup owned by the main window that shows the program
// time in UTC, one line of 24 characters, repainted at every update of the satellites. It
// reopens where it was last moved to, and it is kept on the map when the main window shrinks.
#pragma once

#include <cstdint>

#include "model/TimeBase.h"
#include "win/Types.h"

// Characters of the clock's line, "Wed May 03 12:00:00 1989".
constexpr int kClockTextLength = 24;
// Where the clock window first opens, screen pixels.
constexpr POINT kClockStartPosition = {50, 50};

// The clock window while it exists, else 0.
extern HWND clockWindow;
// Screen position of the top-left corner at which the clock window opens next.
extern POINT clockPosition;

// Writes `time` as "Www Mmm dd hh:mm:ss yyyy" into `buffer` (room for `size` characters, the
// NUL included): English weekday and month names, the weekday that of the date. A time whose
// fields do not fit that text is written as question marks of the same length.
void FormatClockText(const BrokenDownTime& time, char* buffer, int size);

// Moves the clock window, if it is open, the least distance that puts it wholly on the map
// (never over the info strip or outside the main window), or to the map's top left when the
// map is smaller than the clock.
void KeepClockOnTheMap();
