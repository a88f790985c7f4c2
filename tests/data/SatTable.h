// Satellites added straight to the model's catalogue, for the tests of the readers.
#pragma once

#include "model/SatCatalogue.h"
#include "model/SatRecord.h"

// Adds a satellite with the element reader's defaults and returns its id.
SatId AddTestSatellite(const char* name);

// A copy of the record of `sat`, for checking.
SatRecord TestRecord(SatId sat);

// The mode entries of `sat`, copied out of its table.
ModeEntry TestMode(SatId sat, int index);

// Empties the catalogue, mode tables and all.
void ClearTestSatellites();
