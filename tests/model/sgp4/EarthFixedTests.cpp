// The Earth-fixed view of SGP4's positions: the geodetic conversion against the station's
// own, the look angles on geometry worked by hand, and the whole way from two-line set to
// sub-satellite point against python3-sgp4's TEME output, put through the same conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ReferenceData.h"
#include "model/sgp4/EarthFixed.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// The station's geodetic point made Earth-fixed and back again: the closed form must hold at
// the poles, on the equator and from the ground to beyond the geostationary orbit.
TEST(EarthFixed, GeodeticPointsComeBackFromTheirPositions) {
    struct Row {
        double latitude, longitude, height; // deg, deg, m
        const char* why;
    };
    const Row rows[] = {
        {0.0, 0.0, 0.0, "on the equator at sea level"},
        {51.5, -0.1, 35.0, "a station at mid latitude"},
        {-33.9, 151.2, 400e3, "a low orbit's height in the south"},
        {89.999, 45.0, 800e3, "next to the pole"},
        {90.0, 0.0, 1000e3, "over the pole itself"},
        {-90.0, 0.0, 0.0, "at the south pole"},
        {0.5, 179.9, 35786e3, "geostationary height near the date line"},
        {63.4, -120.0, 39000e3, "a Molniya apogee"},
        {10.0, 30.0, -200.0, "below the ellipsoid, as the Dead Sea shore"},
    };
    for (const Row& row : rows) {
        GroundSite site;
        GroundSiteAt(row.latitude, row.longitude, row.height, &site);
        GeodeticPoint point;
        GeodeticOfEarthFixed(site.position, &point);
        EXPECT_NEAR(point.latitude / kDeg, row.latitude, 1e-9) << row.why;
        if (std::fabs(row.latitude) < 90.0) {
            EXPECT_NEAR(point.longitude / kDeg, row.longitude, 1e-9) << row.why;
        }
        EXPECT_NEAR(point.height * 1000.0, row.height, 1e-4) << row.why << " (m)";
    }
}

// A station on the equator at longitude 0 sees east along +y, north along +z and up along +x.
TEST(EarthFixed, LookAnglesAndDopplerOnHandWorkedGeometry) {
    GroundSite site;
    GroundSiteAt(0.0, 0.0, 0.0, &site);
    const double x = 6378.137; // km, the station's distance from the centre
    struct Row {
        double position[3];
        double velocity[3];
        double azimuth, elevation, range, rangeRate; // deg, deg, km, km/s
        const char* why;
    };
    const Row rows[] = {
        {{x + 1000, 0, 0}, {0, 0, 7}, 0, 90, 1000, 0, "overhead, passing north: no range rate"},
        {{x, 1000, 0}, {0, 5, 0}, 90, 0, 1000, 5, "on the eastern horizon, moving away"},
        {{x, 0, 1000}, {0, 0, -5}, 0, 0, 1000, -5, "on the northern horizon, coming closer"},
        {{x, -1000, 0}, {0, 0, 1}, 270, 0, 1000, 0, "west, moving across the line of sight"},
        {{x + 300, 0, -400}, {3, 0, -4}, 180, 36.869897645844, 500, 5, "south, receding"},
    };
    for (const Row& row : rows) {
        LookAngles look;
        LookAnglesOf(&site, row.position, row.velocity, &look);
        EXPECT_NEAR(look.azimuth / kDeg, row.azimuth, 1e-9) << row.why;
        EXPECT_NEAR(look.elevation / kDeg, row.elevation, 1e-9) << row.why;
        EXPECT_NEAR(look.range, row.range, 1e-9) << row.why;
        EXPECT_NEAR(look.rangeRate, row.rangeRate, 1e-12) << row.why;
    }
    // 145.9 MHz from 7 km/s closing: 145.9e6 * 7 / 299792.5 Hz = 3.4067 kHz up, as the tracker
    // shows an approaching satellite's shift.
    EXPECT_NEAR(DopplerOfRangeRate(145.9, -7.0), 3.40668, 1e-5);
    EXPECT_NEAR(DopplerOfRangeRate(435.0, 2.0), -2.90201, 1e-5);
}

// One line of the reference script's output.
struct ReferencePoint {
    int line1Number;
    double seconds;     // since 1970 UTC
    double position[3]; // km, TEME
    double velocity[3]; // km/s, TEME
    double gmst;        // rad
};

std::vector<ReferencePoint> RunReferenceScript(const std::string& setsPath) {
    std::string output =
        testing::TempDir() + "pelik_sgp4_reference_" + std::to_string(::getpid()) + ".txt";
    std::string command = std::string("/usr/bin/python3 '") + SGP4_REFERENCE_SCRIPT + "' '" +
                          setsPath + "' '" + output + "'";
    std::vector<ReferencePoint> points;
    if (std::system(command.c_str()) != 0) return points;
    std::ifstream in(output);
    ReferencePoint p;
    while (in >> p.line1Number >> p.seconds >> p.position[0] >> p.position[1] >> p.position[2] >>
           p.velocity[0] >> p.velocity[1] >> p.velocity[2] >> p.gmst) {
        points.push_back(p);
    }
    std::remove(output.c_str());
    return points;
}

// The sub-satellite point and height of a TEME position at a time.
GeodeticPoint SubSatellitePoint(const double position[3], const double velocity[3],
                                double seconds) {
    double fixed[3];
    double fixedVelocity[3];
    TemeToEarthFixed(position, velocity, MeanSiderealTimeAt(seconds), fixed, fixedVelocity);
    GeodeticPoint point;
    GeodeticOfEarthFixed(fixed, &point);
    return point;
}

double LongitudeDifference(double a, double b) {
    double d = std::remainder(a - b, 2 * kPi);
    return std::fabs(d);
}

// Every verification set from its epoch to a week on: low and high, circular and eccentric,
// resonant, near the equator and in polar orbits.
TEST(EarthFixed, SubSatellitePointsMatchTheReferenceOverRealSets) {
    std::string setsPath = ReferencePath("SGP4-VER.TLE");
    std::vector<VerificationSet> sets = ReadVerificationSets(setsPath);
    std::vector<ReferencePoint> points = RunReferenceScript(setsPath);
    ASSERT_FALSE(points.empty()) << "the reference script gave no points";
    for (const ReferencePoint& p : points) {
        const VerificationSet* vs = nullptr;
        for (const VerificationSet& s : sets) {
            if (s.line1Number == p.line1Number) vs = &s;
        }
        ASSERT_NE(vs, nullptr) << p.line1Number;
        SCOPED_TRACE(vs->line1 + " at " + std::to_string(p.seconds) + " s");
        TwoLineElements set;
        ParseTwoLines(vs->line1.c_str(), vs->line1.size(), vs->line2.c_str(), vs->line2.size(),
                      &set, nullptr);
        Sgp4Elements elements;
        Sgp4ElementsOfTwoLineSet(&set, &elements);
        Sgp4Record record;
        ASSERT_EQ(Sgp4Init(&record, &elements), SGP4_OK);
        double r[3];
        double v[3];
        ASSERT_EQ(Sgp4Propagate(&record, Sgp4MinutesSinceEpoch(&record, p.seconds), r, v), SGP4_OK);
        // The reference adds the day's fraction to a Julian date near 2.45 million days, which
        // rounds to 4.7e-10 days: 3e-9 rad of the Earth's turn.
        EXPECT_NEAR(MeanSiderealTimeAt(p.seconds), p.gmst, 5e-9);
        GeodeticPoint ours = SubSatellitePoint(r, v, p.seconds);
        GeodeticPoint reference = SubSatellitePoint(p.position, p.velocity, p.seconds);
        EXPECT_NEAR(ours.latitude / kDeg, reference.latitude / kDeg, 1e-6);
        EXPECT_LT(LongitudeDifference(ours.longitude, reference.longitude) / kDeg, 1e-6);
        EXPECT_NEAR(ours.height * 1000.0, reference.height * 1000.0, 1.0);
    }
}

} // namespace
