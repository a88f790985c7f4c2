// Whether a satellite is in sunlight: its place from the state the map shows (latitude,
// longitude, radius) against the Sun over its sub-solar point, both in the Earth's own frame,
// through the shadow cone of SunlitFraction.
#pragma once

#include "model/SatRecord.h"
#include "model/SunMoon.h"

// The Sun at `t` (s since 1970 UTC) as the map and the icons use it: its sub-solar point and
// its distance.
struct SunOverEarth {
    SubPoint point;  // deg
    double distance; // km from the Earth's centre
};
SunOverEarth SunOverEarthAt(double t);

// The share of the Sun's disc the satellite of `state` sees (1 sunlit, 0 in the umbra), or a
// number below 0 when the state has no position.
double StateSunlitFraction(const SatState& state, const SunOverEarth& sun);
