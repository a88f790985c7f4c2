// The map by day and night: the night side against the Sun's elevation at solstices and
// equinoxes, the Sun and the Moon at their sub-points, the night picture kept for a minute of
// program time, the menu item and its profile key, and the hollow icon of a satellite in the
// Earth's shadow.
#include "TrackerFixture.h"

#include <cmath>
#include <cstdint>

#include "display/DisplayState.h"
#include "display/MapWindow.h"
#include "display/NightSide.h"
#include "display/Projection.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/SunMoon.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// The map pixel of a ground point, deg.
POINT PixelOf(double latitude, double longitude) {
    const POINT units{static_cast<int16_t>(longitude * 10.0),
                      static_cast<int16_t>(latitude * 10.0)};
    return MapViewFor(app.mapChoice).ToPixels(units, app.mapSize);
}

// Black pixels of the 4 x 4 block at `point` in the picture of `dc`.
int BlackIn(HDC dc, POINT point) {
    int black = 0;
    for (int y = point.y; y < point.y + 4; ++y)
        for (int x = point.x; x < point.x + 4; ++x)
            if (GetPixel(dc, x, y) == RGB(0, 0, 0)) ++black;
    return black;
}

// Pixels where the map picture differs from the kept map base.
int DifferingPixels() {
    int differing = 0;
    for (int y = 0; y < app.mapSize.cy; ++y)
        for (int x = 0; x < app.mapSize.cx; ++x)
            if (GetPixel(app.memoryDC, x, y) != GetPixel(displayState.mapBase.dc, x, y))
                ++differing;
    return differing;
}

// The Sun's sub-point for the minute the map shows.
SubPoint MapSun() {
    const double t = static_cast<double>(displayState.night.minute) * 60.0;
    return SubPointOf(SunPlace(t), t);
}

class NightTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        night = true;
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;CHARLIE;\n";
    }
};

struct SeasonRow {
    int64_t t; // s since 1970 UTC
    const char* why;
};

// Times near the solstices and equinoxes of 2026, at hours that put the terminator across
// different parts of the map.
const SeasonRow kSeasons[] = {
    {1782043200, "June solstice, 21 June 2026 12:00 UTC: the Arctic in day, the Antarctic dark"},
    {1797854400, "December solstice, 21 December 2026 12:00 UTC: the Arctic dark"},
    {1773921600, "March equinox, 19 March 2026 12:00 UTC: the terminator near the meridians"},
    {1790107200, "September equinox, 23 September 2026 06:00 UTC"},
};

} // namespace

// Every point of a 15-degree grid off the terminator: where the Sun is below the horizon the
// night's dots lie over the map, where it is up the picture is the map's alone.
TEST_F(NightTest, TheNightSideLiesWhereTheSunIsDownAtSolsticeAndEquinox) {
    for (const SeasonRow& row : kSeasons) {
        SCOPED_TRACE(row.why);
        epoch = row.t;
        ASSERT_TRUE(Start());
        ASSERT_TRUE(displayState.mapBase.valid);
        const SubPoint sun = MapSun();
        const double t = static_cast<double>(displayState.night.minute) * 60.0;
        const SubPoint moon = SubPointOf(MoonPlace(t), t);
        int nights = 0;
        int days = 0;
        // Between the grid's lines; blocks on a coastline, and the Sun's and the Moon's
        // symbols, are left out.
        for (double latitude = -67.5; latitude <= 67.5; latitude += 15) {
            for (double longitude = -172.5; longitude < 180; longitude += 15) {
                const double elevation = SunElevationAt(latitude, longitude, sun);
                // Two degrees either side of the terminator are left out: a pixel is more
                // than a degree of the map wide.
                if (std::fabs(elevation - kSunsetElevation) < 2.0) continue;
                const POINT at = PixelOf(latitude, longitude);
                if (BlackIn(displayState.mapBase.dc, at) > 0) continue;
                const POINT s = PixelOf(sun.latitude, sun.longitude);
                const POINT m = PixelOf(moon.latitude, moon.longitude);
                if (std::abs(at.x - s.x) < 10 && std::abs(at.y - s.y) < 10) continue;
                if (std::abs(at.x - m.x) < 10 && std::abs(at.y - m.y) < 10) continue;
                const int added = BlackIn(app.memoryDC, at) - BlackIn(displayState.mapBase.dc, at);
                if (elevation < kSunsetElevation) {
                    ++nights;
                    EXPECT_GT(added, 0) << "night at " << latitude << ", " << longitude;
                } else {
                    ++days;
                    EXPECT_EQ(added, 0) << "day at " << latitude << ", " << longitude;
                }
            }
        }
        EXPECT_GT(nights, 25);
        EXPECT_GT(days, 25);
        TearDown();
        SetUp();
    }
}

TEST_F(NightTest, PolarDayAndNightFollowTheSeason) {
    epoch = kSeasons[0].t; // June solstice
    ASSERT_TRUE(Start());
    const POINT arctic = PixelOf(80, 100);
    const POINT antarctic = PixelOf(-80, 100);
    EXPECT_EQ(BlackIn(app.memoryDC, arctic), BlackIn(displayState.mapBase.dc, arctic))
        << "midnight sun in the Arctic";
    EXPECT_GT(BlackIn(app.memoryDC, antarctic), BlackIn(displayState.mapBase.dc, antarctic))
        << "polar night in the Antarctic";
}

// The night's dots are not the sea's: over the filled sea the night adds black.
TEST_F(NightTest, TheNightShowsOverTheFilledSea) {
    epoch = kSeasons[1].t;
    ASSERT_TRUE(Start());
    Choose(IDM_FILLED);
    Pump();
    const SubPoint sun = MapSun();
    // The South Pacific at 150 W two hours after midnight there, and the Gulf of Guinea at
    // noon.
    const double night = -150.0;
    ASSERT_LT(SunElevationAt(-10, night, sun), -30.0);
    const POINT dark = PixelOf(-10, night);
    const POINT lit = PixelOf(-10, sun.longitude);
    EXPECT_GT(BlackIn(app.memoryDC, dark), BlackIn(displayState.mapBase.dc, dark));
    EXPECT_EQ(BlackIn(app.memoryDC, lit), BlackIn(displayState.mapBase.dc, lit));
}

TEST_F(NightTest, TheSunAndTheMoonStandAtTheirSubPoints) {
    epoch = kSeasons[2].t;
    ASSERT_TRUE(Start());
    const double t = static_cast<double>(displayState.night.minute) * 60.0;
    const SubPoint sun = SubPointOf(SunPlace(t), t);
    const POINT s = PixelOf(sun.latitude, sun.longitude);
    EXPECT_EQ(GetPixel(app.memoryDC, s.x, s.y), RGB(0, 0, 0)) << "the Sun's dot";
    EXPECT_EQ(GetPixel(app.memoryDC, s.x + 3, s.y), RGB(255, 255, 255)) << "inside the ring";
    EXPECT_EQ(GetPixel(app.memoryDC, s.x + kBodySymbolRadius, s.y), RGB(0, 0, 0)) << "the ring";
    const SubPoint moon = SubPointOf(MoonPlace(t), t);
    const POINT m = PixelOf(moon.latitude, moon.longitude);
    EXPECT_EQ(GetPixel(app.memoryDC, m.x - 3, m.y), RGB(0, 0, 0)) << "the Moon's crescent";
    EXPECT_EQ(GetPixel(app.memoryDC, m.x + 2, m.y), RGB(255, 255, 255)) << "its bright part";
}

// Steps within one program minute copy the kept night picture; the next minute draws it anew
// and repaints the map.
TEST_F(NightTest, TheNightIsRedrawnOnlyWhenTheProgramMinuteChanges) {
    epoch = kSeasons[1].t + 5; // 12:00:05
    ASSERT_TRUE(Start());
    app.realTime = 0;
    shellState.automatic = 0;
    const int64_t first = displayState.night.minute;
    EXPECT_EQ(first, NightMinute(ClockTime()));
    EXPECT_FALSE(MapPictureMoves()) << "nothing moves within the minute";

    app.stepMinutes = 0;
    app.stepSeconds = 20; // 12:00:25
    Choose(IDM_STEP);
    Pump();
    EXPECT_EQ(displayState.night.minute, first);
    EXPECT_FALSE(MapPictureMoves());

    app.stepMinutes = 120; // 14:00:25: the terminator 30 degrees further west
    Choose(IDM_STEP);
    Pump();
    EXPECT_EQ(displayState.night.minute, NightMinute(ClockTime()));
    EXPECT_FALSE(MapPictureMoves()) << "the step's paint drew the new minute";
    const SubPoint sun = MapSun();
    const double west = sun.longitude - 60.0 < -180 ? sun.longitude + 300.0 : sun.longitude - 60.0;
    ASSERT_GT(SunElevationAt(-20, west, sun), 20.0);
    const POINT at = PixelOf(-20, west);
    EXPECT_EQ(BlackIn(app.memoryDC, at), BlackIn(displayState.mapBase.dc, at))
        << "60 degrees west of the Sun is day";
}

TEST_F(NightTest, DayAndNightIsOnByDefaultAndKeptInTheProfile) {
    ASSERT_TRUE(Start());
    EXPECT_GT(DifferingPixels(), 1000) << "the night over a good part of the map";
    const HMENU menu = GetMenu(app.mainWindow);
    EXPECT_TRUE(app.showNight);
    EXPECT_EQ(GetMenuState(menu, IDM_NIGHT, MF_BYCOMMAND) & MF_CHECKED, UINT{MF_CHECKED});
    Choose(IDM_NIGHT);
    EXPECT_FALSE(app.showNight);
    EXPECT_EQ(GetMenuState(menu, IDM_NIGHT, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(ReadProfile().find("Night=0"), std::string::npos) << ReadProfile();
    Pump();
    EXPECT_EQ(DifferingPixels(), 0) << "the picture without the night is the map base";
    Choose(IDM_NIGHT);
    EXPECT_TRUE(app.showNight);
    EXPECT_NE(ReadProfile().find("Night=1"), std::string::npos) << ReadProfile();
}

TEST_F(NightTest, TheProfileCanStartWithoutTheNight) {
    profile = "[PELIK]\nSatDefault=ALPHA;\nNight=0\n";
    ASSERT_TRUE(Start());
    EXPECT_FALSE(app.showNight);
    EXPECT_EQ(GetMenuState(GetMenu(app.mainWindow), IDM_NIGHT, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

// With the twilight band, the ground where the Sun is between sunset and -6 degrees gets the
// sparse dots, and the night beyond it the full pattern.
TEST_F(NightTest, TheTwilightBandIsSparserThanTheNight) {
    profile = "[PELIK]\nSatDefault=ALPHA;\nTwilight=1\n";
    epoch = kSeasons[2].t;
    ASSERT_TRUE(Start());
    ASSERT_TRUE(app.showTwilight);
    const SubPoint sun = MapSun();
    // Along the equator at the equinox the Sun sinks a degree per degree of longitude: 93.5
    // degrees from the sub-solar point it stands about 3.5 degrees down, 120 degrees 30 down.
    const double dusk = sun.longitude + 93.5;
    const double dark = sun.longitude + 120.0;
    ASSERT_LT(SunElevationAt(-2, dusk, sun), kSunsetElevation);
    ASSERT_GT(SunElevationAt(-2, dusk, sun), kCivilTwilightElevation);
    // Open sea at 2 degrees south: the Pacific's and the Atlantic's dots against the base.
    auto added = [](double longitude) {
        const POINT at = PixelOf(-2, longitude > 180 ? longitude - 360 : longitude);
        return BlackIn(app.memoryDC, at) - BlackIn(displayState.mapBase.dc, at);
    };
    EXPECT_GT(added(dusk), 0);
    EXPECT_GT(added(dark), added(dusk));
}

// The night side of rows near the poles and at the equinox, by the formula's cases.
TEST(NightSpanTest, RowsWhollyLitWhollyDarkOrSplit) {
    struct Row {
        double latitude;
        SubPoint sun;
        int kind;
        const char* why;
    };
    const Row rows[] = {
        {80, {23.4, 0}, 0, "midnight sun: the Sun never sets at 80 N in June"},
        {-80, {23.4, 0}, 1, "polar night at 80 S in June"},
        {0, {0, 0}, 2, "the equator at the equinox: half the row dark"},
    };
    for (const Row& row : rows) {
        double from = 0;
        double to = 0;
        EXPECT_EQ(NightSpan(row.latitude, row.sun, kSunsetElevation, &from, &to), row.kind)
            << row.why;
    }
    double from = 0;
    double to = 0;
    ASSERT_EQ(NightSpan(0, {0, 30}, kSunsetElevation, &from, &to), 2);
    // Sunset at the equator at the equinox comes 90.833 degrees from the sub-solar point.
    EXPECT_NEAR(from, 30 + 90.833, 0.01);
    EXPECT_NEAR(to, 30 + 360 - 90.833, 0.01);
}
