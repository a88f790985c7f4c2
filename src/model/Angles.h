// Reducing an angle by whole turns, for the propagation. Not used outside src/model.
#pragma once

#include <cmath>

#include "model/Propagation.h"

// Beyond this magnitude the quotient by a turn may lose its whole part in rounding.
constexpr double kExactTurnsLimit = 1099511627776.0; // 2^40 rad

// The remainder of angle / kTwoPi with the sign of the angle: exactly what fmod gives, without
// its bit-by-bit division. The whole turns n are found in floating point and angle - n turns
// computed by one fused multiply-add; that difference is representable (it is fmod's exact
// result, or one turn beyond it where rounding carried the quotient up to the next whole
// number), so the fma does not round and the correction by a turn is exact as well.
inline double TurnRemainder(double angle) {
    if (!(std::fabs(angle) < kExactTurnsLimit)) return std::fmod(angle, kTwoPi);
    double turns = std::trunc(angle / kTwoPi);
    double remainder = std::fma(-turns, kTwoPi, angle);
    if (remainder == 0) return std::copysign(0.0, angle);
    if (angle >= 0 ? remainder < 0 : remainder > 0) remainder += angle >= 0 ? kTwoPi : -kTwoPi;
    return remainder;
}
