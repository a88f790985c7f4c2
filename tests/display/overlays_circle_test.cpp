// The range circle: its 20 points against the horizon circle found another way, the hold at
// 89.9 degrees near the poles, the states that have no circle, and its breaks at the 180
// degree meridian when it is drawn.
#include <cmath>
#include <cstdint>

#include "TrackerFixture.h"
#include "display/Overlays.h"
#include "display/Projection.h"
#include "display/SatWindow.h"
#include "overlays_support.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "model/SatCatalogue.h"
#include "win/Windows.h"

namespace {

constexpr double kEarth = 6378.16; // km
constexpr double kDeg = 3.141592654 / 180.0;

SatState StateOver(double latitude, double longitude, double radius) {
    SatState state = {};
    state.latitude = latitude;
    state.longitude = longitude;
    state.radius = radius;
    return state;
}

// The radius at which the horizon circle lies `rho` degrees from the sub-satellite point.
double RadiusFor(double rhoDegrees) {
    return kEarth / std::cos(rhoDegrees * kDeg);
}

// The point `rho` (radians) from (lat0, lon0) in the direction `azimuth`, by the
// destination-point formula of spherical trigonometry, in degrees, longitude within +-180.
void Destination(double lat0, double lon0, double rho, double azimuth, double* lat, double* lon) {
    const double phi = std::asin(std::sin(lat0) * std::cos(rho) +
                                 std::cos(lat0) * std::sin(rho) * std::cos(azimuth));
    double lambda = lon0 + std::atan2(std::sin(azimuth) * std::sin(rho) * std::cos(lat0),
                                      std::cos(rho) - std::sin(lat0) * std::sin(phi));
    if (lambda > 3.141592654) lambda -= 2 * 3.141592654;
    if (lambda < -3.141592654) lambda += 2 * 3.141592654;
    *lat = phi / kDeg;
    *lon = lambda / kDeg;
}

struct CircleRow {
    double latitude;  // deg
    double longitude; // deg
    double rho;       // deg, the circle's angular radius
    const char* why;
};

// The satellites wherever the circle is well away from the poles: there the program's way
// (the latitude from the sine rule, asin(cos az cos lat0 sin rho + sin lat0 cos rho), then
// the longitude offset from the cosine rule, acos((cos rho - sin lat sin lat0) / (cos lat
// cos lat0)), east of the centre for azimuths below 180 degrees) and the destination-point
// formula above are two ways to the same points.
const CircleRow kCircles[] = {
    {0.0, 0.0, 20.0, "over 0 N 0 E, a low orbit"},
    {0.0, 0.0, 24.3, "over 0 N 0 E at 7000 km from the centre"},
    {45.0, 10.0, 25.0, "over the station's latitude"},
    {-60.0, -120.0, 30.0, "south and west"},
    {10.0, 175.0, 20.0, "a circle across the 180 degree meridian"},
    {0.0, -90.0, 70.0, "a high orbit, a circle of 140 degrees"},
};

} // namespace

TEST(RangeCircle, PointsLieOnTheHorizonCircleClockwiseFromNorth) {
    for (const CircleRow& row : kCircles) {
        SCOPED_TRACE(row.why);
        POINT points[kRangeCirclePoints];
        ASSERT_EQ(FootprintPoints(StateOver(row.latitude, row.longitude, RadiusFor(row.rho)),
                                  points, kRangeCirclePoints),
                  1);
        for (int i = 0; i < kRangeCirclePoints; ++i) {
            // Azimuths 0.1 rad, then every 18 degrees.
            const double azimuth = 0.1 + i * 2 * 3.141592654 / kRangeCirclePoints;
            double lat = 0, lon = 0;
            Destination(row.latitude * kDeg, row.longitude * kDeg, row.rho * kDeg, azimuth, &lat,
                        &lon);
            // Each is truncated to map units, so the two may differ by one.
            EXPECT_NEAR(points[i].x, std::trunc(lon * 10), 1) << "point " << i;
            EXPECT_NEAR(points[i].y, std::trunc(lat * 10), 1) << "point " << i;
        }
    }
}

TEST(RangeCircle, AKnownCircleOverZeroZero) {
    // rho = 20 degrees over 0 N 0 E. Point 0, azimuth 0.1 rad: latitude
    // asin(cos 0.1 sin 20) = 19.8959 degrees, longitude acos(cos 20 / cos 19.8959) = 2.0810;
    // point 5, azimuth 0.1 + pi / 2: latitude asin(cos(0.1 + pi / 2) sin 20) = -1.9568,
    // longitude acos(cos 20 / cos 1.9568) = 19.9080.
    POINT points[kRangeCirclePoints];
    ASSERT_EQ(FootprintPoints(StateOver(0, 0, RadiusFor(20)), points, kRangeCirclePoints), 1);
    EXPECT_EQ(points[0].x, 20);
    EXPECT_EQ(points[0].y, 198);
    EXPECT_EQ(points[5].x, 199);
    EXPECT_EQ(points[5].y, -19);
}

TEST(RangeCircle, LatitudesNearThePolesAreHeldAt89Point9) {
    // A small circle touching the pole: the points nearest to it come out within 0.1 degrees
    // of it and are drawn at exactly 89.9 degrees, north and south; every point stays finite.
    for (const double sign : {1.0, -1.0}) {
        POINT points[kRangeCirclePoints];
        ASSERT_EQ(FootprintPoints(StateOver(sign * 89.5, 30.0, RadiusFor(0.5)), points,
                                  kRangeCirclePoints),
                  1);
        int held = 0;
        for (const POINT& p : points) {
            EXPECT_LE(sign * p.y, 899);
            EXPECT_GE(sign * p.y, 890);
            if (sign * p.y == 899) ++held;
        }
        EXPECT_GE(held, 1) << (sign > 0 ? "north" : "south");
    }
}

TEST(RangeCircle, AStateWithoutAHorizonCircleHasNoPoints) {
    struct Row {
        SatState state;
        const char* why;
    };
    const Row rows[] = {
        {StateOver(10, 20, 6000.0), "below the Earth's surface: arccos of more than 1"},
        {StateOver(NAN, NAN, NAN), "no position"},
        {StateOver(10, 20, INFINITY), "a radius that is no number of km"},
    };
    for (const Row& row : rows) {
        POINT points[kRangeCirclePoints];
        EXPECT_EQ(FootprintPoints(row.state, points, kRangeCirclePoints), 0) << row.why;
    }
    POINT point;
    EXPECT_EQ(FootprintPoints(StateOver(0, 0, 7000), &point, 0), 0) << "no points asked for";
    // On the surface itself the circle shrinks to the sub-satellite point.
    POINT points[kRangeCirclePoints];
    ASSERT_EQ(FootprintPoints(StateOver(10, 20, kEarth), points, kRangeCirclePoints), 1);
    // 20 E 10 N to radians and back, truncated: within one unit.
    EXPECT_NEAR(points[7].x, 200, 1);
    EXPECT_NEAR(points[7].y, 100, 1);
}

TEST(DateLine, OnlyAJumpBetweenTheFarHalvesCounts) {
    struct Row {
        int16_t previous;
        int16_t x;
        int expected;
        const char* why;
    };
    const Row rows[] = {
        {1790, -1790, 1, "179 E to 179 W"},
        {-1790, 1790, 1, "179 W to 179 E"},
        {950, -850, 0, "-850 is not beyond the 900 threshold"},
        {-850, 950, 0, "nor back"},
        {-901, 901, 1, "just beyond both thresholds"},
        {-900, 1800, 0, "-900 itself is not beyond"},
        {1800, -900, 0, "nor is -900 as the new point"},
        {100, -100, 0, "across the prime meridian"},
        {1795, 1790, 0, "a step within the east"},
    };
    for (const Row& row : rows) {
        CrossesDateLine(row.previous);
        EXPECT_EQ(CrossesDateLine(row.x), row.expected) << row.why;
    }
}

TEST_F(TrackerTest, TheDrawnCircleBreaksAtTheDateLineAndClosesItself) {
    ASSERT_TRUE(Start());
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    ASSERT_NE(alpha, 0);
    struct Row {
        double latitude, longitude;
        const char* why;
    };
    const Row rows[] = {{0, 0, "a whole circle"}, {10, 175, "a circle across 180 degrees"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        SatRecord* sat = SatRecordOf(SatIdOf(alpha));
        ASSERT_NE(sat, nullptr);
        sat->state = StateOver(row.latitude, row.longitude, RadiusFor(20));
        const SatState state = sat->state;
        POINT points[kRangeCirclePoints];
        ASSERT_EQ(FootprintPoints(state, points, kRangeCirclePoints), 1);

        WorldPicture picture;
        CrossesDateLine(-1700); // a previous drawing in the far west changes nothing
        DrawRangeCircle(picture.dc(), SatIdOf(alpha));
        int jumps = 0;
        for (int i = 0; i < kRangeCirclePoints; ++i) {
            const POINT from = points[i];
            const POINT to = points[(i + 1) % kRangeCirclePoints];
            if (JumpsHalfTheWorld(from.x, to.x)) {
                ++jumps;
                EXPECT_LE(picture.BlackAlong(from, to, 9), 1) << "no line after point " << i;
            } else {
                EXPECT_TRUE(picture.Black(from)) << "the line from point " << i;
            }
        }
        EXPECT_EQ(jumps, row.longitude == 0 ? 0 : 2);
    }
}

TEST_F(TrackerTest, NoCircleForNoSatelliteOrOneBelowTheGround) {
    ASSERT_TRUE(Start());
    WorldPicture picture;
    DrawRangeCircle(picture.dc(), kNoSat);
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    SatRecord* sat = SatRecordOf(SatIdOf(alpha));
    ASSERT_NE(sat, nullptr);
    sat->state = StateOver(10, 20, 5000);
    DrawRangeCircle(picture.dc(), SatIdOf(alpha));
    EXPECT_EQ(picture.BlackPixels(), 0);
}

TEST_F(TrackerTest, WithTheOptionOnTheSelectedSatellitesCircleIsInTheMapPicture) {
    ASSERT_TRUE(Start());
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    SelectSat(alpha);
    Pump();
    Choose(IDM_RANGE_CIRCLE);
    SatRecord* sat = SatRecordOf(SatIdOf(alpha));
    ASSERT_NE(sat, nullptr);
    const SatState state = sat->state;
    POINT points[kRangeCirclePoints];
    ASSERT_EQ(FootprintPoints(state, points, kRangeCirclePoints), 1);
    int drawn = 0;
    int lines = 0;
    for (int i = 0; i < kRangeCirclePoints; ++i) {
        const POINT next = points[(i + 1) % kRangeCirclePoints];
        if (JumpsHalfTheWorld(points[i].x, next.x)) continue;
        ++lines;
        POINT pixel = points[i];
        MapPointToPixels(&pixel);
        if (GetPixel(app.memoryDC, pixel.x, pixel.y) == RGB(0, 0, 0)) ++drawn;
    }
    EXPECT_GE(lines, kRangeCirclePoints - 2);
    EXPECT_EQ(drawn, lines) << "the corners of the circle in the picture";
}
