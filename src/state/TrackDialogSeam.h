// The entry to the tracking dialog, which lives with the rotator code.
#pragma once

#include "model/SatCatalogue.h"

// Opens the tracking dialog unless it is open. Returns 1 on success, 0 on failure.
int OpenTrackDialog();

// A satellite is leaving the catalogue: the tracking dialog stops following it.
void ForgetTrackedSat(SatId satellite);
