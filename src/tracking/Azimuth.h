// Directions of azimuth: one turn, wrapping into it, and the opposite direction. Every place
// of the tracking folder that turns an azimuth does it with these.
#pragma once

#include <cstdint>

constexpr int32_t kFullTurn = 360; // degrees
constexpr int32_t kHalfTurn = 180; // degrees

// The same direction within one turn: 0 up to 360 (359 in whole degrees).
double WrapAzimuth(double degrees);
int32_t WrapWholeAzimuth(int32_t degrees);

// The opposite direction: below half a turn plus half a turn, else minus half a turn, so that
// 0 to 360 stays within 0 to 360 without wrapping.
double OppositeAzimuth(double degrees);
int32_t OppositeWholeAzimuth(int32_t degrees);
