// The path the sky view draws for the selected satellite: its current pass, or its next one,
// from AOS to LOS, found once with the pass finder and kept until that pass ends, the
// selection changes or the clock is set back before the time it was found for.
#pragma once

#include <cstdint>

#include "model/Passes.h"
#include "model/SatCatalogue.h"

constexpr int kSkyPathPoints = 96;
// How far ahead the next pass is looked for, s: two days finds one for every satellite that
// ever rises over the station, and a search finding none is not repeated before it runs out.
constexpr double kSkyPathSearch = 2 * 86400.0;

struct SkyPath {
    SatId sat = kNoSat;           // whose path it is
    const void* record = nullptr; // the record it was found from, to notice a reloaded set
    double from = 0;              // s since 1970 UTC, the time the search began at
    double until = 0;             // s since 1970 UTC, when to search again: LOS, or the search end
    bool found = false;           // whether a pass is held
    Pass pass = {};
    double azimuth[kSkyPathPoints] = {};   // deg, AOS to LOS
    double elevation[kSkyPathPoints] = {}; // deg
    int count = 0;
};

// Brings `path` up to the satellite `sat` at program time `now` (s since 1970 UTC): searches
// again only when it is another satellite, its pass has ended or `now` lies before the time
// of its search. Returns whether it searched.
bool UpdateSkyPath(SkyPath* path, SatId sat, double now);
