// The SGP4/SDP4 propagator of the two-line element sets, written from the published
// equations: Spacetrack Report No. 3 (Hoots and Roehrich, 1980) as revised in "Revisiting
// Spacetrack Report #3" (Vallado, Crawford, Hujsak and Kelso, AIAA 2006-6753), in its improved
// operation mode (sidereal time by the IAU 1982 formula, the node kept as computed near zero
// inclination) with the WGS-72 constants the element sets are fitted with.
//
// Sgp4Init turns one set into a record of constants, once; Sgp4Propagate then gives position
// and velocity in the true-equator mean-equinox frame (TEME) at any time, allocating nothing.
// Orbits of 225 minutes or more take the deep-space terms (SDP4): the Moon and the Sun, and the
// resonances of 12-hour and 24-hour orbits with the Earth's gravity field.
#pragma once

#include <cstdint>

struct TwoLineElements;

// The results, by the numbers of the report's error codes where it has them.
enum Sgp4Result : int8_t {
    SGP4_OK = 0,
    SGP4_ECCENTRICITY = 1,           // mean eccentricity 1 or above, or below -0.001
    SGP4_MEAN_MOTION = 2,            // mean motion not positive
    SGP4_PERTURBED_ECCENTRICITY = 3, // eccentricity with the lunar and solar terms outside 0 to 1
    SGP4_SEMI_LATUS_RECTUM = 4,      // semi-latus rectum below 0
    SGP4_DECAYED = 6,                // the position lies under the Earth's surface
    SGP4_NOT_A_TIME = 7,             // the time asked for is not a finite number
};

// The mean elements SGP4 starts from, in its own units.
struct Sgp4Elements {
    int32_t epochDay;     // days since 1970-01-01 to the epoch's day
    double epochFraction; // day, the epoch's time of day, 0 to below 1
    double bstar;         // 1/earth radii, the drag term
    double inclination;   // rad
    double raOfNode;      // rad
    double eccentricity;  // no unit
    double argOfPerigee;  // rad
    double meanAnomaly;   // rad
    double meanMotion;    // rad/min, as the set gives it (Kozai's mean motion)
};

// The periodic coefficients of the Sun or the Moon for one satellite: of the eccentricity
// (e), the inclination (i), the mean longitude (l), the perigee (gh) and the node (h).
struct Sgp4Periodics {
    double e2, e3, i2, i3, l2, l3, l4, gh2, gh3, gh4, h2, h3;
};

// The constants of one satellite, from Sgp4Init, and the state of the resonance integrator,
// which Sgp4Propagate moves on. Lengths are earth radii, times minutes, angles radians.
struct Sgp4Record {
    Sgp4Elements elements;
    Sgp4Result initResult; // SGP4_OK, or why the set cannot be propagated
    bool deepSpace;        // period of 225 min or more: the deep-space terms apply
    bool simpleDrag;       // perigee below 220 km, or deep space: the drag terms of t^3 on left out
    int8_t resonance;      // 0 none, 1 the 24-hour (synchronous), 2 the 12-hour resonance

    // Near-Earth constants.
    double meanMotion;    // rad/min, Brouwer's mean motion recovered from Kozai's
    double semiMajorAxis; // earth radii, from meanMotion
    double sinio, cosio;  // of the inclination at the epoch
    double epochDays1950; // days since 1949-12-31 00:00 UTC
    double gsto;          // rad, Greenwich sidereal time at the epoch
    double eta, cc1, cc4, cc5, d2, d3, d4, delmo, sinmao, omgcof, xmcof, nodecf, t2cof;
    double t3cof, t4cof, t5cof, xlcof, aycof, con41, x1mth2, x7thm1;
    double mdot;    // rad/min, secular rate of the mean anomaly
    double argpdot; // rad/min, of the argument of perigee
    double nodedot; // rad/min, of the node

    // Deep-space constants: the lunar and solar periodic coefficients.
    double peo, pgho, pho, pinco, plo;
    Sgp4Periodics sun, moon;
    double zmol, zmos; // rad, the Moon's and the Sun's mean anomalies at the epoch
    // Secular rates by the Moon and Sun (per minute).
    double dedt, didt, dmdt, dnodt, domdt;
    // Resonance coefficients.
    double d2201, d2211, d3210, d3222, d4410, d4422, d5220, d5232, d5421, d5433;
    double del1, del2, del3, xfact, xlamo;

    // The resonance integrator's last step, kept so that a later time goes on from it.
    double atime; // min from the epoch
    double xli;   // rad
    double xni;   // rad/min
};

// WGS-72, as the element sets are fitted with.
constexpr double kSgp4EarthRadius = 6378.135; // km
constexpr double kSgp4Mu = 398600.8;          // km^3/s^2
constexpr double kSgp4J2 = 0.001082616;
constexpr double kSgp4J3 = -0.00000253881;
constexpr double kSgp4J4 = -0.00000165597;

// The elements of a set read by the two-line reader.
void Sgp4ElementsOfTwoLineSet(const TwoLineElements* set, Sgp4Elements* elements);

// Fills `record` for `elements` and propagates to the epoch once, as the report does, so that
// a set that cannot be propagated says so at once. Returns record->initResult.
Sgp4Result Sgp4Init(Sgp4Record* record, const Sgp4Elements* elements);

// Position (km) and velocity (km/s) in TEME at `minutes` from the epoch. Only the resonance
// integrator's state in `record` changes; its results do not depend on the times asked
// before. On a result other than SGP4_OK `position` and `velocity` are left as they were.
Sgp4Result Sgp4Propagate(Sgp4Record* record, double minutes, double position[3],
                         double velocity[3]);

// Minutes from the epoch of `record` to `seconds` since 1970 UTC.
double Sgp4MinutesSinceEpoch(const Sgp4Record* record, double seconds);
