// SGP4's bounds from its own states. Start reading at ComputeSgp4Bounds.
//
// Every sample's position and velocity give the Kepler orbit that touches SGP4's path there;
// its perigee, apogee and speed at perigee hold for the revolution around the sample, but for
// the short-period terms and the slow change of the mean elements, which a margin covers
// while the samples lie a small part of a day apart. Where SGP4 loses the satellite the orbit
// has decayed into the Earth in the time since the last sample: there the satellite may come
// down to the Earth's surface, below which SGP4 gives no position, and move as fast as an
// orbit from the highest apogee seen falls to that surface.
#include "model/sgp4/Sgp4Bounds.h"

#include <cmath>

namespace {

constexpr double kSampleStep = 1800.0;          // s between the samples
constexpr double kRadiusShare = 0.01;           // of a radius, for the short-period terms
constexpr double kRadiusAllowance = 10.0;       // km, likewise
constexpr double kSpeedShare = 1.02;            // of a speed, likewise
constexpr double kSpeedAllowance = 0.01;        // km/s
constexpr double kRadialAllowance = 0.05;       // km/s
constexpr double kEarthTurnRate = 7.2921159e-5; // rad/s, a little above the sidereal rate
constexpr double kLowestPosition = kSgp4EarthRadius * 0.999; // km: SGP4 gives none lower

struct Extremes {
    double lowest;  // km, the lowest perigee
    double highest; // km, the highest apogee
    double largest; // km, the largest semi-major axis
    double fastest; // km/s, the highest speed at perigee
    double radial;  // km/s, the fastest change of the radius
    bool open;      // an orbit that is not closed was met
};

// Takes the orbit touching SGP4's path at position `r` (km) and velocity `v` (km/s).
void TakeOrbit(const double r[3], const double v[3], Extremes* x) {
    double radius = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    double speed2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    double inverseAxis = 2 / radius - speed2 / kSgp4Mu; // 1/km, vis-viva
    double h[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0]};
    double p = (h[0] * h[0] + h[1] * h[1] + h[2] * h[2]) / kSgp4Mu; // km, semi-latus rectum
    if (!(inverseAxis > 0) || !(p > 0)) {
        x->open = true;
        return;
    }
    double axis = 1 / inverseAxis;
    double e = std::sqrt(std::fmax(0.0, 1 - p / axis));
    if (!(e < 1)) {
        x->open = true;
        return;
    }
    double circular = std::sqrt(kSgp4Mu / p); // km/s
    x->lowest = std::fmin(x->lowest, p / (1 + e));
    x->highest = std::fmax(x->highest, p / (1 - e));
    x->largest = std::fmax(x->largest, axis);
    x->fastest = std::fmax(x->fastest, circular * (1 + e));
    x->radial = std::fmax(x->radial, circular * e);
}

// Samples after `around`, whose orbit is taken already, towards `limit` (either way) every
// kSampleStep; returns the first time at which SGP4 loses the satellite, or `limit` when it
// never does.
double SampleTowards(Sgp4Record* record, double around, double limit, Extremes* x) {
    double direction = limit >= around ? 1 : -1;
    for (double t = around; t != limit;) {
        t += direction * kSampleStep;
        if ((t - limit) * direction > 0) t = limit;
        double r[3];
        double v[3];
        if (Sgp4Propagate(record, Sgp4MinutesSinceEpoch(record, t), r, v) != SGP4_OK) return t;
        TakeOrbit(r, v, x);
    }
    return limit;
}

} // namespace

bool ComputeSgp4Bounds(Sgp4Record* record, double from, double to, double around,
                       OrbitBounds* bounds, Sgp4Stretch* stretch) {
    *bounds = {};
    if (record->initResult != SGP4_OK || !(from <= around) || !(around <= to)) return false;
    double r[3];
    double v[3];
    if (Sgp4Propagate(record, Sgp4MinutesSinceEpoch(record, around), r, v) != SGP4_OK) {
        return false;
    }
    Extremes x = {INFINITY, 0, 0, 0, 0, false};
    TakeOrbit(r, v, &x);
    double last = SampleTowards(record, around, to, &x);
    double first = SampleTowards(record, around, from, &x);
    if (x.open) return false;
    bool lost = last < to || first > from;
    stretch->first = first > from ? first : -INFINITY;
    stretch->last = last < to ? last : INFINITY;

    double minRadius = x.lowest * (1 - kRadiusShare) - kRadiusAllowance;
    double maxRadius = x.highest * (1 + kRadiusShare) + kRadiusAllowance;
    double speed = x.fastest;
    double radial = x.radial * kSpeedShare + kRadialAllowance;
    if (lost) {
        // Falling from the highest orbit seen to the surface, no faster than vis-viva allows.
        minRadius = std::fmin(minRadius, kLowestPosition);
        double axis = x.largest * (1 + kRadiusShare) + kRadiusAllowance;
        speed = std::fmax(speed, std::sqrt(kSgp4Mu * (2 / minRadius - 1 / axis)));
    }
    minRadius = std::fmax(minRadius, kLowestPosition);
    bounds->minRadius = minRadius;
    bounds->maxRadius = maxRadius;
    bounds->maxSpeed = speed * kSpeedShare + kSpeedAllowance + kEarthTurnRate * maxRadius;
    bounds->maxRadialSpeed = lost ? bounds->maxSpeed : radial;
    return std::isfinite(bounds->maxSpeed) && std::isfinite(maxRadius);
}
