// The view from the ground station: azimuth, elevation, range and the Doppler shift, and the
// transponder mode active at an orbit phase.
#pragma once

#include <cstdint>

#include "model/Propagation.h"
#include "model/SatRecord.h"
#include "model/sgp4/EarthFixed.h"

// What the views derive from the station's place alone, for the latitude, longitude and
// height whose bits it holds: every update of every satellite needs it and the station seldom
// changes. Terms for the station's present values are exactly what working them out afresh
// gives.
struct StationTerms {
    uint64_t latitudeBits = 0;
    uint64_t longitudeBits = 0;
    uint64_t heightBits = 0;
    bool filled = false;
    double sinLatitude = 0; // of the geodetic latitude
    double cosLatitude = 0;
    double radius = 0;    // km from the Earth's centre on the flattened Earth, height included
    GroundSite site = {}; // the site the SGP4 views are seen from
};

// Room for the station's name, the NUL included: at most 19 characters.
constexpr int kStationNameSize = 20;

// The ground station.
struct Station {
    char name[kStationNameSize]; // at most 19 characters
    double latitude;             // deg, north positive
    double longitude;            // deg, east positive
    double height;               // m above sea level
    // Derived from the three above by StationTermsOf, which works them out again whenever
    // they differ from the values they were worked out for; a copy of the station carries
    // them along.
    mutable StationTerms terms = {};
};

// The terms of `here` for its present latitude, longitude and height.
const StationTerms& StationTermsOf(const Station& here);

// The program's one station, all zero until a station is read, and the observer from the
// start.
extern Station station;

// The receive frequency, MHz: the Doppler reference when no transponder mode is active.
constexpr double kDefaultReceiveFrequency = 145.9;
extern double receiveFrequency;

// Makes `observer` the station for all later computations.
void SetStation(const Station* observer);

// The station of the computations: the last SetStation's, or `station`.
const Station* CurrentStation();

// For the position in `state` that ComputeSatPosition gave for `elements` at `t` (s since 1970
// UTC), seen from the current station, writes azimuth, elevation, range, doppler,
// lastSampleTime and lastSampleRange. `latitude`, where given, holds the terms that computation
// gave with the position. A state without a position gets NaN azimuth, elevation and range,
// Doppler 0 and no range sample.
void ComputeObserverView(const ElementSet& elements, double t, SatState* state,
                         const LatitudeTerms* latitude = nullptr);

// The frequency the Doppler shift of `state` is computed for, MHz: that of the mode of the
// table of `elements` active at the state's phase (an "R" mode's downlink less its uplink,
// signed, any other mode's sum of the two), else the receive frequency.
double DopplerReferenceFrequency(const ElementSet* elements, const SatState* state);

// What a state without a position is seen as: NaN azimuth, elevation and range, Doppler 0 and
// no range sample, so that the next position starts the Doppler sampling afresh.
void SetNoView(SatState* state);

// Copies into `entry` the first mode of the table of `elements` whose phase range holds
// `phase` and returns 1, or returns 0 when none does (or the table cannot be locked).
int FindModeForPhase(ModeEntry* entry, const ElementSet* elements, uint16_t phase);
