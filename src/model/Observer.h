// The view from the ground station: azimuth, elevation, range and the Doppler shift, and the
// transponder mode active at an orbit phase.
#pragma once

#include <cstdint>

#include "model/Propagation.h"
#include "model/SatRecord.h"

// The ground station.
struct Station {
    char name[kSatNameSize]; // at most 19 characters
    double latitude;         // deg, north positive
    double longitude;        // deg, east positive
    double height;           // m above sea level
};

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
