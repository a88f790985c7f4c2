// Start-up: the default set from the profile, the profile's map choice with its check marks,
// the start values, and the refusal of a second instance.
#include "TrackerFixture.h"

#include <cmath>
#include <cstring>
#include <string>

#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/SatPosition.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/MainWindow.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/user/Hooks.h"

namespace {

// MF_BYCOMMAND finds the item by its id in whichever submenu holds it, so the callers need not
// know its position.
bool Checked(int command) {
    return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
}

// Asks for both the visible window and the SAT_SHOWN flag, so a disagreement between the two
// counts as not shown. The test for 0 comes first because a satellite without an icon has no
// window whose flags could be read.
bool Shown(HWND window) {
    return window != 0 && IsWindowVisible(window) && (SatFlags(window) & SAT_SHOWN) != 0;
}

} // namespace

TEST_F(TrackerTest, DefaultSetOfTheProfileShowsExactlyThoseSatellites) {
    profile = "[PELIK]\nSatDefault=ALPHA;CHARLIE;\n";
    ASSERT_TRUE(Start());
    EXPECT_EQ(SatCount(), 4);
    EXPECT_EQ(app.shownCount, 2);
    EXPECT_TRUE(Shown(Sat("ALPHA")));
    EXPECT_FALSE(Shown(Sat("BRAVO")));
    EXPECT_TRUE(Shown(Sat("CHARLIE")));
    EXPECT_FALSE(Shown(Sat("NOWHERE")));
    // Being in the default set shows a satellite but does not select it.
    EXPECT_EQ(app.selectedSat, kNoSat);
}

// A semicolon ends a name; it does not merely separate two. "BRAVO;BRAVO;ALPHA" therefore holds
// two finished names, both BRAVO, and an unfinished ALPHA, which leaves one satellite shown.
TEST_F(TrackerTest, DefaultSetIgnoresANameWithoutItsSemicolonAndShowsATwiceNamedOneOnce) {
    profile = "[PELIK]\nSatDefault=BRAVO;BRAVO;ALPHA\n";
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Shown(Sat("BRAVO")));
    EXPECT_FALSE(Shown(Sat("ALPHA"))) << "text after the last ';' is no name";
    EXPECT_EQ(app.shownCount, 1) << "a name given twice is shown once";
}

TEST_F(TrackerTest, StartsStoppedOnTheWorldMapWithTheBuiltInChoices) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(app.shownCount, 0);
    EXPECT_EQ(app.realTime, 1);
    EXPECT_EQ(shellState.automatic, 1);
    EXPECT_EQ(app.stepMinutes, 0);
    EXPECT_EQ(app.stepSeconds, 5);
    EXPECT_EQ(app.running, 0);
    EXPECT_TRUE(Checked(IDM_WORLD));
    EXPECT_TRUE(Checked(IDM_SIMPLE));
    EXPECT_TRUE(Checked(IDM_LORES));
    EXPECT_FALSE(Checked(IDM_RANGE_CIRCLE));
    // The menu has to agree with the stopped clock: Stop is grayed while Step can be chosen.
    const HMENU menu = GetMenu(app.mainWindow);
    EXPECT_EQ(GetMenuState(menu, IDM_STOP, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, IDM_STEP, MF_BYCOMMAND) & MF_GRAYED, 0u);
    char title[64];
    GetWindowText(app.mainWindow, title, sizeof title);
    EXPECT_STREQ(title, "PELIK - Satellite Tracking");
    EXPECT_EQ(ClockTime(), kFixtureEpoch) << "the clock starts at the layer's time";
    EXPECT_EQ(app.mapSize.cx, 760);
    EXPECT_EQ(app.mapSize.cy, 380);
}

// One value of the profile's Map key and the command ids it should lead to. The letters count by
// position: map, style, resolution.
struct MapProfileRow {
    const char* value;
    int16_t map, style, resolution;
    const char* why;
};

// "EFM" gives Europe, filled and medium resolution. The length is judged before the letters, so
// "EF" and "EFML" change nothing although they begin with valid ones. In a value of three letters
// each stands alone: "XFQ" keeps the built-in map and resolution but still takes the F.
TEST_F(TrackerTest, ProfileMapValueSetsTheChoicesAndTheirCheckMarks) {
    const MapProfileRow rows[] = {
        {"EFM", IDM_EUROPE, IDM_FILLED, IDM_MEDRES, "all three letters"},
        {"efm", IDM_WORLD, IDM_SIMPLE, IDM_LORES, "lower case letters count not"},
        {"EF", IDM_WORLD, IDM_SIMPLE, IDM_LORES, "two letters are no value"},
        {"EFML", IDM_WORLD, IDM_SIMPLE, IDM_LORES, "four letters are no value"},
        {"XFQ", IDM_WORLD, IDM_FILLED, IDM_LORES, "unknown letters keep theirs"},
        {"USL", IDM_USA, IDM_SIMPLE, IDM_LORES, "the U.S.A. map"},
    };
    for (const MapProfileRow& row : rows) {
        SCOPED_TRACE(row.why);
        // Every row needs a start of its own. TearDown ends the fixture that is open, at first the
        // one the framework set up, and the framework tears down the last one. The profile is
        // written between SetUp and Start, which reads it.
        TearDown();
        SetUp();
        profile = std::string("[PELIK]\nMap=") + row.value + "\n";
        ASSERT_TRUE(Start());
        EXPECT_EQ(app.mapChoice, row.map);
        EXPECT_EQ(app.mapStyle, row.style);
        EXPECT_EQ(app.mapResolution, row.resolution);
        // Goes through the whole group, not just the expected item, so a check mark left behind on
        // the built-in choice is caught too.
        for (int id : {IDM_WORLD, IDM_EUROPE, IDM_NAMERICA, IDM_USA})
            EXPECT_EQ(Checked(id), id == row.map) << id;
        for (int id : {IDM_SIMPLE, IDM_FILLED})
            EXPECT_EQ(Checked(id), id == row.style) << id;
        for (int id : {IDM_LORES, IDM_MEDRES})
            EXPECT_EQ(Checked(id), id == row.resolution) << id;
    }
}

// The nonzero handle plays the previous instance that 16-bit Windows passes to a program when
// another copy is already running.
TEST_F(TrackerTest, ASecondInstanceIsRefusedWithItsMessage) {
    EXPECT_FALSE(Start(HINSTANCE(1)));
    // Asserted because back() on an empty log would be undefined.
    ASSERT_FALSE(MessageBoxLog().empty());
    EXPECT_EQ(MessageBoxLog().back().text, "Only one PELIK can be run at a time");
    EXPECT_EQ(MessageBoxLog().back().caption, "PELIK: Error");
    // The style also carries the button bits; the mask leaves the icon alone to compare.
    EXPECT_EQ(MessageBoxLog().back().style & MB_ICONMASK, MB_ICONHAND);
}

TEST_F(TrackerTest, MissingDataFilesGiveAnEmptySetWithoutAMessage) {
    elements.clear();
    modes.clear();
    station.clear();
    // Having nothing to load is no reason to refuse the start: the program comes up with an empty
    // set.
    ASSERT_TRUE(Start());
    EXPECT_EQ(SatCount(), 0);
    // Only the map picture may report (its coastline data); the data files never do.
    for (const MessageBoxInfo& box : MessageBoxLog())
        EXPECT_EQ(box.caption.rfind("PELIK: FindResource", 0), 0u) << box.text;
}

TEST_F(TrackerTest, ClosingTheMainWindowFreesTheSetAndEndsTheLoopWithZero) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    ASSERT_TRUE(Start());
    // SendMessage returns only after the window has dealt with the close, so the loop below merely
    // collects what that left in the queue.
    SendMessage(app.mainWindow, WM_CLOSE, 0, 0);
    MSG message = {};
    bool quit = false;
    // PeekMessage, unlike GetMessage, does not report WM_QUIT through its return value, so the
    // loop looks for it itself. It also ends on an empty queue, so a missing WM_QUIT fails the
    // test instead of hanging it.
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            break;
        }
        DispatchMessage(&message);
    }
    EXPECT_TRUE(quit);
    // The wParam of WM_QUIT is the program's exit code.
    EXPECT_EQ(message.wParam, 0);
    EXPECT_EQ(SatCount(), 0);
    EXPECT_EQ(app.memoryDC, 0);
    EXPECT_EQ(GlobalLockedBlocks(), 0);
}

TEST_F(TrackerTest, LayoutFollowsTheClientAreaAndIgnoresMinimizing) {
    ASSERT_TRUE(Start());
    // Lower than the info strip: the map has no height, and the program goes on.
    ClearMessageBoxLog();
    // Five pixels less than the info strip would leave the map a height of -5; the layout has to
    // stop at 0 and still take the new width of 500.
    SendMessage(app.mainWindow, WM_SIZE, SIZENORMAL, MAKELPARAM(500, shellState.infoHeight - 5));
    Pump();
    EXPECT_EQ(app.mapSize.cx, 500);
    EXPECT_EQ(app.mapSize.cy, 0);
    // Even a map without height keeps a bitmap, so code that draws into it still finds one.
    EXPECT_NE(app.mapBitmap, 0);
    EXPECT_TRUE(MessageBoxLog().empty());

    // Growing again from the zero height: the strip's height comes off the client area and the map
    // gets the remaining 300.
    SendMessage(app.mainWindow, WM_SIZE, SIZENORMAL, MAKELPARAM(640, 300 + shellState.infoHeight));
    Pump();
    EXPECT_EQ(app.mapSize.cx, 640);
    EXPECT_EQ(app.mapSize.cy, 300);
    RECT info;
    GetClientRect(app.infoWindow, &info);
    EXPECT_EQ(info.right, 640);
    EXPECT_EQ(info.bottom, shellState.infoHeight);

    // Minimizing reports a client area of 0 by 0. Taken as a real size it would shrink the map to
    // nothing, so the 640 by 300 from before has to stay.
    SendMessage(app.mainWindow, WM_SIZE, SIZEICONIC, MAKELPARAM(0, 0));
    Pump();
    EXPECT_EQ(app.mapSize.cx, 640) << "minimizing leaves the layout";
    EXPECT_EQ(app.mapSize.cy, 300);
}

TEST_F(TrackerTest, ASystemClockPast2038StartsTheClockAt1970InsteadOf1901) {
    // Widened before the addition, which would overflow in 32 bits. The sum, 2147487247, cut to 32
    // bits would be -2147480049, a moment in December 1901.
    epoch = int64_t{INT32_MAX} + 3600;
    ASSERT_TRUE(Start());
    EXPECT_EQ(ClockTime(), 0);
    // The year counts from 1900, so 70 is 1970.
    EXPECT_EQ(programClock.brokenDown.year, 70);
}

// The whole file is in the catalogue, and only the shown satellites have icons on the map.
TEST_F(TrackerTest, AnElementFileOf1500SetsLoadsWholeWithIconsForTheShownOnly) {
    elements.clear();
    for (int i = 0; i < 1500; ++i) {
        elements += "Satellite: S" + std::to_string(i) +
                    "\nEpoch time: 26350.0\nInclination: 50.0 deg\n"
                    "Mean motion: 15.0 rev/day\n\n";
    }
    // The names run from S0 to S1499, so the list holds the first, the last and one just past the
    // end.
    profile = "[PELIK]\nSatDefault=S0;S1499;S1500;\n";
    ASSERT_TRUE(Start());
    EXPECT_EQ(SatCount(), 1500);
    EXPECT_NE(FindSat("S1499"), kNoSat);
    EXPECT_EQ(FindSat("S1500"), kNoSat);
    EXPECT_EQ(app.shownCount, 2) << "S1500 is not loaded";
    EXPECT_NE(Sat("S1499"), 0);
    EXPECT_EQ(Sat("S1"), 0) << "a hidden satellite has no icon";
    int icons = 0;
    // Counts the map's real child windows, so an icon made for a hidden satellite shows up even
    // when shownCount is right.
    for (HWND child = GetWindow(app.mapWindow, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT))
        ++icons;
    EXPECT_EQ(icons, 2);
}

// The limit is on showing, not on loading: all the satellites are in the catalogue, and the ten
// named last stay hidden.
TEST_F(TrackerTest, ADefaultSetOfMoreThanTheMapShowsShowsTheFirstOnes) {
    elements.clear();
    profile = "[PELIK]\nSatDefault=";
    for (int i = 0; i < kMaxShownSatellites + 10; ++i) {
        // Appended piece by piece: GCC 12 at -O3 misreads a literal prepended to a temporary
        // string as an overlapping copy (-Wrestrict).
        const std::string name = 'S' + std::to_string(i);
        elements += "Satellite: ";
        elements += name;
        elements += "\nEpoch time: 26350.0\nInclination: 50.0 deg\nMean motion: 15.0 rev/day\n\n";
        profile += name;
        profile += ';';
    }
    profile += "\n";
    ASSERT_TRUE(Start());
    EXPECT_EQ(SatCount(), kMaxShownSatellites + 10);
    EXPECT_EQ(app.shownCount, kMaxShownSatellites);
    // Names count from 0, so at a limit of 1000 the last one shown is S999 and the first left out
    // is S1000.
    const std::string last = 'S' + std::to_string(kMaxShownSatellites - 1);
    const std::string beyond = 'S' + std::to_string(kMaxShownSatellites);
    EXPECT_TRUE(Shown(Sat(last.c_str())));
    EXPECT_FALSE(Shown(Sat(beyond.c_str())));
}

// pelik.sat as a file of two-line sets: SGP4/SDP4 unless the profile's Model says kepler.
class TwoLineStartTest : public TrackerTest {
  protected:
    // Starts on one two-line set with `modelLine` in the profile; the satellite's record.
    SatRecord StartWithModel(const std::string& modelLine) {
        elements = "OSPREY-2\r\n"
                   "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\r\n"
                   "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n";
        // `modelLine` lands in the same [PELIK] section, after the default set; an empty one
        // leaves the profile without a Model key.
        profile = "[PELIK]\nSatDefault=OSPREY-2;\n" + modelLine;
        SatRecord copy = {};
        // The checks in this method are EXPECT_ and not ASSERT_, because the framework's ASSERT_
        // macros return without a value and cannot stand in a function that returns one. The early
        // return below does their work for a missing window.
        EXPECT_TRUE(Start());
        EXPECT_EQ(SatCount(), 1);
        const HWND window = Sat("OSPREY-2");
        EXPECT_TRUE(Shown(window));
        if (window == 0) return copy;
        // Handed out by value, so that the caller holds no pointer into the catalogue.
        copy = *SatRecordOf(SatIdOf(window));
        // The set's epoch, day 350.41666667 of 2026, is 16 December at 10:00, less than four days
        // before the fixture's time, so the model has a position to give.
        EXPECT_TRUE(std::isfinite(copy.state.latitude));
        return copy;
    }
};

TEST_F(TwoLineStartTest, TwoLineSetsAreSgp4SatellitesByDefault) {
    EXPECT_EQ(StartWithModel("").model, SAT_MODEL_SGP4);
}

// The same set as in the test before with only the profile line added, so the other model can come
// from nowhere else.
TEST_F(TwoLineStartTest, ModelKeplerInTheProfileGivesThemTheTrackersOwnModel) {
    EXPECT_EQ(StartWithModel("Model=Kepler\n").model, SAT_MODEL_KEPLER);
}

// A set whose check digit is wrong is left out, and named in one box once the window is up.
TEST_F(TwoLineStartTest, ASetThatDoesNotReadIsNamedInOneBox) {
    // The last digit of each line is the sum of its digits, with a minus sign counting as 1,
    // modulo 10. The first line sums to 126, so its check digit should be 6, and here it is 7.
    // HERON-3 is in order and has to load despite the bad set before it.
    elements = "OSPREY-2\r\n"
               "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4127\r\n"
               "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n"
               "HERON-3\r\n"
               "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236\r\n"
               "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342\r\n";
    SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
    ClearMessageBoxLog();
    ASSERT_TRUE(Start());
    // The box comes from a message handled after start-up, so the queue has to run before the log
    // is read.
    Pump();
    EXPECT_EQ(SatCount(), 1);
    EXPECT_NE(FindSat("HERON-3"), kNoSat);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog().front().text,
              "Skipped the two-line set OSPREY-2 at line 2: check digit");
    EXPECT_EQ(MessageBoxLog().front().owner, app.mainWindow);
    // The observer would outlive this test, so it is taken off again for the ones that follow.
    SetMessageBoxObserver({});
}

// A start at a time of its own (--time) sets the clock before the satellites are first
// placed: the shown satellite stands where that time has it from its first computation, and
// was never computed at the computer's clock. A time the clock cannot hold leaves the
// computer's, which the start options then report.
TEST_F(TrackerTest, AStartTimeIsTheClockOfTheFirstComputation) {
    struct Case {
        int64_t startTime;
        int64_t clockTime;
    };
    // The first time lies 400 days back, far enough that a position computed at the computer's
    // clock would not match, and the odd 1234 seconds keep it off midnight. The second is 10
    // seconds past what a 32-bit clock holds, so the fixture's time stays.
    const Case cases[] = {
        {kFixtureEpoch - 86400 * 400 + 1234, kFixtureEpoch - 86400 * 400 + 1234},
        {int64_t{INT32_MAX} + 10, kFixtureEpoch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startTime);
        TearDown();
        SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
        // Has to be in place before Start, which sets the clock and places the satellites in one
        // go.
        shellState.hasStartTime = true;
        shellState.startTime = c.startTime;
        ASSERT_TRUE(Start());
        EXPECT_EQ(ClockTime(), c.clockTime);
        const HWND window = Sat("ALPHA");
        ASSERT_NE(window, 0);
        const SatRecord* shown = SatRecordOf(SatIdOf(window));
        // The reference is worked out on a copy, so the record under test keeps what the start
        // itself computed.
        SatRecord there = *shown;
        ComputeRecordView(&there, static_cast<int32_t>(c.clockTime));
        // Compared for exact equality: the same computation on the same record at the same second
        // gives the same bits, so any difference means the start used another time.
        EXPECT_EQ(shown->state.latitude, there.state.latitude);
        EXPECT_EQ(shown->state.longitude, there.state.longitude);
        EXPECT_EQ(shown->state.orbitNumber, there.state.orbitNumber);
    }
}
