// What the satellite model keeps between the calls of one computation: the current element
// set, the state being computed and the computing time. Shared by the propagation and the
// observer view; not used outside src/model.
#pragma once

#include <cstdint>

#include "model/SatRecord.h"

struct SatModel {
    const ElementSet* elements; // the current satellite, set by SetCurrentSat
    SatState* state;            // the state of the last ComputeSatPosition
    int32_t time;               // s since 1970 UTC of the last ComputeSatPosition
    double timeValue;           // the same time as a double
};

extern SatModel satModel;
