// The advance of the program clock: Step! and Stop!, the simulation tick, real time, and the
// clock's 32-bit range.
#include "TrackerFixture.h"

#include <vector>

#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/Advance.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/dlg/MenuLayout.h"

namespace {

UINT MenuFlags(int item, UINT by) {
    return GetMenuState(GetMenu(app.mainWindow), item, by);
}

// Only the grayed bit is tested, since the state word can carry other flags as well. Popups on the
// bar are asked for by position, commands by their id.
bool Grayed(int item, UINT by = MF_BYCOMMAND) {
    return (MenuFlags(item, by) & MF_GRAYED) != 0;
}

} // namespace

// Starts the tracker with two satellites for each test. Time is the headless backend's: RunFor()
// lets time pass with the message loop at work, while HeadlessAdvance() moves it without handling
// messages. Tests that skip Simulate() run in real time, where a step takes the system clock's
// time.
class AdvanceTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        // Set before Start(), so that the program comes up with the two satellites which the tests
        // later hide or click by name.
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;\n";
        ASSERT_TRUE(Start());
    }
    // Simulation from the start time, as the step dialog sets it with real time off.
    void Simulate() {
        // With real time off a step adds the step length to the program clock, so the expected
        // times follow from the number of steps alone.
        app.realTime = 0;
        ASSERT_TRUE(ClockSetTo(kFixtureEpoch));
    }
};

TEST_F(AdvanceTest, StepWithAutomaticRunsAndGraysTheMenuUntilStop) {
    Simulate();
    Choose(IDM_STEP);
    EXPECT_EQ(app.running, 1);
    for (int position = 0; position <= 3; ++position)
        EXPECT_TRUE(Grayed(position, MF_BYPOSITION)) << "popup " << position;
    EXPECT_TRUE(Grayed(IDM_STEP));
    EXPECT_FALSE(Grayed(IDM_STOP));
    EXPECT_FALSE(Grayed(IDM_TRACK));
    EXPECT_EQ(ClockTime(), kFixtureEpoch + 5) << "Step! advances at once";

    RunFor(1000);
    // The first 5 s come from the step made by the command itself; 1000 ms then hold five ticks of
    // 5 s, which gives 30 s in all.
    EXPECT_EQ(ClockTime(), kFixtureEpoch + 5 + 5 * 5) << "one step per 200 ms";

    Choose(IDM_STOP);
    EXPECT_EQ(app.running, 0);
    for (int position = 0; position <= 3; ++position)
        EXPECT_FALSE(Grayed(position, MF_BYPOSITION)) << "popup " << position;
    EXPECT_FALSE(Grayed(IDM_STEP));
    EXPECT_TRUE(Grayed(IDM_STOP));
    const int32_t stopped = ClockTime();
    RunFor(2000);
    EXPECT_EQ(ClockTime(), stopped);
}

TEST_F(AdvanceTest, StopLeavesNoTickEvenOneAlreadyDue) {
    Simulate();
    Choose(IDM_STEP);
    // Read after the command, so the step made at once is already counted and any later change
    // must come from a tick.
    const int32_t before = ClockTime();
    // The next tick falls due while the program is busy: it waits for the loop.
    HeadlessAdvance(250);
    // At 250 ms the 200 ms tick is already due but not yet handled, so stopping has to cover that
    // one as well as the timer.
    Choose(IDM_STOP);
    RunFor(1000);
    EXPECT_EQ(ClockTime(), before);
}

TEST_F(AdvanceTest, StepWithoutAutomaticAdvancesOnceAndStaysStopped) {
    shellState.automatic = 0;
    // Seven seconds differ from the 5 s step on purpose: a clock that added its step would show 5,
    // one read from the system shows 7.
    HeadlessAdvance(7000);
    Choose(IDM_STEP);
    EXPECT_EQ(app.running, 0);
    EXPECT_FALSE(Grayed(IDM_STEP));
    EXPECT_TRUE(Grayed(IDM_STOP));
    EXPECT_EQ(ClockTime(), kFixtureEpoch + 7) << "real time: the system clock, once";
    RunFor(20000);
    EXPECT_EQ(ClockTime(), kFixtureEpoch + 7);
}

TEST_F(AdvanceTest, StepWithNoSatelliteShownDoesNothing) {
    HideSat("ALPHA");
    HideSat("BRAVO");
    Simulate();
    Choose(IDM_STEP);
    EXPECT_EQ(app.running, 0);
    EXPECT_EQ(ClockTime(), kFixtureEpoch);
}

TEST_F(AdvanceTest, RealTimeRefreshesOncePerStepFromTheSystemClock) {
    Choose(IDM_STEP);
    EXPECT_EQ(ClockTime(), kFixtureEpoch);
    // 4900 and 200 ms lie on either side of the 5 s refresh; the next 5000 ms end at 10.1 s, just
    // past the second one.
    RunFor(4900);
    EXPECT_EQ(ClockTime(), kFixtureEpoch) << "no refresh before the step is over";
    RunFor(200);
    EXPECT_EQ(ClockTime(), kFixtureEpoch + 5);
    RunFor(5000);
    EXPECT_EQ(ClockTime(), kFixtureEpoch + 10);
    Choose(IDM_STOP);
}

TEST_F(AdvanceTest, LongStepsAreExactInSimulationAndTimedInFullInRealTime) {
    Simulate();
    shellState.automatic = 0;
    app.stepMinutes = 1200;
    app.stepSeconds = 0;
    Choose(IDM_STEP);
    EXPECT_EQ(ClockTime(), kFixtureEpoch + 72000) << "1200 minutes are 72,000 s";

    // Real time with a step longer than 65.535 s: the interval is not cut to 16 bits.
    app.realTime = 1;
    shellState.automatic = 1;
    app.stepMinutes = 2;
    app.stepSeconds = 0;
    Choose(IDM_STEP);
    // The first real-time step takes the clock from the simulated time back to the system's, so
    // the base for the next check is read only after it.
    const int32_t first = ClockTime();
    // Two minutes are 120,000 ms; cut to 16 bits they would be 54,464 ms, and a tick would show
    // within this wait.
    RunFor(119000);
    EXPECT_EQ(ClockTime(), first) << "no tick before 120 s";
    RunFor(1000);
    EXPECT_EQ(ClockTime(), first + 120);
    Choose(IDM_STOP);
}

TEST_F(AdvanceTest, AStepPastJanuary2038IsRefusedAndTheClockStays) {
    app.realTime = 0;
    shellState.automatic = 0;
    // Three seconds below the limit, so a 5 s step would pass it by two.
    ASSERT_TRUE(ClockSetTo(INT32_MAX - 3));
    Choose(IDM_STEP);
    EXPECT_EQ(ClockTime(), INT32_MAX - 3);
    // The year is counted from 1900, so 138 is 2038.
    EXPECT_EQ(programClock.brokenDown.year, 138) << "still 2038, not 1901";
    // Widened to 64 bits before the addition, as the sum would overflow in 32 bits before the
    // clock could refuse it.
    EXPECT_FALSE(ClockSetTo(int64_t{INT32_MAX} + 1));
    EXPECT_FALSE(ClockSetTo(int64_t{INT32_MIN} - 1));
    EXPECT_EQ(ClockTime(), INT32_MAX - 3);
}

TEST_F(AdvanceTest, RealTimeAfter2038LeavesTheClockWhereItWas) {
    shellState.automatic = 0;
    HeadlessSetEpoch(int64_t{INT32_MAX} + 100);
    Choose(IDM_STEP);
    EXPECT_EQ(ClockTime(), kFixtureEpoch);
}

TEST_F(AdvanceTest, WithoutAFreeTimerTheRunHasNoTicksUntilStop) {
    // Take every timer of the window system.
    HWND info = app.infoWindow;
    // Each timer needs an id of its own, because setting the same id again would replace the timer
    // instead of taking another. The long interval keeps them from firing during the test.
    for (UINT id = 100; SetTimer(info, id, 100000) != 0; ++id) {
    }
    Simulate();
    ClearMessageBoxLog();
    Choose(IDM_STEP);
    EXPECT_EQ(app.running, 1);
    ASSERT_FALSE(MessageBoxLog().empty());
    EXPECT_EQ(MessageBoxLog().back().text, "No more timers available");
    EXPECT_EQ(MessageBoxLog().back().style & MB_ICONMASK, MB_ICONHAND);
    // The step made at once may already have moved the clock, so the check for missing ticks
    // starts from here.
    const int32_t after = ClockTime();
    RunFor(1000);
    EXPECT_EQ(ClockTime(), after);
    Choose(IDM_STOP);
    EXPECT_EQ(app.running, 0);
}

TEST_F(AdvanceTest, AnAdvanceGivesTheMissingTimerAndTheMainWindowTellsOfIt) {
    HWND info = app.infoWindow;
    for (UINT id = 100; SetTimer(info, id, 100000) != 0; ++id) {
    }
    Simulate();
    // Set directly instead of through Step!, so that Advance() can be called by itself and its
    // result seen before the main window reports anything.
    app.running = 1;
    ClearMessageBoxLog();
    const int32_t before = ClockTime();
    EXPECT_EQ(Advance(), AdvanceResult::NoTimer);
    EXPECT_NE(ClockTime(), before) << "the advance itself was made";
    EXPECT_TRUE(MessageBoxLog().empty()) << "the advance only gives the fault";
    SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].text, "No more timers available");
    app.running = 0;
    ClearMessageBoxLog();
    EXPECT_EQ(Advance(), AdvanceResult::Done) << "a stopped clock arms no timer";
    EXPECT_TRUE(MessageBoxLog().empty());
}

// The range circle moves with the selected satellite, so each step hides the map while the
// satellites move and draws it anew. A person must never see the window behind it: every
// picture the screen shows has the map in it.
TEST_F(AdvanceTest, TheScreenShowsOnlyFinishedMapsWhileSteppingWithTheRangeCircle) {
    Simulate();
    // Selects ALPHA first, since the range circle belongs to the selected satellite.
    ClickWindow(Sat("ALPHA"), 2, 2);
    Choose(IDM_RANGE_CIRCLE);
    ASSERT_EQ(app.showRangeCircle, 1);
    RECT map;
    GetWindowRect(app.mapWindow, &map);
    int pictures = 0;
    int blankMaps = 0;
    // One pixel that is not white is enough to pass a picture, so the scan returns there; only a
    // wholly white map area reaches the blank count.
    HeadlessSetPresentHook([&](const Surface& screen) {
        ++pictures;
        for (int y = map.top; y < map.bottom; ++y)
            for (int x = map.left; x < map.right; ++x)
                if (screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) +
                                  static_cast<size_t>(x)] != 0xFFFFFFu)
                    return;
        ++blankMaps;
    });
    Choose(IDM_STEP);
    RunFor(3000);
    Choose(IDM_STOP);
    // The hook refers to this test's local variables and must be gone before they are.
    HeadlessSetPresentHook({});
    // Keeps the blank count from passing for want of pictures: 3000 ms hold about fifteen ticks.
    EXPECT_GT(pictures, 10) << "the screen is shown as the steps go on";
    EXPECT_EQ(blankMaps, 0) << "of " << pictures << " pictures";
}

// Every click on Step! on the menu bar is a step, also the second of two that come as quickly
// as a double click.
TEST_F(AdvanceTest, EveryClickOnStepIsAStep) {
    Simulate();
    shellState.automatic = 0;
    const HMENU bar = GetMenu(app.mainWindow);
    int step = -1;
    // The item rectangles are listed by position, so the command's position on the bar has to be
    // found first.
    for (int position = 0; position < GetMenuItemCount(bar); ++position)
        if (GetMenuItemID(bar, position) == IDM_STEP) step = position;
    const std::vector<RECT> items = dlg::MenuBarItemRects(app.mainWindow);
    ASSERT_GE(step, 0);
    ASSERT_LT(static_cast<size_t>(step), items.size());
    const RECT& item = items[static_cast<size_t>(step)];
    const int x = (item.left + item.right) / 2;
    const int y = (item.top + item.bottom) / 2;
    // The gaps fall below and above 500 ms, the usual Windows double-click time.
    for (const uint32_t apartMs : {450u, 100u, 2000u}) {
        SCOPED_TRACE(apartMs);
        const int32_t before = ClockTime();
        HeadlessClick(x, y);
        Pump();
        RunFor(apartMs);
        HeadlessClick(x, y);
        Pump();
        EXPECT_EQ(ClockTime(), before + 2 * StepSeconds());
        // Parts the rounds, so that the next first click is not taken together with this round's
        // last. With automatic off, the wait itself adds no step.
        RunFor(1000);
    }
}
