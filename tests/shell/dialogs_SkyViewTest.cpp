// The sky view, from Options, "&Sky view" or Ctrl+K: where it opens and reopens, the menu's
// check mark, the shown satellites above the horizon, the Sun and the Moon at their places on
// the chart, following the clock while it runs; and the selected satellite's path, found once
// for each pass.
#include <cmath>
#include <string>
#include <vector>

#include "dialogs_Fixture.h"
#include "display/SatWindow.h"
#include "model/Observer.h"
#include "model/SatCatalogue.h"
#include "model/SunMoon.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/Advance.h"
#include "shell/SkyChart.h"
#include "shell/SkyPath.h"
#include "shell/SkyView.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"

namespace {

constexpr double kRadToDeg = 57.29577951308232;

bool MenuChecked(int command) {
    return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
}

RECT WindowBox(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    return box;
}

// The view's client area as drawn, and where a direction falls in it.
struct SkyPicture {
    Surface pixels;
    RECT area;
    uint32_t paper; // the chart's white
    bool Inked(POINT at) const { return pixels.Value(at.x, at.y) != paper; }
    POINT At(double azimuth, double elevation) const {
        return SkyChartPoint(&area, azimuth, elevation);
    }
};

SkyPicture Picture() {
    SkyPicture picture;
    picture.pixels = WindowSurfaceCopy(SkyViewWindow(), true);
    GetClientRect(SkyViewWindow(), &picture.area);
    picture.paper = picture.pixels.Value(1, 1); // a corner outside the horizon circle
    return picture;
}

struct Direction {
    double azimuth;   // deg
    double elevation; // deg
};

Direction BodyNow(bool moon) {
    const double t = ClockToSeconds(&programClock.brokenDown);
    const LookAngles seen = BodyLookAngles(&StationTermsOf(*CurrentStation()).site,
                                           moon ? MoonPlace(t) : SunPlace(t), t);
    return {seen.azimuth * kRadToDeg, seen.elevation * kRadToDeg};
}

} // namespace

class SkyViewTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;CHARLIE;\n";
    }
};

TEST(SkyName, ALongNameIsCutWithDots) {
    const struct {
        const char* name;
        const char* shown;
        const char* why;
    } rows[] = {
        {"AO-7", "AO-7", "short: whole"},
        {"ISS (ZARYA)X", "ISS (ZARYA)X", "twelve characters: whole"},
        {"STARLINK-31999 (TEST)", "STARLINK-...", "longer: nine and the dots"},
        {"", "", "empty"},
    };
    for (const auto& row : rows) {
        char text[64];
        FormatSkyName(text, sizeof text, row.name);
        EXPECT_STREQ(text, row.shown) << row.why;
    }
}

TEST_F(SkyViewTest, CtrlKOpensItCheckedAndItReopensWhereItWasLeft) {
    ASSERT_TRUE(Start());
    Key('K', MK_CONTROL);
    const HWND view = SkyViewWindow();
    ASSERT_NE(view, HWND(0));
    EXPECT_TRUE(MenuChecked(IDM_SKY_VIEW));
    char title[16];
    GetWindowText(view, title, sizeof title);
    EXPECT_STREQ(title, "Sky");
    EXPECT_EQ(WindowBox(view).left, kSkyViewStartPosition.x);
    EXPECT_EQ(WindowBox(view).top, kSkyViewStartPosition.y);
    RECT client;
    GetClientRect(view, &client);
    EXPECT_EQ(client.right - client.left, kSkyViewSide);
    SetWindowPos(view, 0, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    Choose(IDM_SKY_VIEW);
    EXPECT_EQ(SkyViewWindow(), HWND(0));
    EXPECT_FALSE(MenuChecked(IDM_SKY_VIEW));
    Key('K', MK_CONTROL);
    ASSERT_NE(SkyViewWindow(), HWND(0));
    EXPECT_EQ(WindowBox(SkyViewWindow()).left, 300);
    EXPECT_EQ(WindowBox(SkyViewWindow()).top, 200);
    // The close box closes it as the menu does.
    SendMessage(SkyViewWindow(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(SkyViewWindow(), HWND(0));
    EXPECT_FALSE(MenuChecked(IDM_SKY_VIEW));
}

// In simulation a minute a step, the view shows every satellite where the step put it, and
// the Sun and the Moon when they are up; Ctrl+K opens it while the clock runs.
TEST_F(SkyViewTest, ItFollowsTheRunningClockWithTheSatellitesSunAndMoon) {
    ASSERT_TRUE(Start());
    app.realTime = 0;
    app.stepMinutes = 1;
    app.stepSeconds = 0;
    Choose(IDM_STEP);
    ASSERT_EQ(app.running, 1);
    Key('K', MK_CONTROL);
    ASSERT_NE(SkyViewWindow(), HWND(0)) << "Ctrl+K works while the clock runs";
    bool sawSatellite = false;
    bool sawSun = false;
    bool sawMoon = false;
    for (int step = 0; step < 24 * 60 && !(sawSatellite && sawSun && sawMoon); step += 1) {
        RunFor(200);
        const SkyPicture picture = Picture();
        for (int i = 0; i < app.shownCount; ++i) {
            const SatState& state = SatRecordOf(app.shownSats[i])->state;
            if (!(state.elevation > 1)) continue;
            EXPECT_TRUE(picture.Inked(picture.At(state.azimuth, state.elevation)))
                << SatRecordOf(app.shownSats[i])->elements.name << " at step " << step;
            sawSatellite = true;
        }
        for (bool moon : {false, true}) {
            const Direction body = BodyNow(moon);
            if (!(body.elevation > 2)) continue;
            const POINT at = picture.At(body.azimuth, body.elevation);
            // The Sun's ring has a dot at its centre and a gap inside; the Moon is a disc
            // with its right side cut away.
            const POINT left = {static_cast<int16_t>(at.x - 3), at.y};
            const POINT right = {static_cast<int16_t>(at.x + 2), at.y};
            if (!moon) {
                EXPECT_TRUE(picture.Inked(at)) << "the Sun's dot at step " << step;
                EXPECT_FALSE(picture.Inked(right)) << "inside the Sun's ring at step " << step;
                sawSun = true;
            } else {
                EXPECT_TRUE(picture.Inked(left)) << "the Moon's crescent at step " << step;
                EXPECT_FALSE(picture.Inked(right)) << "the Moon's cut side at step " << step;
                sawMoon = true;
            }
        }
        if (sawSatellite && sawSun && sawMoon) Shoot(SkyViewWindow(), "sky-view.png");
    }
    EXPECT_TRUE(sawSatellite);
    EXPECT_TRUE(sawSun);
    EXPECT_TRUE(sawMoon);
}

// The selected satellite's path: found at the first look, kept while its pass lasts, found
// again for another satellite, after the pass and for a clock set back.
TEST_F(SkyViewTest, ThePathIsFoundOncePerPass) {
    ASSERT_TRUE(Start());
    const SatId alpha = SatIdOf(Sat("ALPHA"));
    const SatId bravo = SatIdOf(Sat("BRAVO"));
    const double now = ClockTime();
    SkyPath path;
    ASSERT_TRUE(UpdateSkyPath(&path, alpha, now));
    ASSERT_TRUE(path.found);
    ASSERT_GT(path.count, 10);
    const Pass pass = path.pass;
    EXPECT_GT(pass.aosTime, now) << "the next pass";
    EXPECT_NEAR(path.elevation[0], 0, 0.5) << "from AOS";
    EXPECT_NEAR(path.elevation[path.count - 1], 0, 0.5) << "to LOS";
    const struct {
        SatId sat;
        double t;
        bool searches;
        const char* why;
    } rows[] = {
        {alpha, now + 60, false, "a minute on: kept"},
        {alpha, pass.aosTime + 30, false, "in the pass: kept"},
        {alpha, pass.losTime, false, "at LOS: kept"},
        {alpha, pass.losTime + 1, true, "after LOS: the next pass"},
        {alpha, pass.losTime + 2, false, "kept again"},
        {bravo, pass.losTime + 3, true, "another satellite"},
        {bravo, now, true, "the clock set back"},
        {kNoSat, now, true, "none selected: no path"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(UpdateSkyPath(&path, row.sat, row.t), row.searches) << row.why;
    EXPECT_FALSE(path.found);
}

// In a pass of the selected satellite the view draws its path from AOS to LOS with the
// satellite on it.
TEST_F(SkyViewTest, TheSelectedSatellitesPassIsDrawnWithItOnIt) {
    ASSERT_TRUE(Start());
    ClickWindow(Sat("ALPHA"), 2, 2);
    Pump();
    ASSERT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA")));
    SkyPath path;
    ASSERT_TRUE(UpdateSkyPath(&path, app.selectedSat, ClockTime()));
    ASSERT_TRUE(path.found);
    app.realTime = 0;
    const double middle = (path.pass.aosTime + path.pass.losTime) / 2;
    ASSERT_TRUE(ClockSetTo(static_cast<int64_t>(middle)));
    SendMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    Key('K', MK_CONTROL);
    ASSERT_NE(SkyViewWindow(), HWND(0));
    Pump();
    const SkyPicture picture = Picture();
    for (int i = 0; i < path.count; i += path.count / 8)
        EXPECT_TRUE(picture.Inked(picture.At(path.azimuth[i], path.elevation[i])))
            << "the path's point " << i;
    const SatState& state = SatRecordOf(app.selectedSat)->state;
    ASSERT_GT(state.elevation, 0);
    EXPECT_TRUE(picture.Inked(picture.At(state.azimuth, state.elevation)));
    Shoot(SkyViewWindow(), "sky-view-pass.png");
}
