// What the satellite model keeps between the calls of one computation: the current element
// set, the state being computed and the computing time. Shared by the propagation and the
// observer view; not used outside src/model.
#pragma once

#include <cstdint>
#include <limits>

#include "model/SatRecord.h"

struct SatModel {
    const ElementSet* elements = nullptr; // the current satellite, set by SetCurrentSat
    SatState* state = nullptr;            // the state of the last ComputeSatPosition
    int32_t time = 0;                     // s since 1970 UTC of the last ComputeSatPosition
    double timeValue = 0;                 // the same time as a double
    // The latitude of the last position in radians with its sine and cosine, which the
    // propagation computes anyway. The observer view uses them when its own latitude in
    // radians has the same bits, and computes them afresh otherwise.
    double latitudeAngle = std::numeric_limits<double>::quiet_NaN(); // rad; NaN before the
                                                                     // first position
    double sinLatitude = 0;                                          // sin(latitudeAngle)
    double cosLatitude = 1;                                          // cos(latitudeAngle)
};

extern SatModel satModel;
