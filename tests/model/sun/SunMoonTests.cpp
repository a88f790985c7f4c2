// The Sun's and the Moon's places and the Earth's shadow against python3-ephem, which carries
// its own solar and lunar theory, over twenty years of times.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/SunMoon.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct PlaceSample {
    double t;
    double sunRa, sunDec, sunDistance;
    double moonRa, moonDec, moonDistance;
    double sunAz, sunAlt, moonAz, moonAlt;
};

struct EclipseSample {
    double t;
    double position[3];
    bool eclipsed;
};

struct Reference {
    std::vector<PlaceSample> places;
    std::vector<EclipseSample> eclipses;
};

// Runs the reference script once for the whole test program.
const Reference& ReferenceSamples() {
    static Reference reference = [] {
        Reference r;
        // A folder of this process's own: the tests of this program run side by side.
        std::string dir = ::testing::TempDir() + "/sun-moon-XXXXXX";
        if (mkdtemp(dir.data()) == nullptr) return r;
        std::string places = dir + "/sun_moon_places.txt";
        std::string eclipses = dir + "/sun_moon_eclipses.txt";
        std::string command = std::string("/usr/bin/python3 '") + SUN_MOON_REFERENCE_SCRIPT +
                              "' '" + places + "' '" + eclipses + "'";
        if (std::system(command.c_str()) != 0) return r;
        std::ifstream placeFile(places);
        PlaceSample p{};
        while (placeFile >> p.t >> p.sunRa >> p.sunDec >> p.sunDistance >> p.moonRa >> p.moonDec >>
               p.moonDistance >> p.sunAz >> p.sunAlt >> p.moonAz >> p.moonAlt)
            r.places.push_back(p);
        std::ifstream eclipseFile(eclipses);
        EclipseSample e{};
        int flag = 0;
        while (eclipseFile >> e.t >> e.position[0] >> e.position[1] >> e.position[2] >> flag) {
            e.eclipsed = flag != 0;
            r.eclipses.push_back(e);
        }
        return r;
    }();
    return reference;
}

// The angle between two directions given as longitude-like and latitude-like angles, deg.
double Apart(double lon1, double lat1, double lon2, double lat2) {
    double c =
        std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
    if (c > 1) c = 1;
    return std::acos(c) / kDegree;
}

TEST(SunMoonTest, PlacesAgreeWithTheReferenceOverTwentyYears) {
    const Reference& reference = ReferenceSamples();
    ASSERT_GT(reference.places.size(), 2000u) << "python3-ephem gave no places";
    GroundSite site;
    GroundSiteAt(48.2, 16.37, 190.0, &site);
    double worstSun = 0, worstMoon = 0, worstSunSky = 0, worstMoonSky = 0;
    double worstMoonDistance = 0, worstSunDistance = 0;
    for (const PlaceSample& s : reference.places) {
        BodyPlace sun = SunPlace(s.t);
        BodyPlace moon = MoonPlace(s.t);
        worstSun =
            std::max(worstSun, Apart(sun.rightAscension, sun.declination, s.sunRa, s.sunDec));
        worstMoon =
            std::max(worstMoon, Apart(moon.rightAscension, moon.declination, s.moonRa, s.moonDec));
        worstSunDistance = std::max(worstSunDistance, std::fabs(sun.distance - s.sunDistance));
        worstMoonDistance = std::max(worstMoonDistance, std::fabs(moon.distance - s.moonDistance));
        LookAngles sunSky = BodyLookAngles(&site, sun, s.t);
        LookAngles moonSky = BodyLookAngles(&site, moon, s.t);
        worstSunSky =
            std::max(worstSunSky, Apart(sunSky.azimuth, sunSky.elevation, s.sunAz, s.sunAlt));
        worstMoonSky =
            std::max(worstMoonSky, Apart(moonSky.azimuth, moonSky.elevation, s.moonAz, s.moonAlt));
    }
    EXPECT_LT(worstSun, 0.01);
    EXPECT_LT(worstSunSky, 0.01);
    EXPECT_LT(worstMoon, 0.3);
    EXPECT_LT(worstMoonSky, 0.3);
    EXPECT_LT(worstMoonDistance, 300.0);
    EXPECT_LT(worstSunDistance, 20000.0);
    std::printf("worst, deg: Sun %.4f (sky %.4f), Moon %.4f (sky %.4f); Moon's distance %.0f km, "
                "Sun's %.0f km\n",
                worstSun, worstSunSky, worstMoon, worstMoonSky, worstMoonDistance,
                worstSunDistance);
}

TEST(SunMoonTest, TheSunStandsOverheadAtItsSubPointAndSetsAQuarterTurnAway) {
    for (double t : {1710903960.0 /* 2024 equinox */, 1718936160.0 /* 2024 solstice */,
                     1734772800.0, 1262304000.0}) {
        BodyPlace sun = SunPlace(t);
        SubPoint under = SubPointOf(sun, t);
        EXPECT_NEAR(SunElevationAt(under.latitude, under.longitude, under), 90.0, 1e-6);
        GroundSite site;
        GroundSiteAt(under.latitude, under.longitude, 0.0, &site);
        EXPECT_NEAR(BodyLookAngles(&site, sun, t).elevation / kDegree, 90.0, 0.01) << t;
        // The antipode is at the nadir; a point a quarter turn along the equator from the
        // sub-solar meridian has the Sun on its horizon within the Sun's declination.
        EXPECT_NEAR(SunElevationAt(-under.latitude, under.longitude + 180.0, under), -90.0, 1e-6);
        EXPECT_NEAR(SunElevationAt(0.0, under.longitude + 90.0, under), 0.0, 1e-9);
    }
}

// The angle from the satellite between the Earth's centre and the Sun's, less the sum of the
// two discs' radii, deg: how far the satellite is from the shadow's outer edge (negative
// inside it).
double BeyondShadowEdge(const double position[3], const BodyPlace& sun) {
    double r = std::sqrt(position[0] * position[0] + position[1] * position[1] +
                         position[2] * position[2]);
    double toSun[3] = {sun.position[0] - position[0], sun.position[1] - position[1],
                       sun.position[2] - position[2]};
    double d = std::sqrt(toSun[0] * toSun[0] + toSun[1] * toSun[1] + toSun[2] * toSun[2]);
    double apart = std::acos(
        -(toSun[0] * position[0] + toSun[1] * position[1] + toSun[2] * position[2]) / (d * r));
    return (apart - std::asin(6378.137 / r) - std::asin(696000.0 / d)) / kDegree;
}

TEST(SunMoonTest, ShadowAgreesWithTheReferenceAwayFromItsEdge) {
    const Reference& reference = ReferenceSamples();
    ASSERT_GT(reference.eclipses.size(), 4000u) << "python3-ephem gave no eclipses";
    int sunlit = 0, umbra = 0, nearEdge = 0;
    for (const EclipseSample& s : reference.eclipses) {
        BodyPlace sun = SunPlace(s.t);
        double fraction = SunlitFraction(s.position, sun);
        // ephem places the satellite with a propagator of its own, some kilometres along the
        // track from python3-sgp4's position, and draws its shadow's edge in its own way: a
        // satellite within a degree of the edge (about 15 s of a low orbit) is not compared.
        double beyond = BeyondShadowEdge(s.position, sun);
        if (std::fabs(beyond) < 1.0 || (fraction > 0 && fraction < 1)) {
            ++nearEdge;
            continue;
        }
        bool ours = fraction == 0;
        EXPECT_EQ(ours, s.eclipsed) << "at " << s.t << ", " << beyond << " deg from the edge";
        if (ours)
            ++umbra;
        else
            ++sunlit;
    }
    EXPECT_GT(umbra, 1000);
    EXPECT_GT(sunlit, 1000);
    EXPECT_LT(nearEdge, 1000);
}

TEST(SunMoonTest, PenumbraDimsFromFullSunlightToNone) {
    // A satellite 7000 km from the centre moved across the shadow's edge, straight away from the
    // Sun and then sideways: its sunlit share falls steadily from 1 to 0.
    double t = 1710903960.0;
    BodyPlace sun = SunPlace(t);
    double unit[3] = {sun.position[0] / sun.distance, sun.position[1] / sun.distance,
                      sun.position[2] / sun.distance};
    // A direction square to the Sun's.
    double side[3] = {-unit[1], unit[0], 0};
    double sideLength = std::sqrt(side[0] * side[0] + side[1] * side[1]);
    for (double& c : side)
        c /= sideLength;
    double previous = 1.0;
    bool partly = false;
    for (double angle = 60.0; angle <= 120.0; angle += 0.01) {
        // angle from the anti-solar direction's side: 90 is square to the Sun, above 90 behind.
        double a = angle * kDegree;
        double position[3];
        for (int i = 0; i < 3; ++i)
            position[i] = 7000.0 * (std::cos(a) * unit[i] + std::sin(a) * side[i]);
        double fraction = SunlitFraction(position, sun);
        EXPECT_LE(fraction, previous + 1e-12) << angle;
        EXPECT_GE(fraction, 0.0);
        if (fraction > 0 && fraction < 1) partly = true;
        previous = fraction;
    }
    EXPECT_TRUE(partly);
    EXPECT_EQ(previous, 0.0);
    // Inside the Earth there is no sunlight.
    double inside[3] = {1000, 0, 0};
    EXPECT_EQ(SunlitFraction(inside, sun), 0.0);
}

} // namespace
