// Where a satellite is: the one seam between the propagators and everything that shows or
// follows a satellite (map, info strip, orbit track, range circle, rotator, passes).
//
// A record says which model places it (SatRecord::model): the tracker's own Kepler orbit on
// its element set, or SGP4/SDP4 on the constants initialised when its two-line set was
// loaded. Both fill the same SatState, in the same units.
#pragma once

#include <cstdint>

#include "model/SatRecord.h"

// Computes orbitNumber, phase, latitude, longitude and radius of sat->state at `t` (s since
// 1970 UTC).
void ComputeRecordPosition(SatRecord* sat, int32_t t);

// The same, then azimuth, elevation, range and the Doppler shift from the current station.
void ComputeRecordView(SatRecord* sat, int32_t t);

// ComputeRecordView for a time with a fraction of a second, `t` s since 1970 UTC (a whole t
// gives the same state), as pass prediction samples the sky. Without `doppler` the state gets
// no Doppler shift (doppler 0 and no range sample): a sample on its own has none, and the
// mode that gives its frequency is not looked up.
void ComputeRecordViewAt(SatRecord* sat, double t, bool doppler);

// The range rate from the current station at `t` (s since 1970 UTC, with its fraction), km/s,
// positive while the satellite comes nearer: the rate at that moment, not a mean over a step.
// SGP4 gives it from its velocity; for the tracker's own model it is the range's derivative,
// a central difference over kRangeRateSpan. NaN where there is no position.
double RangeRateAt(const SatRecord* sat, double t);
constexpr double kRangeRateSpan = 0.5; // s: short enough that the range's curve does not show

// Makes `sat` a satellite of SGP4/SDP4 on `elements` (its ElementSet stays as it is, for its
// name, phase count and modes). Returns the initialisation's result; a set that SGP4 cannot
// propagate still becomes such a satellite, one without a position.
Sgp4Result UseSgp4(SatRecord* sat, const Sgp4Elements* elements);

// The height the info strip shows, km: above the sphere of the tracker's own model, or above
// the WGS-84 ellipsoid for SGP4.
double SatHeight(const SatRecord* sat);

// The model's name for the user: "kepler" or "sgp4".
const char* SatModelName(const SatRecord* sat);
