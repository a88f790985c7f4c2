// The projection of map units to map-window pixels, and the satellite's map point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/Projection.h"
#include "display/SatWindow.h"
#include "shell/AppState.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

// Runs the projection without the tracker's windows: MapPointToPixels needs only a DC and the map
// choice and size, all kept in the global app.
class ProjectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The headless display has to be running before a DC can be made.
        HeadlessStart(1024, 768);
        app.memoryDC = CreateCompatibleDC(0);
    }
    void TearDown() override {
        DeleteDC(app.memoryDC);
        // The DC is deleted while app still holds its handle; then app is reset, so no later test
        // inherits the dead handle or this test's map.
        app = AppState{};
    }
    // Sets the choice and size in app first, because MapPointToPixels takes them from there, then
    // converts the point in place.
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

TEST_F(ProjectionTest, MapUnitsLandOnTheirPixels) {
    // The world view spans 3800 x 1900 units from (-1850, 950), with y growing northwards. At 760
    // x 380, the point 0, 0 gives 1850 * 760 / 3800 = 370 and 950 * 380 / 1900 = 190. The 1000 x
    // 500 row shows rounding to the nearest pixel: 513.16 becomes 513 and 131.58 becomes 132.
    const ProjectionRow rows[] = {
        {kMapWorld, 760, 380, 0, 0, 370, 190, "0 E 0 N in the world view"},
        {kMapWorld, 760, 380, 1800, 900, 730, 10, "180 E 90 N"},
        {kMapWorld, 760, 380, -1800, -900, 10, 370, "180 W 90 S"},
        {kMapWorld, 760, 380, -1850, 950, 0, 0, "the world view's origin"},
        {kMapEurope, 600, 380, -250, 720, 0, 0, "25 W 72 N: Europe's top left"},
        {kMapEurope, 600, 380, 350, 340, 600, 380, "35 E 34 N: Europe's bottom right"},
        {kMapNorthAmerica, 600, 300, -1700, 750, 0, 0, "170 W 75 N"},
        {kMapNorthAmerica, 600, 300, -500, 150, 600, 300, "50 W 15 N"},
        {kMapUsa, 600, 250, -1250, 500, 0, 0, "125 W 50 N"},
        {kMapUsa, 600, 250, -650, 250, 600, 250, "65 W 25 N"},
        {kMapWorld, 1000, 500, 100, 450, 513, 132, "stretched to the window's shape"},
    };
    for (const ProjectionRow& row : rows) {
        const POINT p = Project(row.choice, row.width, row.height, row.x, row.y);
        EXPECT_EQ(p.x, row.px) << row.why;
        EXPECT_EQ(p.y, row.py) << row.why;
    }
    // memoryDC is back in pixels afterwards.
    EXPECT_EQ(GetMapMode(app.memoryDC), MM_TEXT);
}

// A result of 1 means x and y hold the new map point; with 0 they are the values from before the
// call.
struct MapPointRow {
    double longitude, latitude; // degrees
    int result;
    int16_t x, y; // map units
    const char* why;
};

TEST(SatMapPoint, TruncatesAndWrapsTheLongitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Degrees become tenths, then one turn of 3600 is taken off above 1800: 190 gives 1900 - 3600
    // = -1700. One turn can't bring 1.0e9 degrees into 16 bits, so it is refused.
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
        // 77, 77 marks the point as untouched, so the rows with result 0 also prove that a refused
        // position leaves iconPos alone.
        record.iconPos = POINT{77, 77};
        record.state.longitude = row.longitude;
        record.state.latitude = row.latitude;
        EXPECT_EQ(SatMapPoint(&record), row.result) << row.why;
        EXPECT_EQ(record.iconPos.x, row.x) << row.why;
        EXPECT_EQ(record.iconPos.y, row.y) << row.why;
    }
}

} // namespace
