// The satellite state of the tracker from SGP4/SDP4: what the map, the info strip and the
// rotator read (SatRecord.h's SatState), for a satellite loaded from a two-line set.
#pragma once

#include <cstdint>

#include "model/Observer.h"
#include "model/SatRecord.h"
#include "model/sgp4/Sgp4.h"

// Computes orbitNumber, phase, latitude, longitude and radius of `state` at `t` (s since 1970
// UTC) and, when `observer` is given, azimuth, elevation, range and the Doppler shift from the
// range rate at that moment (kept as the range sample too). Latitude is geodetic and radius
// the distance from the Earth's centre. The orbit number and phase count revolutions from the
// epoch as the tracker's own model does, from `elements`, so that a mode schedule runs alike
// under both models. A time SGP4 cannot propagate to leaves the state without a position,
// as the tracker's own model does for an orbit it cannot place.
void ComputeSgp4State(Sgp4Record* sgp4, const ElementSet* elements, SatState* state, int32_t t,
                      const Station* observer);

// The same for a time with a fraction of a second, `seconds` since 1970 UTC, as pass
// prediction refines its times; a whole time gives the same state. Without `doppler` the
// view has no Doppler shift (doppler 0 and no range sample), which saves looking up the mode
// where only the look angles are wanted.
void ComputeSgp4StateAt(Sgp4Record* sgp4, const ElementSet* elements, SatState* state,
                        double seconds, const Station* observer, bool doppler);

// What a search of the sky needs of a satellite at one moment, as ComputeSgp4StateAt gives it
// (the same to the last bit): the elevation (deg) and range (km) from the station, and with
// `ground` the point beneath (geodetic, deg) and the radius (km) too. Nothing else is worked
// out: no orbit number or phase, no azimuth, no range rate.
struct Sgp4Sight {
    double elevation;
    double range;
    double latitude;  // NaN without `ground`
    double longitude; // likewise
    double radius;    // likewise
};

// Fills `sight` at `seconds` since 1970 UTC from `observer` and returns true; false where
// SGP4 cannot propagate to that time.
bool Sgp4SightAt(Sgp4Record* sgp4, double seconds, const Station* observer, bool ground,
                 Sgp4Sight* sight);

// The range rate from `observer` at `seconds` since 1970 UTC, km/s, positive while the
// satellite comes nearer, from SGP4's velocity at that moment; NaN where it cannot propagate.
double Sgp4RangeRateAt(Sgp4Record* sgp4, double seconds, const Station* observer);
