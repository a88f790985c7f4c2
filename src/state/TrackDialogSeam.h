// The entry to the tracking dialog, which lives with the rotator code.
#pragma once

// Opens the tracking dialog unless it is open. Returns 1 on success, 0 on failure.
int OpenTrackDialog();

// A satellite window is being destroyed: the tracking dialog stops following it, so that a
// window made later with the same handle never turns the antenna.
void ForgetTrackedSat(HWND satellite);
