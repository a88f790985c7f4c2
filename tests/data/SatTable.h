// A table of satellite records in movable blocks, standing in for the satellite windows: slot
// i of app.satWindows holds the made-up window i + 1, whose record is block records[i].
#pragma once

#include "model/SatRecord.h"

// Adds a satellite with the element reader's defaults and returns its window.
HWND AddTestSatellite(const char* name);

// Adds a window without a record, as when the record could not be allocated.
HWND AddTestSatelliteWithoutRecord();

// A copy of the record of `window`, for checking.
SatRecord TestRecord(HWND window);

// The mode entries of `window`, copied out of its table.
ModeEntry TestMode(HWND window, int index);

// Frees every record with its mode table and empties app.satWindows.
void ClearTestSatellites();
