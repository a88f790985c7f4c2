// The tracking dialog following the Sun or the Moon: its "Sun" and "Moon" buttons, each
// update of the program clock commanding the body's direction through the control law
// (corrections and all), the park position while the body is below the horizon, and the
// same against hamlib's rotctld with its dummy rotator.
#include <unistd.h>

#include <cmath>
#include <string>

#include "PeerHelpers.h"
#include "dialog_Fixture.h"
#include "model/Observer.h"
#include "model/SunMoon.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "resources/program/TrackDialogIds.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

namespace {

constexpr double kRadToDeg = 57.29577951308232;

// 2026-12-20, two days before the solstice: at longitude 0 the Sun crosses the meridian at
// 11:57:40 UTC (the equation of time is +2.3 minutes), at its declination of -23.43 degrees.
constexpr int64_t kNearNoon = kFixtureEpoch + 11 * 3600 + 58 * 60;
constexpr double kNoonElevation = 90 - 45 - 23.43; // deg, at latitude 45 north
constexpr int64_t kMidnight = kFixtureEpoch;       // the Sun far below the horizon
// The Moon, four days before full, high in the south in the evening.
constexpr int64_t kMoonUp = kFixtureEpoch + 19 * 3600;

struct Direction {
    double azimuth;   // deg
    double elevation; // deg
};

Direction MoonNow() {
    const double t = ClockToSeconds(&programClock.brokenDown);
    const LookAngles seen =
        BodyLookAngles(&StationTermsOf(*CurrentStation()).site, MoonPlace(t), t);
    return {seen.azimuth * kRadToDeg, seen.elevation * kRadToDeg};
}

} // namespace

class BodyTrackingTest : public TrackDialogTest {
  protected:
    void SetUp() override {
        TrackDialogTest::SetUp();
        station = "# on the prime meridian\nNOON 0.0 45.0 0\n";
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
        UseDouble(&rotator);
    }
    // The program clock moves on, as each advance tells the main window.
    void Update() {
        SendMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
        Pump();
    }
    AxisDouble rotator;
};

TEST_F(BodyTrackingTest, TheSunButtonFollowsTheSunAndASecondPressEndsIt) {
    epoch = kNearNoon;
    ASSERT_TRUE(Start());
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    Click(IDC_TRACK_SUN);
    EXPECT_EQ(Caption(), "Tracking Sun");
    EXPECT_TRUE(TrackFollowsBody());
    Update();
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), 180.0, 1.0) << "due south at noon";
    EXPECT_NEAR(LastCommand(rotator, AXIS_ELEVATION), kNoonElevation, 0.3);
    Shoot(Dialog(), "track-sun.png");

    // The follow mode's corrections count as for a satellite: the azimuth bar's arrow.
    ClickBar(IDC_TRACK_AZIMUTH_BAR, BarPart::LINE_DOWN, 3);
    EXPECT_EQ(TrackedSettings().azOffset, 3);
    Update();
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), 183.0, 1.0);

    Click(IDC_TRACK_SUN);
    EXPECT_FALSE(TrackFollowsBody()) << "pressed again: back to manual mode";
    EXPECT_EQ(Caption(), "Tracking ");
    const std::size_t sent = rotator.commands[AXIS_AZIMUTH].size();
    Update();
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), sent) << "the clock no longer moves it";
}

TEST_F(BodyTrackingTest, TheMoonButtonFollowsTheMoonAndASatelliteTakesOver) {
    epoch = kMoonUp;
    ASSERT_TRUE(Start());
    Choose(IDM_TRACK);
    Click(IDC_TRACK_MOON);
    EXPECT_EQ(Caption(), "Tracking Moon");
    Update();
    const Direction moon = MoonNow();
    ASSERT_GT(moon.elevation, 0) << "the Moon is up at this station and time";
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), moon.azimuth, 0.1);
    EXPECT_NEAR(LastCommand(rotator, AXIS_ELEVATION), moon.elevation, 0.1);
    EXPECT_GT(std::fabs(moon.azimuth - 180), 10) << "the Moon's direction, not the Sun's";
    // Ctrl+T with a satellite selected follows it in place of the Moon.
    ClickSat("ALPHA");
    Key('T', MK_CONTROL);
    EXPECT_FALSE(TrackFollowsBody());
    EXPECT_EQ(Caption(), "Tracking ALPHA");
}

TEST_F(BodyTrackingTest, BelowTheHorizonTheAntennaParksOnceOrStays) {
    epoch = kMidnight;
    ASSERT_TRUE(Start());
    Choose(IDM_TRACK);
    const std::size_t before = rotator.commands[AXIS_AZIMUTH].size();
    Click(IDC_TRACK_SUN);
    Update();
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), before) << "no park position: it stays";
    EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), "0") << "the Sun shown on the horizon";
    Click(IDCANCEL);
    Pump();

    WriteProfileString(kRotatorSection, kRotatorParkKey, "15.5,7");
    Choose(IDM_TRACK);
    Click(IDC_TRACK_SUN);
    Update();
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), 15.5, 0.01);
    EXPECT_NEAR(LastCommand(rotator, AXIS_ELEVATION), 7, 0.01);
    const std::size_t parked = rotator.commands[AXIS_AZIMUTH].size();
    Update();
    Update();
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), parked) << "sent to the park once";
}

// A rotator with end stops is told the Sun's path as it is told a satellite's pass.
TEST_F(BodyTrackingTest, ARotatorWithStopsIsToldTheSunsPath) {
    epoch = kNearNoon;
    rotator.hasStops = true;
    rotator.low = -180;
    rotator.high = 180;
    ASSERT_TRUE(Start());
    Choose(IDM_TRACK);
    Click(IDC_TRACK_SUN);
    Update();
    ASSERT_GE(rotator.plans, 1);
    ASSERT_FALSE(rotator.plan.empty());
    EXPECT_NEAR(rotator.plan.front(), 180.0, 1.0) << "from where the Sun stands now";
    EXPECT_GT(rotator.plan.back(), rotator.plan.front()) << "on to the west";
}

// The same against hamlib's rotctld with its dummy rotator (model 1) on a free loopback port.
// The station stands in Antarctica at midsummer, where the Sun is up all day: at midnight UTC
// it stands low in the north-north-east, which the dummy (about 6 degrees a second) reaches
// within a few seconds.
class BodyRotctldTest : public TrackDialogTest {
  protected:
    void SetUp() override {
        TrackDialogTest::SetUp();
        const std::string path = FindRotctld();
        if (path.empty()) GTEST_SKIP() << "rotctld (Debian package libhamlib-utils) not installed";
        for (int attempt = 0; attempt < 5 && rotctld.pid < 0; ++attempt) {
            const uint16_t port = UnusedLoopbackPort();
            if (port != 0) StartRotctld(path, port, &rotctld);
        }
        ASSERT_GT(rotctld.pid, 0) << "rotctld did not start";
        station = "# Antarctica\nICE 170.0 -80.0 0\n";
        profile = "[PELIK]\nRotator=rotctld:127.0.0.1:" + std::to_string(rotctld.port) +
                  "\nSatDefault=ALPHA;\n";
        epoch = kMidnight;
        ASSERT_TRUE(Start());
    }
    void TearDown() override {
        TrackDialogTest::TearDown();
        StopRotctld(&rotctld);
    }
    RotctldProcess rotctld;
};

TEST_F(BodyRotctldTest, RotctldTurnsTheAntennaToTheSun) {
    const double t = ClockToSeconds(&programClock.brokenDown);
    const LookAngles seen = BodyLookAngles(&StationTermsOf(*CurrentStation()).site, SunPlace(t), t);
    const double azimuth = seen.azimuth * kRadToDeg;
    const double elevation = seen.elevation * kRadToDeg;
    ASSERT_GT(elevation, 20) << "the midnight Sun";
    ASSERT_LT(azimuth, 60) << "in the north-north-east";
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    Click(IDC_TRACK_SUN);
    double seenAzimuth = -1;
    double seenElevation = -1;
    const int64_t end = MonotonicMs() + 30000;
    while (MonotonicMs() < end) {
        SendMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
        RunFor(500);
        if (AskRotctldPosition(rotctld.port, &seenAzimuth, &seenElevation) &&
            std::fabs(seenAzimuth - azimuth) < 1 && std::fabs(seenElevation - elevation) < 1)
            break;
        usleep(100 * 1000);
    }
    EXPECT_NEAR(seenAzimuth, azimuth, 1.0);
    EXPECT_NEAR(seenElevation, elevation, 1.0);
}
