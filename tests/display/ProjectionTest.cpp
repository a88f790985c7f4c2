// The projection of map units to map-window pixels, and the satellite's map point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/Projection.h"
#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

// Follows a position from degrees to map units, which are tenths of a degree, and on to pixels of
// the map window. The fixture keeps a memory DC in the global app state, where the chosen view and
// the map's size are set too. One test holds listed points against their pixels, the next holds
// ToPixels against the DC's own mapping. The last two use no fixture and cover truncation, the
// 16-bit limits and the wrap of the longitude.
class ProjectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessStart(1024, 768);
        app.memoryDC = CreateCompatibleDC(0);
    }
    void TearDown() override {
        // The handle is read from app, so the DC goes before the program state is reset.
        DeleteDC(app.memoryDC);
        ResetProgramState();
    }
    // MapPointToPixels is given only the point and converts it in place, so the view and size must
    // be in app first. They stay there after the call.
    POINT Project(int16_t choice, int width, int height, int16_t x, int16_t y) {
        app.mapChoice = choice;
        app.mapSize = SIZE{static_cast<int16_t>(width), static_cast<int16_t>(height)};
        POINT point = {x, y};
        MapPointToPixels(&point);
        return point;
    }
};

struct ProjectionRow {
    int16_t choice;
    int width, height;
    int16_t x, y;   // map units
    int16_t px, py; // pixels
    const char* why;
};

// The world view spans 3800 by 1900 units from its origin at -1850, 950. In the last row x is (100
// + 1850) * 1000 / 3800 = 513.2, giving 513, and y is (950 - 450) * 500 / 1900 = 131.6, giving
// 132: pixels are rounded to the nearest, not truncated.
TEST_F(ProjectionTest, MapUnitsLandOnTheirPixels) {
    const ProjectionRow rows[] = {
        {IDM_WORLD, 760, 380, 0, 0, 370, 190, "0 E 0 N in the world view"},
        {IDM_WORLD, 760, 380, 1800, 900, 730, 10, "180 E 90 N"},
        {IDM_WORLD, 760, 380, -1800, -900, 10, 370, "180 W 90 S"},
        {IDM_WORLD, 760, 380, -1850, 950, 0, 0, "the world view's origin"},
        {IDM_EUROPE, 600, 380, -250, 720, 0, 0, "25 W 72 N: Europe's top left"},
        {IDM_EUROPE, 600, 380, 350, 340, 600, 380, "35 E 34 N: Europe's bottom right"},
        {IDM_NAMERICA, 600, 300, -1700, 750, 0, 0, "170 W 75 N"},
        {IDM_NAMERICA, 600, 300, -500, 150, 600, 300, "50 W 15 N"},
        {IDM_USA, 600, 250, -1250, 500, 0, 0, "125 W 50 N"},
        {IDM_USA, 600, 250, -650, 250, 600, 250, "65 W 25 N"},
        {IDM_WORLD, 1000, 500, 100, 450, 513, 132, "stretched to the window's shape"},
    };
    for (const ProjectionRow& row : rows) {
        const POINT p = Project(row.choice, row.width, row.height, row.x, row.y);
        EXPECT_EQ(p.x, row.px) << row.why;
        EXPECT_EQ(p.y, row.py) << row.why;
    }
    // memoryDC is back in pixels afterwards.
    EXPECT_EQ(GetMapMode(app.memoryDC), MM_TEXT);
}

TEST_F(ProjectionTest, ToPixelsGivesThePixelsOfTheDcMappingForEveryMapUnit) {
    // The satellites, the station and the track's end are placed by ToPixels, the map data
    // is drawn through memoryDC's mapping: both must put every 16-bit point on one pixel, in
    // every view and for window sizes from none to the largest.
    const SIZE sizes[] = {{760, 380}, {1024, 512}, {333, 217}, {1, 1},
                          {0, 300},   {640, 0},    {32767, 32767}};
    for (const int16_t choice : {IDM_WORLD, IDM_EUROPE, IDM_NAMERICA, IDM_USA}) {
        for (const SIZE size : sizes) {
            SCOPED_TRACE(testing::Message() << "map " << choice << ", " << size.cx << " x "
                                            << size.cy);
            app.mapChoice = choice;
            app.mapSize = size;
            const MapView view = MapViewFor(choice);
            // Takes only the DC, so the choice and size above have to be in app before this call.
            SetMapMapping(app.memoryDC);
            // The counter is an int because an int16_t could not pass INT16_MAX to end the loop.
            for (int v = INT16_MIN; v <= INT16_MAX; ++v) {
                // y runs against x, from 32767 down to -32768, so one pass gives both axes every
                // 16-bit value. A plain -v would not fit at v = -32768.
                const POINT point = {static_cast<int16_t>(v), static_cast<int16_t>(-v - 1)};
                POINT want = point;
                LPtoDP(app.memoryDC, &want, 1);
                const POINT got = view.ToPixels(point, size);
                // An assertion that ends the test, so a wrong mapping reports one point and not
                // thousands.
                ASSERT_EQ(got.x, want.x) << "x " << point.x;
                ASSERT_EQ(got.y, want.y) << "y " << point.y;
            }
            ResetMapping(app.memoryDC);
        }
    }
}

TEST(DegreesToMapUnits, TruncatesAndRefusesWhatSixteenBitsCannotHold) {
    struct Row {
        double degrees;
        bool result;
        int16_t units; // when result; the held value otherwise too
        int16_t held;
        const char* why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {12.34, true, 123, 123, "tenths of a degree, truncated"},
        {-12.34, true, -123, -123, "toward zero in the west"},
        {3276.7, true, 32767, 32767, "the last map unit"},
        {-3276.7, true, -32767, -32767, "the last map unit west"},
        {3276.8, false, 0, 32767, "one beyond"},
        {-3276.9, false, 0, -32767, "one beyond west"},
        {inf, false, 0, 32767, "infinite"},
        {nan, false, 0, -32767, "not a number"},
    };
    for (const Row& row : rows) {
        // Refused rows expect 0 here, so a failed call must not leave the held limit in units.
        int16_t units = 0;
        EXPECT_EQ(DegreesToMapUnits(row.degrees, &units), row.result) << row.why;
        EXPECT_EQ(units, row.units) << row.why;
        // This variant has no failure result: too large a value gives the nearer limit, and
        // not-a-number gives the western one, -32767.
        EXPECT_EQ(DegreesToMapUnitsHeld(row.degrees), row.held) << row.why;
    }
}

struct MapPointRow {
    double longitude, latitude; // degrees
    int result;
    int16_t x, y; // map units
    const char* why;
};

// 190 degrees is 1900 units, beyond 1800, so 3600 is taken off and -1700 remains.
TEST(SatMapPoint, TruncatesAndWrapsTheLongitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const MapPointRow rows[] = {
        {180.0, 0.0, 1, 1800, 0, "180 degrees is not wrapped"},
        {190.0, 0.0, 1, -1700, 0, "above 180 wraps to the west"},
        {-0.05, 0.05, 1, 0, 0, "truncated towards zero on both sides"},
        {0.05, -0.05, 1, 0, 0, "truncated towards zero on both sides"},
        {-179.99, -89.99, 1, -1799, -899, "the far south west"},
        {12.34, 56.78, 1, 123, 567, "tenths of a degree"},
        {nan, 10.0, 0, 77, 77, "undefined elements give no point"},
        {10.0, nan, 0, 77, 77, "undefined elements give no point"},
        {1.0e9, 0.0, 0, 77, 77, "far beyond the 16-bit range"},
    };
    for (const MapPointRow& row : rows) {
        SatRecord record = {};
        // 77 is a marker: rows with result 0 expect it back in both coordinates, which shows that
        // a refused position leaves the point untouched.
        POINT point = {77, 77};
        record.state.longitude = row.longitude;
        record.state.latitude = row.latitude;
        EXPECT_EQ(SatMapPoint(record, &point), row.result) << row.why;
        EXPECT_EQ(point.x, row.x) << row.why;
        EXPECT_EQ(point.y, row.y) << row.why;
    }
}

} // namespace
