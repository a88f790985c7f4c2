// The loaded satellites: one record each (elements, SGP4 state, modes, the last computed view),
// owned here and named by an id.
//
// An id is given once in a run of the program and never again, so a view that holds the id of a satellite
// since removed finds no record instead of another satellite's. Records keep the order in which
// they were added, which is the order of the file they came from; a record stays at its
// address until it is removed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/SatRecord.h"

// A loaded satellite's identity; kNoSat names none.
using SatId = uint32_t;
constexpr SatId kNoSat = 0;

// Adds a copy of `record` and returns its new id, or kNoSat when the ids of the run are spent.
// The catalogue owns the record's mode table from here on.
SatId AddSatellite(const SatRecord& record);

// Removes the satellite `id` and frees its mode table; an id that names none changes nothing.
void RemoveSatellite(SatId id);

// Removes every satellite, as a new set is loaded and as the program starts. The ids given so
// far stay spent: one that a window or dialog still holds names nothing from here on.
void ClearCatalogue();

// The record of `id`, or null when the id names no loaded satellite.
SatRecord* SatRecordOf(SatId id);

// The first loaded satellite named `name` exactly, or kNoSat.
SatId FindSat(const char* name);

// The first loaded satellite whose name starts with the first `length` characters of
// `prefix`, or kNoSat.
SatId FindSatStartingWith(const char* prefix, size_t length);

// The loaded satellites' count, and the id of the one at `index` in their order (0 to the
// count - 1; kNoSat outside).
int SatCount();
SatId SatAt(int index);
// The record of the satellite at `index`, as SatRecordOf(SatAt(index)) without the search;
// null outside.
SatRecord* SatRecordAt(int index);
