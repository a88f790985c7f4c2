/*
 * Turns azimuths by remainder and by half turns, lifting a negative remainder one full turn: -90
 * gives 270.
 */
#include "tracking/Azimuth.h"

#include <cmath>

double WrapAzimuth(double degrees) {
    const double turned = std::fmod(degrees, kFullTurn);
    return turned < 0 ? turned + kFullTurn : turned;
}

int32_t WrapWholeAzimuth(int32_t degrees) {
    const int32_t turned = degrees % kFullTurn;
    return turned < 0 ? turned + kFullTurn : turned;
}

double OppositeAzimuth(double degrees) {
    return degrees < kHalfTurn ? degrees + kHalfTurn : degrees - kHalfTurn;
}

// Expects an azimuth already wrapped: -200 would give -20.
int32_t OppositeWholeAzimuth(int32_t degrees) {
    return degrees < kHalfTurn ? degrees + kHalfTurn : degrees - kHalfTurn;
}
