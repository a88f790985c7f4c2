// What the parts of the SGP4/SDP4 propagator share: the WGS-72 derived constants and the
// deep-space steps. Not used outside src/model/sgp4.
#pragma once

#include <cmath>

#include "model/sgp4/Sgp4.h"

constexpr double kSgp4Pi = 3.14159265358979323846;
constexpr double kSgp4TwoPi = 2.0 * kSgp4Pi;
constexpr double kSgp4DegToRad = kSgp4Pi / 180.0;
constexpr double kSgp4TwoThirds = 2.0 / 3.0;
constexpr double kSgp4J3OverJ2 = kSgp4J3 / kSgp4J2;
// Orbits of this period or longer take the deep-space terms.
constexpr double kDeepSpacePeriod = 225.0; // min

// fmod(angle, kSgp4TwoPi) without fmod's division bit by bit: the whole turns are taken off
// by one fused multiply-add, which is exact because fmod's result is representable; where the
// quotient rounded up to the next whole number the remainder lies one turn off, and putting the
// turn back is exact as well.
inline double Sgp4WrapAngle(double angle) {
    if (!(std::fabs(angle) < 1.0e12)) return std::fmod(angle, kSgp4TwoPi);
    double whole = std::trunc(angle / kSgp4TwoPi);
    double rest = std::fma(-whole, kSgp4TwoPi, angle);
    bool overshot = angle >= 0 ? rest < 0 : rest > 0;
    if (overshot) rest += angle >= 0 ? kSgp4TwoPi : -kSgp4TwoPi;
    return rest == 0 ? std::copysign(0.0, angle) : rest;
}

// sqrt(mu) in earth radii^1.5 per minute: 60 / sqrt(radius^3 / mu).
inline double Sgp4Ke() {
    static const double ke =
        60.0 / std::sqrt(kSgp4EarthRadius * kSgp4EarthRadius * kSgp4EarthRadius / kSgp4Mu);
    return ke;
}

// What the initialisation has worked out that the deep-space initialisation needs as well.
struct Sgp4InitTerms {
    double cosio, sinio, eccsq;
    double xpidot; // rad/min, argpdot + nodedot
};

// The deep-space constants of `record`, its near-Earth ones filled.
void DeepSpaceInit(Sgp4Record* record, const Sgp4InitTerms* terms);

// The mean elements at `t` minutes by the Moon's and Sun's secular terms and the resonance.
// `nm` is the mean motion on entry and with the resonance on return.
void DeepSpaceSecular(Sgp4Record* record, double t, double* em, double* argpm, double* inclm,
                      double* mm, double* nodem, double* nm);

// The Moon's and Sun's periodic terms added to the elements at `t` minutes.
void DeepSpacePeriodic(const Sgp4Record* record, double t, double* ep, double* inclp, double* nodep,
                       double* argpp, double* mp);
