// The entry to the tracking dialog, which lives with the rotator code.
#pragma once

// Opens the tracking dialog unless it is open. Returns 1 on success, 0 on failure.
int OpenTrackDialog();
