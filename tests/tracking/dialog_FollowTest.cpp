// The tracking dialog in follow mode: a double click on a satellite or Ctrl+T points it at
// the satellite, every update of the satellite commands the rotator, the scroll bars set the
// corrections, and hiding the satellite returns the dialog to manual mode.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "data/SatelliteSet.h"
#include "dialog_Fixture.h"
#include "display/SatWindow.h"
#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/SatCatalogue.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/Advance.h"
#include "state/ProgramMessages.h"
#include "resources/program/TrackDialogIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "tracking/RotatorPort.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

namespace {

// The satellite's position as the dialog gives it to an axis back end: as computed (the
// rotctld link rounds it to tenths), and the horizon for a satellite below it.
struct Position {
    double azimuth;
    double elevation;
};

Position WholePosition(HWND satellite) {
    const SatRecord* record = SatRecordOf(SatIdOf(satellite));
    Position position{-1, -1};
    if (record != nullptr) {
        position.azimuth = record->state.azimuth;
        position.elevation = record->state.elevation > 0.0 ? record->state.elevation : 0;
    }
    return position;
}

constexpr int32_t kDay = 86400; // s

// The next pass of the satellite to rise after now, by its own model.
Pass NextPass(HWND satellite) {
    const SatRecord* record = SatRecordOf(SatIdOf(satellite));
    const double now = ClockToSeconds(&programClock.brokenDown);
    std::vector<Pass> passes;
    if (record != nullptr) FindRecordPasses(record, now, now + kDay, 0, &passes);
    for (const Pass& pass : passes)
        if (pass.aosTime > now) return pass;
    return Pass{};
}

// Where the antenna is sent for the satellite now: its own direction while it is up, else
// where its next pass rises, at the horizon.
Position Aim(HWND satellite) {
    const SatRecord* record = SatRecordOf(SatIdOf(satellite));
    if (record != nullptr && record->state.elevation > 0) return WholePosition(satellite);
    return Position{NextPass(satellite).aosAzimuth, 0};
}

constexpr double kRise = -1; // a row's azimuth: where the next pass rises

} // namespace

class FollowTrackingTest : public TrackDialogTest {
  protected:
    void SetUp() override {
        TrackDialogTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;CHARLIE;\n";
        UseDouble(&rotator);
        ASSERT_TRUE(Start());
    }
    // Sets a correction with the arrows of its bar, from the correction there is now.
    void CorrectAzimuth(int16_t degrees) {
        const int clicks = degrees - TrackedSettings().azOffset;
        if (clicks != 0)
            ClickBar(IDC_TRACK_AZIMUTH_BAR, clicks > 0 ? BarPart::LINE_DOWN : BarPart::LINE_UP,
                     clicks > 0 ? clicks : -clicks);
        ASSERT_EQ(TrackedSettings().azOffset, degrees);
    }
    // The upper arrow raises the antenna: a positive correction.
    void CorrectElevation(int16_t degrees) {
        const int clicks = degrees - TrackedSettings().elOffset;
        if (clicks != 0)
            ClickBar(IDC_TRACK_ELEVATION_BAR, clicks > 0 ? BarPart::LINE_UP : BarPart::LINE_DOWN,
                     clicks > 0 ? clicks : -clicks);
        ASSERT_EQ(TrackedSettings().elOffset, degrees);
    }
    void SetTilted(bool on) {
        if (Checked(IDC_TRACK_TILTED) != on) Click(IDC_TRACK_TILTED);
        ASSERT_EQ(TrackedSettings().tilted, on);
    }

    AxisDouble rotator;
};

TEST_F(FollowTrackingTest, ADoubleClickOnASatelliteFollowsIt) {
    DoubleClickSat("BRAVO");
    ASSERT_NE(app.trackDialog, 0);
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("BRAVO")));
    EXPECT_EQ(app.trackedSat, SatIdOf(Sat("BRAVO")));
    EXPECT_EQ(Caption(), "Tracking BRAVO");
    const Position position = WholePosition(Sat("BRAVO"));
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), std::to_string(static_cast<int>(position.azimuth)));
    EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), std::to_string(static_cast<int>(position.elevation)));
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), Aim(Sat("BRAVO")).azimuth, 0.01);
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), Aim(Sat("BRAVO")).elevation);
    EXPECT_EQ(ItemText(IDC_TRACK_AZ_OFFSET), "+0");
    EXPECT_EQ(ItemText(IDC_TRACK_EL_OFFSET), "+0");
    int low = 0, high = 0;
    GetScrollRange(Item(IDC_TRACK_AZIMUTH_BAR), SB_CTL, &low, &high);
    EXPECT_EQ(low, -20);
    EXPECT_EQ(high, 20);
    GetScrollRange(Item(IDC_TRACK_ELEVATION_BAR), SB_CTL, &low, &high);
    EXPECT_EQ(low, -20);
    EXPECT_EQ(high, 20);

    // A double click on another satellite points the open dialog at that one.
    DragDialogAside();
    DoubleClickSat("CHARLIE");
    EXPECT_EQ(app.trackedSat, SatIdOf(Sat("CHARLIE")));
    EXPECT_EQ(Caption(), "Tracking CHARLIE");
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), Aim(Sat("CHARLIE")).azimuth, 0.01);
}

// Ctrl+T commands the satellite's direction first, not where the antenna stands: a move
// under way goes on.
TEST_F(FollowTrackingTest, CtrlTFollowsTheSelectedSatellite) {
    rotator.readBack[AXIS_AZIMUTH] = 33;
    rotator.readBack[AXIS_ELEVATION] = 4;
    ClickSat("ALPHA");
    Key('T', MK_CONTROL);
    ASSERT_NE(app.trackDialog, 0);
    EXPECT_EQ(Caption(), "Tracking ALPHA");
    // The opening in manual mode holds the antenna where it reads back; following begins
    // with the satellite.
    ASSERT_GE(rotator.commands[AXIS_AZIMUTH].size(), 2u);
    ASSERT_GE(rotator.commands[AXIS_ELEVATION].size(), 2u);
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH][0], 33);
    for (size_t i = 1; i < rotator.commands[AXIS_AZIMUTH].size(); ++i)
        EXPECT_NEAR(rotator.commands[AXIS_AZIMUTH][i], Aim(Sat("ALPHA")).azimuth, 0.01)
            << "command " << i << ": not the standing 33 again";
    for (size_t i = 1; i < rotator.commands[AXIS_ELEVATION].size(); ++i)
        EXPECT_EQ(rotator.commands[AXIS_ELEVATION][i], Aim(Sat("ALPHA")).elevation)
            << "command " << i << ": not the standing 4 again";

    // A single click selects another satellite but leaves the dialog where it is; Ctrl+T
    // points it at the new selection.
    DragDialogAside();
    ClickSat("CHARLIE");
    EXPECT_EQ(app.trackedSat, SatIdOf(Sat("ALPHA")));
    Key('T', MK_CONTROL);
    EXPECT_EQ(app.trackedSat, SatIdOf(Sat("CHARLIE")));
    EXPECT_EQ(Caption(), "Tracking CHARLIE");
}

// Degrees as computed, the antenna waiting where the next pass rises for a satellite below
// the horizon, the azimuth correction added and the sum brought into one turn, the elevation held
// between the horizon and the zenith.
TEST_F(FollowTrackingTest, EachUpdateCommandsTheSatellitesPositionWithTheCorrections) {
    struct Row {
        double azimuth;
        double elevation;
        int16_t azCorrection;
        int16_t elCorrection;
        double expectedAzimuth;
        double expectedElevation;
        const char* why;
    };
    const Row rows[] = {
        {100.0, -12.5, 0, 0, kRise, 0, "below the horizon it waits where the next pass rises"},
        {200.2, 45.9, 0, 0, 200.2, 45.9, "degrees are not cut toward zero"},
        {359.7, 10.0, 0, 0, 359.7, 10, "just west of north"},
        {359.7, 10.0, 2, 0, 1.7, 10, "359.7 + 2 is 1.7: past north into the next turn"},
        {0.5, 10.0, -3, 0, 357.5, 10, "0.5 - 3 is 357.5, not a negative azimuth"},
        {90.0, 10.0, 20, 5, 110, 15, "both corrections at work"},
        {90.0, 1.0, 0, -3, 90, 0, "a correction does not take the antenna below the horizon"},
        {90.0, -30.0, 0, -3, kRise, 0, "nor one below the horizon further down"},
        {90.0, 89.5, 0, 3, 90, 90, "nor untilted past the zenith"},
    };
    DoubleClickSat("ALPHA");
    ASSERT_NE(app.trackDialog, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        CorrectAzimuth(row.azCorrection);
        CorrectElevation(row.elCorrection);
        SatMovesTo("ALPHA", row.azimuth, row.elevation);
        const double azimuth = row.expectedAzimuth != kRise
                                   ? row.expectedAzimuth
                                   : std::fmod(NextPass(Sat("ALPHA")).aosAzimuth + 360, 360);
        EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), azimuth,
                    row.expectedAzimuth != kRise ? 1e-9 : 0.01);
        EXPECT_NEAR(LastCommand(rotator, AXIS_ELEVATION), row.expectedElevation, 1e-9);
        char correction[8];
        std::snprintf(correction, sizeof correction, "%+d", row.azCorrection);
        EXPECT_EQ(ItemText(IDC_TRACK_AZ_OFFSET), correction);
        std::snprintf(correction, sizeof correction, "%+d", row.elCorrection);
        EXPECT_EQ(ItemText(IDC_TRACK_EL_OFFSET), correction);
        EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_AZIMUTH_BAR), SB_CTL), row.azCorrection);
        EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_ELEVATION_BAR), SB_CTL), -row.elCorrection);
    }
}

// Tilted over, the rotator reaches the satellite by the opposite azimuth and the mirrored
// elevation, and an elevation correction raises the antenna by tilting it back.
TEST_F(FollowTrackingTest, TiltedWithAnElevationCorrection) {
    struct Row {
        double azimuth;
        double elevation;
        int16_t elCorrection;
        double expectedAzimuth;
        int16_t expectedElevation;
        const char* why;
    };
    const Row rows[] = {
        {100.0, 30.0, 3, 280, 147, "180 - 30 - 3"},
        {250.0, 30.0, 3, 70, 147, "the opposite azimuth below 180"},
        {100.0, -5.0, -3, kRise, 180,
         "below the horizon: the rise, no further than the far horizon"},
        {100.0, 89.0, 3, 280, 88, "near the zenith"},
    };
    DoubleClickSat("ALPHA");
    ASSERT_NE(app.trackDialog, 0);
    SetTilted(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        CorrectElevation(row.elCorrection);
        SatMovesTo("ALPHA", row.azimuth, row.elevation);
        const double rise = NextPass(Sat("ALPHA")).aosAzimuth;
        const double azimuth = row.expectedAzimuth != kRise ? row.expectedAzimuth
                               : rise < 180                 ? rise + 180
                                                            : rise - 180;
        EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), azimuth, 0.01);
        EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), row.expectedElevation);
    }
    EXPECT_EQ(ItemText(IDC_TRACK_EL_OFFSET), "+3");
}

TEST_F(FollowTrackingTest, OKChangesNothingInFollowMode) {
    DoubleClickSat("ALPHA");
    SatMovesTo("ALPHA", 123.4, 21.0);
    const size_t azimuthCommands = rotator.commands[AXIS_AZIMUTH].size();
    const size_t elevationCommands = rotator.commands[AXIS_ELEVATION].size();
    TypeInto(IDC_TRACK_AZIMUTH, "10");
    TypeInto(IDC_TRACK_ELEVATION, "5");
    Click(IDOK);
    EXPECT_EQ(TrackedSettings().azimuth, 123);
    EXPECT_EQ(TrackedSettings().elevation, 21);
    EXPECT_EQ(TrackedDirection().azimuth, 123.4) << "the satellite's direction, not the one typed";
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), azimuthCommands);
    EXPECT_EQ(rotator.commands[AXIS_ELEVATION].size(), elevationCommands);
    EXPECT_EQ(app.trackedSat, SatIdOf(Sat("ALPHA")));
}

TEST_F(FollowTrackingTest, HidingTheFollowedSatelliteReturnsToManualMode) {
    DoubleClickSat("BRAVO");
    ASSERT_EQ(Caption(), "Tracking BRAVO");
    CorrectAzimuth(4);
    SatMovesTo("BRAVO", 150.0, 20.0);
    HideSat("BRAVO");
    EXPECT_EQ(app.trackedSat, kNoSat);
    EXPECT_EQ(Caption(), "Tracking ");
    EXPECT_EQ(ItemText(IDC_TRACK_AZ_OFFSET), "");
    EXPECT_EQ(ItemText(IDC_TRACK_EL_OFFSET), "");
    int low = 0, high = 0;
    GetScrollRange(Item(IDC_TRACK_AZIMUTH_BAR), SB_CTL, &low, &high);
    EXPECT_EQ(high, 359);
    // Manual mode holds the last position, without the correction.
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "150");
    EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), 150);
    EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_AZIMUTH_BAR), SB_CTL), 150);

    // Updates of the other satellites move nothing now.
    const size_t commands = rotator.commands[AXIS_AZIMUTH].size();
    DragDialogAside();
    ClickSat("ALPHA");
    Choose(IDM_STEP);
    RunFor(2000);
    Choose(IDM_STOP);
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), commands);
}

// Followed from manual mode, the rotator is first commanded the satellite's direction, not
// the manual one, which would stop a move under way.
TEST_F(FollowTrackingTest, FollowingStartsFromTheSatellitesDirection) {
    DoubleClickSat("BRAVO");
    SatMovesTo("BRAVO", 150.3, 20.6);
    HideSat("BRAVO");
    ASSERT_EQ(app.trackedSat, kNoSat);
    EXPECT_EQ(TrackedDirection().azimuth, 150) << "back in manual mode in whole degrees";
    EXPECT_EQ(TrackedDirection().elevation, 20);
    TypeAndEnter(IDC_TRACK_AZIMUTH, "10.5");
    ASSERT_EQ(TrackedSettings().azimuth, 10);
    const size_t azimuths = rotator.commands[AXIS_AZIMUTH].size();
    const size_t elevations = rotator.commands[AXIS_ELEVATION].size();
    DragDialogAside();
    DoubleClickSat("CHARLIE");
    ASSERT_EQ(app.trackedSat, SatIdOf(Sat("CHARLIE")));
    ASSERT_GT(rotator.commands[AXIS_AZIMUTH].size(), azimuths);
    ASSERT_GT(rotator.commands[AXIS_ELEVATION].size(), elevations);
    const Position aim = Aim(Sat("CHARLIE"));
    EXPECT_NEAR(rotator.commands[AXIS_AZIMUTH][azimuths], aim.azimuth, 0.01);
    EXPECT_EQ(rotator.commands[AXIS_ELEVATION][elevations], aim.elevation);
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), aim.azimuth, 0.01);
}

TEST_F(FollowTrackingTest, ANewElementFileEndsTheFollowingOfItsOldWindows) {
    DoubleClickSat("BRAVO");
    ClickSat("ALPHA"); // selects another satellite; the dialog keeps following BRAVO
    ASSERT_EQ(Caption(), "Tracking BRAVO");
    const SatId old = app.trackedSat;
    {
        std::ofstream other("other.sat", std::ios::binary);
        for (const char* name : {"ECHO", "FOXTROT", "ALPHA", "BRAVO"})
            other << "Satellite: " << name
                  << "\nEpoch time: 26350.0\nInclination: 50.0 deg\nMean motion: 15.0 "
                     "rev/day\n\n";
    }
    ASSERT_EQ(ReloadSatelliteFile("other.sat"), 1);
    // At once, not when a posted message comes round: the new set's windows exist already.
    EXPECT_EQ(app.trackedSat, kNoSat) << "the satellite followed, id " << old << ", is gone";
    EXPECT_EQ(SatRecordOf(old), nullptr) << "and its id names no satellite of the new set";
    EXPECT_EQ(Caption(), "Tracking ");
    Pump();
    EXPECT_EQ(app.trackedSat, kNoSat);

    // No update of the new set, under whatever handles, turns the antenna.
    const size_t commands = rotator.commands[AXIS_AZIMUTH].size();
    Choose(IDM_STEP);
    RunFor(2000);
    Choose(IDM_STOP);
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), commands);
}

// The corrections are the user's for the whole run of the program.
TEST_F(FollowTrackingTest, CorrectionsSurviveClosingAndReopening) {
    DoubleClickSat("BRAVO");
    CorrectAzimuth(-6);
    CorrectElevation(2);
    Click(IDCANCEL);
    ASSERT_EQ(app.trackDialog, 0);
    DoubleClickSat("BRAVO");
    ASSERT_NE(app.trackDialog, 0);
    EXPECT_EQ(ItemText(IDC_TRACK_AZ_OFFSET), "-6");
    EXPECT_EQ(ItemText(IDC_TRACK_EL_OFFSET), "+2");
    const Position position = Aim(Sat("BRAVO"));
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), std::fmod(position.azimuth - 6 + 360, 360),
                0.01);
    RunFor(kStatusPeriodMs);
    Shoot(app.mainWindow, "dialog-track-follow.png");
}

// While the clock runs, every advance of the followed satellite in a pass commands its new
// position; below the horizon nothing is commanded once the antenna waits at the rise.
TEST_F(FollowTrackingTest, TheRotatorFollowsTheSatelliteAsTheClockRuns) {
    app.realTime = 0;
    shellState.automatic = 0;
    app.stepSeconds = 20;
    DoubleClickSat("ALPHA");
    ASSERT_LT(Sat("ALPHA") != 0 ? SatRecordOf(SatIdOf(Sat("ALPHA")))->state.elevation : 1, 0)
        << "the fixture's ALPHA is below the horizon at the start";
    const size_t waiting = rotator.commands[AXIS_AZIMUTH].size();
    const auto up = [this] { return SatRecordOf(SatIdOf(Sat("ALPHA")))->state.elevation > 0; };
    for (int tick = 0; tick < 5000 && !up(); ++tick) {
        Choose(IDM_STEP);
        Pump();
    }
    ASSERT_TRUE(up()) << "no pass in a day";
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), waiting + 1)
        << "below the horizon only the first update in a pass commands";
    for (int tick = 0; tick < 3 && up(); ++tick) {
        const size_t before = rotator.commands[AXIS_AZIMUTH].size();
        Choose(IDM_STEP);
        Pump();
        if (!up()) break;
        EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), before + 1);
        const Position position = WholePosition(Sat("ALPHA"));
        EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), position.azimuth);
        EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), position.elevation);
        EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), std::to_string(static_cast<int>(position.azimuth)));
    }
}

// Before a pass the rotator is told it whole, once: the direction at the rise the model's pass
// finder gives, the directions it will be commanded at each step of the pass, and the one at
// the set, so that one with end stops can start it on the right side. Below the horizon the
// antenna is sent once to where the pass rises and waits there. A two-line set's pass is its
// SGP4 propagation's, as its commands are.
class ComingPassTest : public TrackDialogTest {
  protected:
    void ExpectThePassTold(const char* name) {
        profile = std::string("[PELIK]\nSatDefault=") + name + ";\n";
        UseDouble(&rotator);
        ASSERT_TRUE(Start());
        app.realTime = 0;
        shellState.automatic = 0;
        app.stepMinutes = 0;
        app.stepSeconds = 20; // the prediction's own step: its points fall on the ticks
        DoubleClickSat(name);
        ASSERT_EQ(app.trackedSat, SatIdOf(Sat(name)));
        const auto elevation = [this, name] {
            SatRecord* record = SatRecordOf(SatIdOf(Sat(name)));
            return record->state.elevation;
        };
        ASSERT_FALSE(elevation() > 0) << "the fixture's satellites are down at the start";
        ASSERT_EQ(rotator.plans, 1) << "told at once, a day ahead at most";
        const std::vector<double> plan = rotator.plan;
        ASSERT_GT(plan.size(), 4u);
        const Pass pass = NextPass(Sat(name));
        EXPECT_NEAR(plan.front(), pass.aosAzimuth, 0.01) << "from the rise";
        EXPECT_NEAR(plan.back(), pass.losAzimuth, 0.01) << "to the set";
        EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), plan.front(), 1e-9) << "waits at the rise";
        EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 0);
        const size_t waiting = rotator.commands[AXIS_AZIMUTH].size();
        int ticksToRise = 0;
        while (!(elevation() > 0) && ticksToRise < 5000) {
            Choose(IDM_STEP);
            Pump();
            ++ticksToRise;
        }
        EXPECT_GT(ticksToRise, 0) << "told before it rises";
        EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), waiting + 1)
            << "nothing commanded while it waits";
        for (size_t point = 1; point + 1 < plan.size(); ++point) {
            ASSERT_GT(elevation(), 0) << "point " << point << " of " << plan.size();
            EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), plan[point], 1e-6) << "point " << point;
            Choose(IDM_STEP);
            Pump();
        }
        EXPECT_FALSE(elevation() > 0) << "the pass ends where the plan does";
        EXPECT_EQ(rotator.plans, 2) << "told once, and at the set the next pass";
    }

    AxisDouble rotator;
};

TEST_F(ComingPassTest, IsToldBeforeItRises) {
    ExpectThePassTold("ALPHA");
}

TEST_F(ComingPassTest, OfATwoLineSetIsItsOwnModels) {
    // ALPHA's orbit as a two-line set, which the tracker places by SGP4.
    elements = "OSPREY-2\r\n"
               "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\r\n"
               "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n";
    ExpectThePassTold("OSPREY-2");
    SatRecord* record = SatRecordOf(SatIdOf(Sat("OSPREY-2")));
    EXPECT_EQ(record->model, SAT_MODEL_SGP4);
}

// A day of one low satellite in simulation, on an interface sent a target when it moved by a
// degree: each update's commands and the azimuth the antenna travels, below the horizon and
// in the passes.
class DayOfPassesTest : public TrackDialogTest {
  protected:
    void SetUp() override {
        TrackDialogTest::SetUp();
        rotator.threshold = 1;
    }
    void StartFollowing(const std::string& settings) {
        profile = "[PELIK]\nSatDefault=ALPHA;\n" + settings;
        UseDouble(&rotator);
        ASSERT_TRUE(Start());
        app.realTime = 0;
        shellState.automatic = 0;
        app.stepSeconds = 20;
        DoubleClickSat("ALPHA");
        ASSERT_EQ(app.trackedSat, SatIdOf(Sat("ALPHA")));
    }
    double Elevation() { return SatRecordOf(SatIdOf(Sat("ALPHA")))->state.elevation; }
    void Step() {
        Choose(IDM_STEP);
        Pump();
    }

    AxisDouble rotator;
};

// What the rotator would be sent of `azimuths` and `elevations` from `from` on: a target
// when it moved by the threshold, or by a tenth where `forced`; the count, and the azimuth
// travelled the short way added to `travel`.
int Sent(const std::vector<double>& azimuths, const std::vector<double>& elevations, size_t from,
         double threshold, double* last, double* lastElevation, double* travel) {
    int sent = 0;
    for (size_t i = from; i < azimuths.size() && i < elevations.size(); ++i) {
        const double moved =
            std::fmax(std::fabs(azimuths[i] - *last), std::fabs(elevations[i] - *lastElevation));
        if (moved < threshold) continue;
        *travel += std::fabs(std::remainder(azimuths[i] - *last, 360.0));
        *last = azimuths[i];
        *lastElevation = elevations[i];
        ++sent;
    }
    return sent;
}

// In a pass each update commands the satellite where it will be half a command interval on:
// on the faster axis half the threshold ahead of where it is.
TEST_F(DayOfPassesTest, InAPassTheAntennaIsCommandedHalfTheThresholdAhead) {
    StartFollowing("");
    for (int tick = 0; tick < 5000 && !(Elevation() > 0); ++tick)
        Step();
    ASSERT_GT(Elevation(), 0) << "no pass in a day";
    for (int tick = 0; tick < 10 && Elevation() > 0; ++tick) {
        const SatRecord* record = SatRecordOf(SatIdOf(Sat("ALPHA")));
        const double azimuth = record->state.azimuth;
        const double elevation = record->state.elevation;
        const double ahead = std::fmax(
            std::fabs(std::remainder(LastCommand(rotator, AXIS_AZIMUTH) - azimuth, 360.0)),
            std::fabs(LastCommand(rotator, AXIS_ELEVATION) - elevation));
        EXPECT_NEAR(ahead, 0.5, 0.05) << "tick " << tick;
        EXPECT_EQ(TrackedDirection().azimuth, azimuth) << "the satellite's own is shown";
        Step();
    }
}

// Below the horizon the antenna is sent once to where the next pass rises, instead of
// following the satellite round at elevation 0.
TEST_F(DayOfPassesTest, BelowTheHorizonItWaitsWhereTheNextPassRises) {
    StartFollowing("");
    double last = LastCommand(rotator, AXIS_AZIMUTH);
    double lastElevation = LastCommand(rotator, AXIS_ELEVATION);
    double oldLast = last, oldLastElevation = 0;
    double travel[2] = {0, 0}; // below the horizon, above it
    double oldTravel = 0;      // following at elevation 0 below it
    int sent[2] = {1, 0};      // the first wait was sent on following
    int oldSent = 0;
    int passes = 0;
    bool up = Elevation() > 0;
    const int32_t end = ClockTime() + 86400;
    while (ClockTime() < end) {
        const size_t from = rotator.commands[AXIS_AZIMUTH].size();
        Step();
        const bool nowUp = Elevation() > 0;
        if (nowUp && !up) ++passes;
        up = nowUp;
        sent[up ? 1 : 0] += Sent(rotator.commands[AXIS_AZIMUTH], rotator.commands[AXIS_ELEVATION],
                                 from, up ? 1 : 0.1, &last, &lastElevation, &travel[up ? 1 : 0]);
        if (!up) {
            const std::vector<double> azimuth = {SatRecordOf(SatIdOf(Sat("ALPHA")))->state.azimuth};
            oldSent += Sent(azimuth, {0}, 0, 1, &oldLast, &oldLastElevation, &oldTravel);
        }
    }
    std::printf("a day below the horizon: %d targets, %.0f degrees of azimuth (following at 0: "
                "%d, %.0f); in %d passes: %d targets, %.0f degrees\n",
                sent[0], travel[0], oldSent, oldTravel, passes, sent[1], travel[1]);
    ASSERT_GT(passes, 1);
    EXPECT_LE(sent[0], passes + 1) << "one target to each rise";
    EXPECT_LE(travel[0], 180.0 * (passes + 1)) << "at most half a turn to each rise";
}

// With a park position the antenna parks while the next pass is more than RotatorParkAfter
// away, goes to where it rises when it comes nearer, and parks at the set and when the
// dialog closes. The park position is the rotator's own: no correction, no tilt.
TEST_F(DayOfPassesTest, ItParksWhileTheNextPassIsFarAndWhenTheDialogCloses) {
    StartFollowing("RotatorPark=200,10\nRotatorParkAfter=2\n");
    ClickBar(IDC_TRACK_AZIMUTH_BAR, BarPart::LINE_DOWN, 5);
    ASSERT_EQ(TrackedSettings().azOffset, 5);
    const Pass pass = NextPass(Sat("ALPHA"));
    ASSERT_GT(pass.aosTime - ClockTime(), 300) << "the fixture's first pass is far";
    EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), 200);
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 10);
    const size_t parked = rotator.commands[AXIS_AZIMUTH].size();
    while (pass.aosTime - ClockTime() > 120 + 20)
        Step();
    EXPECT_EQ(rotator.commands[AXIS_AZIMUTH].size(), parked) << "nothing while parked";
    while (pass.aosTime - ClockTime() > 120)
        Step();
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), std::fmod(pass.aosAzimuth + 5, 360), 0.01);
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 0);
    while (ClockTime() < pass.losTime + 20)
        Step();
    EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), 200) << "parked at the set";
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 10);

    while (NextPass(Sat("ALPHA")).aosTime - ClockTime() > 100)
        Step();
    ASSERT_NE(LastCommand(rotator, AXIS_AZIMUTH), 200) << "waiting at the rise";
    Click(IDCANCEL);
    ASSERT_EQ(app.trackDialog, 0);
    EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), 200) << "parked as the dialog closes";
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 10);
}

// On a rotator turning over the zenith, a pass that would turn round at the azimuth stop is
// followed tilted over for the whole of it, and the TILTED box shows it.
TEST_F(DayOfPassesTest, APassOverTheStopIsFollowedTiltedOver) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    app.realTime = 0;
    shellState.automatic = 0;
    app.stepSeconds = 20;
    // The stop where the satellite culminates: the pass crosses it.
    const Pass pass = NextPass(Sat("ALPHA"));
    ASSERT_GT(pass.aosTime, 0);
    rotator.hasStops = true;
    rotator.low = pass.culminationAzimuth;
    rotator.high = pass.culminationAzimuth + 360;
    DoubleClickSat("ALPHA");
    ASSERT_EQ(app.trackedSat, SatIdOf(Sat("ALPHA")));
    EXPECT_TRUE(Checked(IDC_TRACK_TILTED)) << "chosen for the pass to come";
    const double rise = pass.aosAzimuth < 180 ? pass.aosAzimuth + 180 : pass.aosAzimuth - 180;
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), rise, 0.01) << "waits tilted at the rise";
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 180);
    // The rotator is told the pass on the tilted side, where it keeps within the stops.
    ASSERT_EQ(rotator.plans, 1);
    EXPECT_NEAR(rotator.plan.front(), rise, 0.01);
    while (ClockTime() < pass.aosTime)
        Step();
    int steps = 0;
    for (; Elevation() > 0; ++steps) {
        EXPECT_TRUE(Checked(IDC_TRACK_TILTED));
        EXPECT_GT(LastCommand(rotator, AXIS_ELEVATION), 90) << "over the zenith";
        Step();
    }
    EXPECT_GT(steps, 3);
}

// In real time, between two steps of the map, the antenna goes on after the satellite on a
// rotator with a threshold: commanded at the dialog's link timer, and where the next step
// finds the satellite, so that a step brings no jump.
TEST_F(DayOfPassesTest, InRealTimeTheAntennaFollowsBetweenTwoSteps) {
    station = "# south of CHARLIE\nSOUTH -82.0 -30.0 0\n"; // CHARLIE is up at the start
    profile = "[PELIK]\nSatDefault=CHARLIE;\n";
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    DoubleClickSat("CHARLIE");
    ASSERT_EQ(app.trackedSat, SatIdOf(Sat("CHARLIE")));
    ASSERT_GT(SatRecordOf(SatIdOf(Sat("CHARLIE")))->state.elevation, 0);
    Choose(IDM_STEP); // real time, running: a step every 5 s
    ASSERT_EQ(app.running, 1);
    RunFor(100);
    for (int step = 0; step < 3; ++step) {
        const int32_t at = ClockTime();
        const size_t from = rotator.commands[AXIS_AZIMUTH].size();
        while (ClockTime() == at)
            RunFor(100);
        const std::vector<double>& azimuths = rotator.commands[AXIS_AZIMUTH];
        const size_t to = azimuths.size();
        ASSERT_GE(to - from, 30u) << "commanded at the link timer between two steps";
        // The last before the step and the one the step gives are where the satellite is
        // then: within what it moves in a tenth of a second.
        EXPECT_NEAR(azimuths[to - 2], azimuths[to - 1], 0.2) << "step " << step;
        double moved = 0;
        for (size_t i = from + 1; i < to; ++i)
            moved =
                std::fmax(moved, std::fabs(std::remainder(azimuths[i] - azimuths[i - 1], 360.0)));
        EXPECT_LT(moved, 0.5) << "no jump between two commands";
    }
    Choose(IDM_STOP);
}

// The clock set back (the step dialog, a double click in the Passes window) is a new start:
// the antenna waits where the next pass from the new time rises, not the one found before.
TEST_F(DayOfPassesTest, AClockSetBackWaitsForThePassFromTheNewTime) {
    StartFollowing("");
    ASSERT_FALSE(Elevation() > 0);
    const Pass before = NextPass(Sat("ALPHA"));
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), before.aosAzimuth, 0.01);
    for (const int32_t back : {4 * 3600, 9 * 3600, 17 * 3600}) {
        SCOPED_TRACE(back);
        ASSERT_TRUE(ClockSetTo(ClockTime() - back));
        PostMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
        Pump();
        if (Elevation() > 0) continue; // in a pass: followed, as every test of it says
        const Pass pass = NextPass(Sat("ALPHA"));
        ASSERT_NE(pass.aosTime, before.aosTime);
        EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), pass.aosAzimuth, 0.01);
        EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 0);
    }
}

// From another station the next pass rises elsewhere and at another time: the antenna waits
// for that one.
TEST_F(DayOfPassesTest, AnotherStationWaitsForItsOwnNextPass) {
    StartFollowing("");
    ASSERT_FALSE(Elevation() > 0);
    const Pass before = NextPass(Sat("ALPHA"));
    Station elsewhere = *CurrentStation();
    elsewhere.latitude = -33.9;
    elsewhere.longitude = 18.4;
    SetStation(&elsewhere);
    PostMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    Pump();
    if (Elevation() > 0) GTEST_SKIP() << "ALPHA is up from there";
    const Pass pass = NextPass(Sat("ALPHA"));
    ASSERT_GT(std::fabs(pass.aosTime - before.aosTime), 60);
    EXPECT_NEAR(LastCommand(rotator, AXIS_AZIMUTH), pass.aosAzimuth, 0.01);
}
