// Orbit propagation: revolution count and phase, the shape of the orbit, the sub-satellite
// point, and defined results for elements the formulas do not cover.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Satellites.h"
#include "model/Propagation.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Semi-major axis for a mean motion, km, as Kepler's third law scaled to a one-minute orbit.
double Axis(double meanMotion) {
    return 331.25 * std::pow(1440.0 / meanMotion, 2.0 / 3.0);
}

SatState Propagate(const ElementSet& elements, int32_t t) {
    SatState state = {};
    ComputeSatPosition(elements, t, &state);
    return state;
}

// A circular orbit of 16 rev/day (period 5400 s) with no decay and no rates to speak of.
ElementSet CircularOrbit(double inclinationDeg) {
    ElementSet e = {};
    e.epochRev = 100;
    e.epochTime = 0;
    e.inclination = inclinationDeg * kDegToRad;
    e.meanMotion = 16.0;
    e.maxPhase = kDefaultMaxPhase;
    return e;
}

TEST(ComputeSatPosition, AtTheEpochGivesEpochRevAndPhaseZeroAtPerigee) {
    ElementSet e = LowOrbitSatellite();
    e.meanAnomaly = 0;
    SatState s = Propagate(e, e.epochTime);
    EXPECT_EQ(s.orbitNumber, e.epochRev);
    EXPECT_EQ(s.phase, 0);
    EXPECT_NEAR(s.radius, Axis(e.meanMotion) * (1 - e.eccentricity), 1e-6) << "km, at perigee";
}

TEST(ComputeSatPosition, PhaseCountsUnitsOfTheOrbitAndNeverReachesMaxPhase) {
    ElementSet e = CircularOrbit(60);
    const struct {
        int32_t t;     // s after the epoch
        int32_t orbit; // expected orbitNumber
        int16_t phase; // expected phase, of 256
        const char* why;
    } rows[] = {
        {0, 100, 0, "the epoch"},
        {2700, 100, 128, "half an orbit"},
        {5394, 100, 255, "0.9989 of an orbit is phase 255, not 256"},
        {5400, 101, 0, "a new revolution begins with phase 0"},
        {5400 * 3 + 675, 103, 32, "an eighth into the fourth revolution"},
    };
    for (const auto& row : rows) {
        SatState s = Propagate(e, row.t);
        EXPECT_EQ(s.orbitNumber, row.orbit) << row.why;
        EXPECT_EQ(s.phase, row.phase) << row.why;
    }
}

TEST(ComputeSatPosition, CircularOrbitFollowsTheMeanAnomaly) {
    // With e = 0 the Kepler iteration stops at once with E = M, so v = M and the radius is the
    // axis; with no perigee the argument of latitude is M, and at M = 90 degrees the
    // satellite is at its northernmost point, the latitude equal to the inclination.
    ElementSet e = CircularOrbit(60);
    SatState quarter = Propagate(e, 1350);
    EXPECT_NEAR(quarter.radius, Axis(16.0), 1e-9);
    EXPECT_NEAR(quarter.latitude, 60.0, 1e-4) << "deg; the perigee turns a little meanwhile";
    SatState threeQuarters = Propagate(e, 4050);
    EXPECT_NEAR(threeQuarters.latitude, -60.0, 1e-4);
    EXPECT_NEAR(threeQuarters.radius, Axis(16.0), 1e-9);
}

TEST(ComputeSatPosition, EllipticOrbitStaysBetweenPerigeeAndApogee) {
    for (double eccentricity : {0.0012, 0.1, 0.7, 0.999999}) {
        ElementSet e = LowOrbitSatellite();
        e.eccentricity = eccentricity;
        e.decayRate = 0;
        double a = Axis(e.meanMotion);
        for (int32_t dt = 0; dt < 6100; dt += 61) {
            SatState s = Propagate(e, e.epochTime + dt);
            ASSERT_TRUE(SatHasPosition(&s)) << "e " << eccentricity << " dt " << dt;
            EXPECT_GE(s.radius, a * (1 - eccentricity) - 1e-6) << "e " << eccentricity;
            EXPECT_LE(s.radius, a * (1 + eccentricity) + 1e-6) << "e " << eccentricity;
        }
    }
}

double LongitudeStep(double from, double to) {
    double step = to - from;
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    return step;
}

TEST(ComputeSatPosition, SubSatellitePointRunsOneWayAgainstTheStars) {
    // Over two orbits in 10-second steps the point never jumps, and its motion in right
    // ascension (the longitude step plus the Earth's turn) keeps one sign all the way round:
    // eastward for a prograde orbit, westward for a retrograde one. A wrong sign rule for the
    // angle from the node would turn the point back at the northern or southern vertex.
    const double earthTurn = 360.0 * 10 / 86400 * 1.0027379093; // deg in 10 s
    for (double inclination : {51.6, 98.7, 130.0}) {
        ElementSet e = LowOrbitSatellite();
        e.inclination = inclination * kDegToRad;
        int32_t start = e.epochTime + 1000;
        SatState last = Propagate(e, start);
        int nodeCrossings = 0;
        for (int32_t dt = 10; dt <= 2 * 6100; dt += 10) {
            SatState s = Propagate(e, start + dt);
            double step = LongitudeStep(last.longitude, s.longitude);
            EXPECT_LT(std::fabs(step), 6.0) << "inclination " << inclination << " dt " << dt;
            EXPECT_LT(std::fabs(s.latitude - last.latitude), 1.0);
            if (inclination < 90) {
                EXPECT_GT(step + earthTurn, 0.0) << "inclination " << inclination << " dt " << dt;
            } else {
                EXPECT_LT(step + earthTurn, 0.0) << "inclination " << inclination << " dt " << dt;
            }
            if ((last.latitude < 0) != (s.latitude < 0)) ++nodeCrossings;
            last = s;
        }
        EXPECT_EQ(nodeCrossings, 4) << "inclination " << inclination;
    }
}

TEST(ComputeSatPosition, EquatorialOrbitsRunTheirOwnWay) {
    // An equatorial orbit has latitude 0 throughout, and at 180 degrees sin i comes out a
    // little below 0: the side of the node must then come from the direction of the orbit.
    // In 10-second steps over two orbits the right ascension moves eastward at 0 degrees and
    // westward at 180 degrees, by the orbit's own 2 pi / 5400 s, never turning back.
    const double earthTurn = 360.0 * 10 / 86400 * 1.0027379093; // deg in 10 s
    const double orbitStep = 360.0 * 10 / 5400;                 // deg in 10 s at 16 rev/day
    for (double inclination : {0.0, 180.0}) {
        const double sense = inclination < 90 ? 1.0 : -1.0;
        ElementSet e = CircularOrbit(inclination);
        SatState last = Propagate(e, 0);
        for (int32_t t = 10; t <= 2 * 5400; t += 10) {
            SatState s = Propagate(e, t);
            EXPECT_NEAR(s.latitude, 0.0, 1e-6) << "inclination " << inclination << " t " << t;
            double step = LongitudeStep(last.longitude, s.longitude) + earthTurn;
            EXPECT_NEAR(step, sense * orbitStep, 0.01)
                << "inclination " << inclination << " t " << t;
            last = s;
        }
    }
}

TEST(ComputeSatPosition, GeostationaryAtInclinationZeroStaysOverItsLongitude) {
    // A geostationary set as two-line sets give them, inclination 0.0000: it stays within
    // 0.01 degrees of its longitude over a day, as it does at 0.0001 degrees.
    for (double inclination : {0.0, 0.0001}) {
        ElementSet e = {};
        e.epochRev = 3000;
        e.epochTime = 1796904000; // 10 Dec 2026 12:00:00 UTC
        e.inclination = inclination * kDegToRad;
        e.raOfNode = 75.0 * kDegToRad;
        e.eccentricity = 0.00001; // its daily swing of 2e rad is 0.001 deg
        e.argOfPerigee = 120.0 * kDegToRad;
        e.meanAnomaly = 200.0 * kDegToRad;
        e.meanMotion = 1.0027;
        e.maxPhase = kDefaultMaxPhase;
        const double start = Propagate(e, e.epochTime).longitude;
        for (int32_t dt = 600; dt <= 86400; dt += 600) {
            SatState s = Propagate(e, e.epochTime + dt);
            EXPECT_NEAR(LongitudeStep(start, s.longitude), 0.0, 0.01)
                << "inclination " << inclination << " dt " << dt;
            EXPECT_NEAR(s.latitude, 0.0, 0.001);
        }
    }
}

TEST(ComputeSatPosition, HalfATurnFromGreenwichIsPlus180) {
    // At 1970-01-01 00:00 an equatorial satellite at its node lies at right ascension
    // raOfNode; put the node exactly half a turn from Greenwich's sidereal angle.
    ElementSet e = CircularOrbit(0);
    double greenwich = kTwoPi * (0.0 / 86400 * 1.0027379093 + 0.27601916);
    double node = greenwich - kPi;
    while (node - greenwich > -kPi)
        node = std::nextafter(node, -kInf);
    while (node - greenwich < -kPi)
        node = std::nextafter(node, kInf);
    ASSERT_EQ(node - greenwich, -kPi);
    e.raOfNode = node;
    SatState s = Propagate(e, 0);
    EXPECT_EQ(s.longitude, 180.0);

    ElementSet sweep = LowOrbitSatellite();
    for (int32_t dt = 0; dt < 86400 * 3; dt += 7) {
        SatState point = Propagate(sweep, sweep.epochTime + dt);
        ASSERT_GT(point.longitude, -180.0) << dt;
        ASSERT_LE(point.longitude, 180.0) << dt;
    }
}

TEST(ComputeSatPosition, UndefinedElementsGiveNoPosition) {
    const struct {
        void (*spoil)(ElementSet&);
        const char* why;
    } rows[] = {
        {[](ElementSet& e) { e.meanMotion = 0; }, "no Mean Motion line"},
        {[](ElementSet& e) { e.meanMotion = -14; }, "negative mean motion"},
        {[](ElementSet& e) { e.meanMotion = kNaN; }, "mean motion NaN"},
        {[](ElementSet& e) { e.meanMotion = kInf; }, "mean motion infinite"},
        {[](ElementSet& e) { e.eccentricity = 1; }, "parabolic"},
        {[](ElementSet& e) { e.eccentricity = 1.5; }, "hyperbolic"},
        {[](ElementSet& e) { e.eccentricity = -0.1; }, "negative eccentricity"},
        {[](ElementSet& e) { e.eccentricity = kNaN; }, "eccentricity NaN"},
        {[](ElementSet& e) { e.inclination = kInf; }, "inclination infinite"},
        {[](ElementSet& e) { e.raOfNode = kNaN; }, "node NaN"},
        {[](ElementSet& e) { e.argOfPerigee = kNaN; }, "perigee NaN"},
        {[](ElementSet& e) { e.meanAnomaly = kInf; }, "mean anomaly infinite"},
        {[](ElementSet& e) { e.decayRate = kNaN; }, "decay NaN"},
        {[](ElementSet& e) { e.decayRate = -1; }, "decay has run the mean motion below 0"},
        {[](ElementSet& e) { e.meanMotion = 1e300; }, "so fast the rates overflow"},
    };
    for (const auto& row : rows) {
        ElementSet e = LowOrbitSatellite();
        row.spoil(e);
        SatState s = Propagate(e, e.epochTime + 30 * 86400);
        EXPECT_FALSE(SatHasPosition(&s)) << row.why;
        EXPECT_TRUE(std::isnan(s.latitude) && std::isnan(s.longitude) && std::isnan(s.radius))
            << row.why;
        EXPECT_GE(s.phase, 0) << row.why;
        EXPECT_LT(s.phase, 256) << row.why;
    }
}

TEST(ComputeSatPosition, RevolutionCountAndPhaseStayInRange) {
    const struct {
        double meanMotion; // rev/day
        int32_t epochRev;  // revolutions
        int32_t dt;        // s after the epoch
        uint16_t maxPhase; // phase units
        const char* why;
    } rows[] = {
        {1e12, 0, 86400 * 365, 256, "revolutions far beyond 32 bits"},
        {14.2, INT32_MAX, 86400 * 30, 256, "the count runs past INT32_MAX"},
        {14.2, 0, -86400 * 365, 256, "a year before the epoch: N negative"},
        {14.2, 0, -1, 256, "a second before the epoch"},
        {14.2, 0, 4000, 0, "maxPhase 0"},
        {14.2, 0, 6080, 65535, "the largest maxPhase"},
    };
    for (const auto& row : rows) {
        ElementSet e = LowOrbitSatellite();
        e.meanMotion = row.meanMotion;
        e.epochRev = row.epochRev;
        e.maxPhase = row.maxPhase;
        e.decayRate = 0;
        SatState s = Propagate(e, e.epochTime + row.dt);
        auto phase = static_cast<uint16_t>(s.phase);
        if (row.maxPhase == 0) {
            EXPECT_EQ(phase, 0) << row.why;
        } else {
            EXPECT_LT(phase, row.maxPhase) << row.why;
        }
    }
    ElementSet e = LowOrbitSatellite();
    e.epochRev = 0;
    e.meanAnomaly = 0;
    e.decayRate = 0;
    SatState before = Propagate(e, e.epochTime - 10);
    EXPECT_EQ(before.orbitNumber, -1) << "the revolution before the count began";
    EXPECT_EQ(before.phase, 255);
    ElementSet far = LowOrbitSatellite();
    far.meanMotion = 1e12;
    SatState s = Propagate(far, far.epochTime + 86400 * 365);
    EXPECT_EQ(s.orbitNumber, INT32_MAX) << "held at the end of 32 bits";
}

} // namespace

namespace {

bool SameBits(const SatState& a, const SatState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ComputeSatPosition, AxisFollowsTheMeanMotionNow) {
    // The axis is kept for the mean motion at the epoch and carried to the mean motion now;
    // a circular orbit's radius is that axis. Tolerance 1e-9 km: rounding of the power.
    const struct {
        double meanMotion; // rev/day at the epoch
        double decayRate;  // rev/day^2
        int32_t days;      // after the epoch
        const char* why;
    } rows[] = {
        {14.2, 1e-5, 3, "a typical decay, a few days on"},
        {14.2, -1e-4, 30, "a mean motion that falls, a month on"},
        {14.2, 0.02, 10, "a change of the mean motion beyond a thousandth"},
        {13.9, 1e-5, 3, "another mean motion with the same decay"},
    };
    for (const auto& row : rows) {
        ElementSet e = CircularOrbit(60);
        e.meanMotion = row.meanMotion;
        e.decayRate = row.decayRate;
        SatState s = Propagate(e, e.epochTime + row.days * 86400);
        EXPECT_NEAR(s.radius, Axis(row.meanMotion + row.decayRate * row.days), 1e-9) << row.why;
    }
    ElementSet e = CircularOrbit(60);
    (void)Propagate(e, 86400);
    e.meanMotion = 15.0; // changed in place after a computation
    EXPECT_NEAR(Propagate(e, 86400).radius, Axis(15.0), 1e-9);
}

TEST(ComputeSatPosition, ResultDependsOnTheElementsAloneNotOnWhatCameBefore) {
    // The model keeps terms of each orbit between updates; an element set changed in place,
    // or many other orbits computed in between, must not give a result from stale terms.
    ElementSet e = LowOrbitSatellite();
    SatState first = Propagate(e, e.epochTime + 5000);
    for (int i = 0; i < 600; ++i) {
        ElementSet other = LowOrbitSatellite();
        other.meanMotion = 1.0 + 0.025 * i;
        other.inclination = 0.001 * i;
        other.eccentricity = 0.0001 * (i % 50);
        (void)Propagate(other, other.epochTime + 5000);
    }
    EXPECT_TRUE(SameBits(Propagate(e, e.epochTime + 5000), first));

    ElementSet changed = e;
    changed.meanMotion = 13.9;
    SatState fresh = Propagate(changed, e.epochTime + 5000);
    e.meanMotion = 13.9; // the same change, made in place in the set computed before
    EXPECT_TRUE(SameBits(Propagate(e, e.epochTime + 5000), fresh));
    EXPECT_NE(fresh.longitude, first.longitude);
}

TEST(ComputeSatPosition, ConstantsKeptWithTheElementsGiveTheResultOfComputingThemAfresh) {
    // The element reader computes the orbit's constants once; updates from them must be the
    // updates from the elements alone, to the bit, for orbits low and high, round and not.
    ElementSet low = LowOrbitSatellite();
    ElementSet eccentric = HighEllipticalSatellite();
    for (const ElementSet& plain : {low, eccentric, CircularOrbit(0), CircularOrbit(120)}) {
        ElementSet kept = plain;
        InitOrbitConstants(&kept);
        for (int32_t after : {0, 5000, 86400 * 7}) {
            EXPECT_TRUE(SameBits(Propagate(kept, plain.epochTime + after),
                                 Propagate(plain, plain.epochTime + after)))
                << plain.eccentricity << " " << after;
        }
    }
}

} // namespace

namespace {

struct Vector {
    double x, y, z;
};

double Dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unit vector to the point beneath the satellite, in the Earth's frame.
Vector Direction(const SatState& s) {
    double lat = s.latitude * kDegToRad;
    double lon = s.longitude * kDegToRad;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

TEST(ComputeOrbitPlane, PositionsLieInThePlaneWhichMovesWithinItsBounds) {
    // The pass finder steps by these bounds: a position off the plane, a plane that turns
    // faster or a satellite that runs along it faster or slower than the bounds say would
    // let it step over a pass. Ten-second samples over two days of each kind of orbit.
    ElementSet decaying = CircularOrbit(51.6);
    decaying.decayRate = 0.05; // rev/day^2, an orbit in its last weeks
    ElementSet geostationary = CircularOrbit(0.05);
    geostationary.meanMotion = 1.00273791;
    const struct {
        ElementSet elements;
        const char* why;
    } rows[] = {
        {LowOrbitSatellite(), "low, retrograde, decaying slowly"},
        {HighEllipticalSatellite(), "high elliptical"},
        {decaying, "decaying fast"},
        {CircularOrbit(0), "equatorial"},
        {CircularOrbit(120), "retrograde"},
        {geostationary, "geostationary, all but still over the Earth"},
    };
    constexpr double kStep = 10.0; // s
    for (const auto& row : rows) {
        const ElementSet& e = row.elements;
        double from = e.epochTime;
        double to = from + 2 * 86400.0;
        OrbitBounds bounds;
        ASSERT_TRUE(ComputeOrbitBounds(&e, from, to, &bounds)) << row.why;
        ASSERT_LE(bounds.minPlaneRate, bounds.maxPlaneRate) << row.why;
        Vector lastSat = {};
        Vector lastNormal = {};
        for (double t = from; t <= to; t += kStep) {
            SatState s = {};
            ComputeSatPositionAt(e, t, &s);
            double n[3];
            ASSERT_TRUE(ComputeOrbitPlane(&e, t, n)) << row.why;
            Vector normal = {n[0], n[1], n[2]};
            Vector sat = Direction(s);
            ASSERT_NEAR(Dot(normal, normal), 1, 1e-12) << row.why;
            ASSERT_NEAR(Dot(sat, normal), 0, 1e-9) << row.why << " at " << t;
            if (t > from) {
                double turned = std::acos(std::fmin(1.0, Dot(normal, lastNormal)));
                ASSERT_LE(turned, bounds.planeTurnRate * kStep) << row.why << " at " << t;
                double along = std::atan2(Dot(Cross(lastSat, sat), normal), Dot(lastSat, sat));
                ASSERT_GE(along, bounds.minPlaneRate * kStep) << row.why << " at " << t;
                ASSERT_LE(along, bounds.maxPlaneRate * kStep) << row.why << " at " << t;
            }
            lastSat = sat;
            lastNormal = normal;
        }
    }
    EXPECT_FALSE(ComputeOrbitPlane(nullptr, 0, nullptr)) << "no elements, no plane";
}

} // namespace
