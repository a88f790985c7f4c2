// Footprints: every shown satellite's range circle but the selected one's, which stays the
// Range Circle option's, drawn as the range circle is, broken at the 180 degree meridian.
#include <cstdint>
#include <cstdlib>

#include "TrackerFixture.h"
#include "display/Overlays.h"
#include "display/Projection.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

SatRecord* RecordOf(HWND icon) {
    return SatRecordOf(SatIdOf(icon));
}

void PlaceState(HWND icon, double latitude, double longitude, double radius) {
    SatState& state = RecordOf(icon)->state;
    state.latitude = latitude;
    state.longitude = longitude;
    state.radius = radius;
}

POINT Pixel(POINT mapPoint) {
    return MapViewFor(app.mapChoice).ToPixels(mapPoint, app.mapSize);
}

bool BlackAt(POINT pixel) {
    return GetPixel(app.memoryDC, pixel.x, pixel.y) == RGB(0, 0, 0);
}

// How many of the circle's points of the satellite of `icon` are black in the map picture.
int BlackCirclePoints(HWND icon) {
    POINT points[kRangeCirclePoints];
    if (!FootprintPoints(RecordOf(icon)->state, points, kRangeCirclePoints)) return -1;
    int black = 0;
    for (const POINT& point : points)
        if (BlackAt(Pixel(point))) ++black;
    return black;
}

} // namespace

class FootprintTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;CHARLIE;\n";
        clientWidth = 1520; // two pixels a degree: a circle's points stand apart
        mapHeight = 760;
        ASSERT_TRUE(Start());
        SelectSat(Sat("ALPHA"));
        // Open water for each, BRAVO's circle across the 180 degree meridian.
        PlaceState(Sat("ALPHA"), -30, 75, 7500);
        PlaceState(Sat("BRAVO"), 50, 178, 7500);
        PlaceState(Sat("CHARLIE"), -35, -120, 7500);
        Pump();
    }
};

TEST_F(FootprintTest, EveryShownSatelliteButTheSelectedHasItsCircle) {
    EXPECT_LT(BlackCirclePoints(Sat("BRAVO")), 3) << "no footprints before they are asked for";
    Choose(IDM_FOOTPRINTS);
    Pump();
    EXPECT_TRUE(app.showFootprints);
    EXPECT_EQ(GetMenuState(GetMenu(app.mainWindow), IDM_FOOTPRINTS, MF_BYCOMMAND) & MF_CHECKED,
              UINT{MF_CHECKED});
    // A line ends short of its last point: the two points where BRAVO's circle breaks at the
    // meridian end no line.
    EXPECT_GE(BlackCirclePoints(Sat("BRAVO")), kRangeCirclePoints - 2);
    EXPECT_EQ(BlackCirclePoints(Sat("CHARLIE")), kRangeCirclePoints);
    EXPECT_LT(BlackCirclePoints(Sat("ALPHA")), 3) << "the selected one's is the Range Circle's";
    Choose(IDM_RANGE_CIRCLE);
    Pump();
    EXPECT_EQ(BlackCirclePoints(Sat("ALPHA")), kRangeCirclePoints);
    Choose(IDM_FOOTPRINTS);
    Pump();
    EXPECT_LT(BlackCirclePoints(Sat("BRAVO")), 3) << "taken off again";
}

// BRAVO's circle has points on both sides of the meridian and no line joins them across the
// map; the footprints move with their satellites at every paint.
TEST_F(FootprintTest, AFootprintAcrossTheDateLineIsBrokenThere) {
    Choose(IDM_FOOTPRINTS);
    Pump();
    POINT points[kRangeCirclePoints];
    ASSERT_TRUE(FootprintPoints(RecordOf(Sat("BRAVO"))->state, points, kRangeCirclePoints));
    int straddles = 0;
    for (int i = 0; i < kRangeCirclePoints; ++i) {
        const POINT a = points[i];
        const POINT b = points[(i + 1) % kRangeCirclePoints];
        if (std::abs(a.x - b.x) < 1800) continue;
        ++straddles;
        // Halfway across the map between the two, no black but the grid's meridians.
        int black = 0;
        const POINT from = Pixel(a);
        const POINT to = Pixel(b);
        for (int k = 1; k < 40; ++k) {
            const POINT p{static_cast<int16_t>(from.x + (to.x - from.x) * k / 40),
                          static_cast<int16_t>(from.y + (to.y - from.y) * k / 40)};
            if (BlackAt(p)) ++black;
        }
        EXPECT_LE(black, 4) << "no line across the world from point " << i;
    }
    EXPECT_EQ(straddles, 2) << "the circle crosses the meridian twice";

    PlaceState(Sat("BRAVO"), 20, -40, 7500);
    InvalidateRect(app.mapWindow, nullptr, FALSE);
    Pump();
    EXPECT_EQ(BlackCirclePoints(Sat("BRAVO")), kRangeCirclePoints) << "drawn where it is now";
}
