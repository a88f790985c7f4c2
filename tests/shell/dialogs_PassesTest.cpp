// The Passes window, from Options, "&Passes..." and Ctrl+P: its list for the selected or every
// shown satellite, the span and the minimum, the countdown, the double click that goes to a
// pass, and the sky chart's track where the pass's directions put it.
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/SatelliteSet.h"
#include "dialogs_Fixture.h"
#include "display/SatWindow.h"
#include "model/ModelPasses.h"
#include "model/SatCatalogue.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "resources/program/PassesDialogIds.h"
#include "shell/Advance.h"
#include "shell/PassText.h"
#include "shell/PassVisibility.h"
#include "shell/PassesDialog.h"
#include "shell/ShellState.h"
#include "shell/SkyChart.h"
#include "soak_Satellites.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

namespace {

// With 0 as its last argument rfind tries position 0 alone, so a match further on does not count
// and a text shorter than `start` gives false.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// A line of the list without its last column, "Vis" or blank, which the finder's passes do
// not carry.
std::string WithoutVis(const std::string& line) {
    // The size is unsigned, so without the test a line under three characters would make size() -
    // 3 wrap round to a huge length.
    return line.size() < 3 ? line : line.substr(0, line.size() - 3);
}

// The passes the model gives for `sat` from `start` for `days` above the horizon.
std::vector<Pass> ModelPasses(HWND sat, int32_t start, int days) {
    // Stays empty when the window has no record, which a caller can't tell from a satellite
    // without passes; the tests therefore check for an empty result where they need passes.
    std::vector<Pass> passes;
    const SatRecord* record = SatRecordOf(SatIdOf(sat));
    if (record == nullptr) return passes;
    // The model gets the end as a time, not a length: one day from `start` is start + 86400. The 0
    // is the lowest elevation that counts, in degrees.
    FindRecordPasses(record, start, start + days * 86400.0, 0, &passes);
    return passes;
}

// The view of `sat` at `t` by its own model, as the window computes it.
bool ViewOf(HWND sat, double t, SatView* view) {
    // Kept between calls, with the record copied in anew each time, so one call's satellite does
    // not carry over to the next. Results go into the caller's view.
    static RecordPassContext context;
    const SatRecord* record = SatRecordOf(SatIdOf(sat));
    if (record == nullptr) return false;
    std::memcpy(&context.copy, record, sizeof context.copy);
    return RecordSatView(&context, t, view);
}

} // namespace

class PassesDialogTest : public DialogsTest {
  protected:
    // ALPHA is selected before any test opens the window, because the list covers the selected
    // satellite unless "all" is ticked.
    void SetUp() override {
        DialogsTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
        ASSERT_TRUE(Start());
        SelectSatFor("ALPHA");
    }
    // The satellite is shown first, since the selection is made by a click on its map window, near
    // that window's top left corner.
    void SelectSatFor(const char* name) {
        ShowSat(name);
        ClickWindow(Sat(name), 2, 2);
        Pump();
    }
    // Opens the window and lets its computation finish.
    HWND Open() {
        // The key opens the window and its passes are computed by later messages, so the list can
        // be read once Pump has run the queue dry.
        Key('P', MK_CONTROL);
        Pump();
        return PassesDialogWindow();
    }
};

// Compares each line with the model's own passes run through the same row formatter, then the
// countdown with the first AOS, and finally checks that the menu brings up the one open window and
// does not make a second.
TEST_F(PassesDialogTest, ListsTheSelectedSatellitesPassesWithACountdown) {
    ASSERT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA")));
    HWND dialog = Open();
    ASSERT_NE(dialog, HWND(0)) << "Ctrl+P opens the window";
    std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    // One day is the span the window opens with. The clock must not have moved since, or the model
    // would search from another start.
    std::vector<Pass> expected = ModelPasses(Sat("ALPHA"), ClockTime(), 1);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(rows.size(), expected.size()) << "a day of passes, one a line";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char line[256];
        // The visibility flag is a mere filler here: the last column is cut off both lines before
        // they are compared.
        FormatPassRow(line, sizeof line, "ALPHA", expected[i], false, TimeZoneOffset());
        EXPECT_EQ(WithoutVis(rows[i]), WithoutVis(line))
            << "the name whole in its column, then the pass";
    }
    EXPECT_EQ(ItemText(IDC_PASSES_HEADING), PassListHeading());
    long seconds = std::lround(expected[0].aosTime - ClockTime());
    // The text built below has an hours part, so the check makes sure that there is at least one
    // hour to show.
    ASSERT_GE(seconds, 3600) << "the first AOS is hours ahead";
    char countdown[64];
    // 7384 seconds, for example, give 7384 / 3600 = 2, 7384 / 60 % 60 = 3 and 7384 % 60 = 4, so
    // "2:03:04".
    std::snprintf(countdown, sizeof countdown, "ALPHA: AOS in %ld:%02ld:%02ld", seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    EXPECT_EQ(ItemText(IDC_PASSES_COUNTDOWN), countdown);
    Shoot(dialog, "dialog-passes.png");

    Choose(IDM_PASSES);
    EXPECT_EQ(PassesDialogWindow(), dialog) << "the menu brings the open window up again";
    Click(IDCANCEL);
    Pump();
    EXPECT_EQ(PassesDialogWindow(), HWND(0));
}

// "Vis" marks the passes in which the satellite is sunlit under a dark sky: every pass seen at
// its AOS, its highest point or its LOS is marked. The check box lists only the marked ones.
TEST_F(PassesDialogTest, VisMarksTheVisiblePassesAndTheCheckBoxListsOnlyThose) {
    // Rows and model passes are paired by index, which works because the list holds ALPHA alone
    // and both are in time order.
    const HWND dialog = Open();
    ASSERT_NE(dialog, HWND(0));
    TypeInto(IDC_PASSES_DAYS, "3");
    Click(IDOK);
    Pump();
    const std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    const std::vector<Pass> passes = ModelPasses(Sat("ALPHA"), ClockTime(), 3);
    ASSERT_EQ(rows.size(), passes.size());
    std::vector<std::string> visible;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The mark is the last three characters of the line; an unmarked line ends in blanks of
        // the same width.
        const bool marked = rows[i].substr(rows[i].size() - 3) == "Vis";
        if (marked) visible.push_back(rows[i]);
        SatView aos, top, los;
        ASSERT_TRUE(ViewOf(Sat("ALPHA"), passes[i].aosTime, &aos));
        ASSERT_TRUE(ViewOf(Sat("ALPHA"), passes[i].culminationTime, &top));
        ASSERT_TRUE(ViewOf(Sat("ALPHA"), passes[i].losTime, &los));
        // Three moments are sampled, so the check runs one way: a pass seen at one of them must be
        // marked, but a marked pass may have been visible just in between and is not held against
        // the list.
        const bool seenAtOne = VisibleAt(aos, passes[i].aosTime) ||
                               VisibleAt(top, passes[i].culminationTime) ||
                               VisibleAt(los, passes[i].losTime);
        if (seenAtOne) {
            EXPECT_TRUE(marked) << rows[i];
        }
    }
    ASSERT_FALSE(visible.empty()) << "ALPHA has evening or morning passes in three days";
    // Both kinds must occur, or a list that marked all passes or none could satisfy the check box
    // test below.
    ASSERT_LT(visible.size(), rows.size()) << "and passes by day or in the shadow";
    Shoot(dialog, "dialog-passes-vis.png");

    Click(IDC_PASSES_VISIBLE_ONLY);
    Pump();
    // The lines must be the marked ones, unchanged and in the same order. The check box takes
    // effect on its own, without another click on the compute button.
    EXPECT_EQ(ListItems(IDC_PASSES_LIST), visible) << "the visible passes alone";
    Click(IDC_PASSES_VISIBLE_ONLY);
    Pump();
    EXPECT_EQ(ListItems(IDC_PASSES_LIST), rows) << "every pass again";
}

// Good values change the list, and bad ones leave it as it was, with the reason in the countdown
// line and one beep.
TEST_F(PassesDialogTest, TheSpanAndTheMinimumAreTakenAndBadOnesRefused) {
    ASSERT_NE(Open(), HWND(0));
    std::size_t oneDay = ListItems(IDC_PASSES_LIST).size();
    TypeInto(IDC_PASSES_DAYS, "3");
    Click(IDOK);
    Pump();
    std::size_t threeDays = ListItems(IDC_PASSES_LIST).size();
    EXPECT_EQ(threeDays, ModelPasses(Sat("ALPHA"), ClockTime(), 3).size());
    EXPECT_GT(threeDays, 2 * oneDay);

    // The numbers lie just outside the limits, 0 and 11 for 1 to 10 and 90 for -10 to 89; the
    // others are a fraction and a word.
    const struct {
        int field;
        const char* text;
        const char* line;
    } refused[] = {
        {IDC_PASSES_DAYS, "11", "Days: a whole number from 1 to 10"},
        {IDC_PASSES_DAYS, "0", "Days: a whole number from 1 to 10"},
        {IDC_PASSES_DAYS, "2.5", "Days: a whole number from 1 to 10"},
        {IDC_PASSES_MIN_ELEVATION, "90", "Min. elevation: degrees from -10 to 89"},
        {IDC_PASSES_MIN_ELEVATION, "high", "Min. elevation: degrees from -10 to 89"},
    };
    for (const auto& row : refused) {
        // Both fields are put back to good values before one is spoilt, so each message can come
        // from that row's field alone.
        TypeInto(IDC_PASSES_DAYS, "3");
        TypeInto(IDC_PASSES_MIN_ELEVATION, "0");
        TypeInto(row.field, row.text);
        // Counted anew for each row, as the count runs on through the whole program; a refusal
        // must add exactly one.
        unsigned beeps = MessageBeepCount();
        Click(IDOK);
        Pump();
        EXPECT_EQ(ItemText(IDC_PASSES_COUNTDOWN), row.line) << row.text;
        EXPECT_EQ(MessageBeepCount(), beeps + 1) << row.text;
        EXPECT_EQ(ListItems(IDC_PASSES_LIST).size(), threeDays) << row.text << ": list kept";
    }
    TypeInto(IDC_PASSES_DAYS, "3");
    TypeInto(IDC_PASSES_MIN_ELEVATION, "30");
    Click(IDOK);
    Pump();
    EXPECT_LT(ListItems(IDC_PASSES_LIST).size(), threeDays) << "fewer passes reach 30 degrees";
}

// With "all" ticked, the passes of both satellites make up one list, whose length is the sum of
// the two single lists.
TEST_F(PassesDialogTest, EveryShownSatelliteMergedInTimeOrder) {
    ShowSat("BRAVO");
    ASSERT_NE(Open(), HWND(0));
    Click(IDC_PASSES_ALL);
    Pump();
    std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    std::size_t alpha = ModelPasses(Sat("ALPHA"), ClockTime(), 1).size();
    std::size_t bravo = ModelPasses(Sat("BRAVO"), ClockTime(), 1).size();
    ASSERT_EQ(rows.size(), alpha + bravo);
    bool both = false;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // "NAME ... dd.mm hh:mm:ss": the AOS of one day sorts as its text.
        EXPECT_LE(rows[i - 1].substr(25, 14), rows[i].substr(25, 14)) << "AOS order";
        // Neighbouring lines with different first five letters show a change of satellite. ALPHA
        // and BRAVO are both five letters long, so the comparison covers the whole name.
        both = both || rows[i - 1].substr(0, 5) != rows[i].substr(0, 5);
    }
    EXPECT_TRUE(both) << "the two satellites' passes interleave";
}

// A double click has three effects to check: the selection moves to the pass's satellite, real
// time ends, and the clock goes to a fixed lead before the AOS.
TEST_F(PassesDialogTest, DoubleClickSelectsTheSatelliteAndSetsTheClockBeforeItsAos) {
    ShowSat("BRAVO");
    ASSERT_NE(Open(), HWND(0));
    Click(IDC_PASSES_ALL);
    Pump();
    std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    // The first line of BRAVO belongs to its earliest pass, as the list is in AOS order, so it
    // pairs with bravo[0] below.
    std::size_t bravoRow = 0;
    while (bravoRow < rows.size() && !StartsWith(rows[bravoRow], "BRAVO"))
        ++bravoRow;
    ASSERT_LT(bravoRow, rows.size());
    std::vector<Pass> bravo = ModelPasses(Sat("BRAVO"), ClockTime(), 1);
    ASSERT_FALSE(bravo.empty());
    // Taken before the double click: afterwards the clock stands elsewhere and the model would
    // search from a different start.
    double aos = bravo[0].aosTime;
    // Set on purpose, so that the 0 expected later must come from the double click and not from
    // the state at start.
    app.realTime = 1;
    DoubleClickListItem(IDC_PASSES_LIST, static_cast<int>(bravoRow));
    Pump();
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("BRAVO")));
    EXPECT_EQ(app.realTime, 0) << "simulation";
    // The AOS has a fraction and the clock does not, so it is rounded down before the lead is
    // taken off: an AOS at 1000.7 puts the clock at 1000 - kPassLeadSeconds.
    EXPECT_EQ(ClockTime(), static_cast<int32_t>(std::floor(aos)) - kPassLeadSeconds);
    // The last digit of the seconds is left open, because the fraction of the AOS still counts in
    // the time that remains.
    EXPECT_TRUE(StartsWith(ItemText(IDC_PASSES_COUNTDOWN), "BRAVO: AOS in 02:0"))
        << ItemText(IDC_PASSES_COUNTDOWN);
}

// Enter on a pass in the list does what a double click does; Enter in a field computes.
TEST_F(PassesDialogTest, EnterOnAPassGoesToItAndEnterInAFieldComputes) {
    // The same key has two meanings, decided by the focus: in the days field it computes and
    // leaves the clock alone, on the list it goes to the chosen pass.
    ASSERT_NE(Open(), HWND(0));
    // Worked out for two days while the clock is still at its start; the third pass is needed
    // below, hence the minimum of three.
    std::vector<Pass> passes = ModelPasses(Sat("ALPHA"), ClockTime(), 2);
    ASSERT_GE(passes.size(), 3u);
    const int32_t before = ClockTime();
    TypeInto(IDC_PASSES_DAYS, "2");
    Press(VK_RETURN);
    Pump();
    EXPECT_EQ(ListItems(IDC_PASSES_LIST).size(), passes.size()) << "two days computed";
    EXPECT_EQ(ClockTime(), before) << "the clock stays";
    ClickListItem(IDC_PASSES_LIST, 2);
    Pump();
    // Without the focus on the list, the Enter that follows would compute again and the failure
    // would be harder to read.
    ASSERT_EQ(GetFocus(), Item(IDC_PASSES_LIST));
    app.realTime = 1;
    Press(VK_RETURN);
    Pump();
    EXPECT_EQ(app.realTime, 0) << "simulation";
    EXPECT_EQ(ClockTime(), static_cast<int32_t>(std::floor(passes[2].aosTime)) - kPassLeadSeconds);
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA")));
    EXPECT_TRUE(StartsWith(ItemText(IDC_PASSES_COUNTDOWN), "ALPHA: AOS in 02:0"))
        << ItemText(IDC_PASSES_COUNTDOWN);
}

// In simulation the countdown shows the program clock of every step, not one of a step or two
// before.
TEST_F(PassesDialogTest, TheCountdownFollowsEveryStepOfTheSimulation) {
    // The expected text is built from the clock as it stands after each step, so a countdown one
    // step late would read 7 seconds too much.
    ASSERT_NE(Open(), HWND(0));
    std::vector<Pass> passes = ModelPasses(Sat("ALPHA"), ClockTime(), 1);
    ASSERT_FALSE(passes.empty());
    app.realTime = 0;
    app.stepMinutes = 0;
    // A step of 7 seconds makes a stale line differ plainly from the right one.
    app.stepSeconds = 7;
    // Here the Step command sets the simulation running, and the steps come by themselves until
    // Stop is chosen.
    Choose(IDM_STEP);
    ASSERT_EQ(app.running, 1);
    int32_t last = ClockTime();
    int steps = 0;
    for (int tick = 0; tick < 12; ++tick) {
        RunFor(100);
        // A slice of 100 ms need not contain a step; without one there is nothing new to compare.
        if (ClockTime() == last) continue;
        last = ClockTime();
        ++steps;
        char expected[64];
        FormatPassSpan(expected, sizeof expected, passes[0].aosTime - ClockTime());
        EXPECT_EQ(ItemText(IDC_PASSES_COUNTDOWN), std::string("ALPHA: AOS in ") + expected)
            << "after step " << steps;
    }
    Choose(IDM_STOP);
    // Makes sure that the loop compared something, since a clock that never moved would skip every
    // check.
    EXPECT_GE(steps, 4);
}

// Computes points of the pass from the model and looks for the drawn track there. It then puts the
// clock inside the pass and looks for the marker of the present place.
TEST_F(PassesDialogTest, TheSkyChartDrawsThePassWhereItsDirectionsPutIt) {
    ASSERT_NE(Open(), HWND(0));
    std::vector<Pass> passes = ModelPasses(Sat("ALPHA"), ClockTime(), 1);
    // The highest pass of the day, chosen in the list.
    std::size_t highest = 0;
    // The strict comparison keeps the earlier of two equally high passes. The index also serves as
    // the line in the list, which holds ALPHA's passes alone.
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (passes[i].maxElevation > passes[highest].maxElevation) highest = i;
    }
    ClickListItem(IDC_PASSES_LIST, static_cast<int>(highest));
    Pump();
    const Pass& pass = passes[highest];
    char chosen[96];
    std::snprintf(chosen, sizeof chosen, "ALPHA: highest %.1f deg at", pass.maxElevation);
    EXPECT_TRUE(StartsWith(ItemText(IDC_PASSES_CHOSEN), chosen)) << ItemText(IDC_PASSES_CHOSEN);
    HWND chart = Item(IDC_PASSES_CHART);
    RECT area;
    GetClientRect(chart, &area);
    int black = 0;
    int points = 0;
    // Ten points from 0.05 to 0.95 of the pass, keeping clear of both ends, where the satellite is
    // at the horizon.
    for (double f = 0.05; f < 1; f += 0.1) {
        SatView view;
        ASSERT_TRUE(ViewOf(Sat("ALPHA"), pass.aosTime + f * (pass.losTime - pass.aosTime), &view));
        POINT at = SkyChartPoint(&area, view.azimuth, view.elevation);
        // SkyChartPoint works in the chart's client area, while ScreenPixel reads the screen, so
        // the point has to be converted.
        ClientToScreen(chart, &at);
        bool found = false;
        // One pixel of play on every side, as the drawn line may round differently from the single
        // point computed here. Black, the colour of the track, reads as 0.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                found = found || ScreenPixel(at.x + dx, at.y + dy) == 0;
        }
        ++points;
        if (found) ++black;
        EXPECT_TRUE(found) << "track point at " << f << " of the pass, az " << view.azimuth
                           << " el " << view.elevation;
    }
    EXPECT_EQ(black, points);

    // Within the pass the present place is a disc on the track, moving with the clock.
    app.realTime = 0;
    // The cast drops the fraction of the second; the highest point is far enough from AOS and LOS
    // for the clock to stay inside the pass.
    ASSERT_TRUE(ClockSetTo(static_cast<int64_t>(pass.culminationTime)));
    // The open window follows the clock at its own period, so the test waits a little longer than
    // one before it looks.
    RunFor(kPassesPeriodMs + 100);
    SatView view;
    // Taken at the clock's whole second and not at the exact culmination, since that is the time
    // the marker is drawn for.
    ASSERT_TRUE(ViewOf(Sat("ALPHA"), ClockTime(), &view));
    POINT place = SkyChartPoint(&area, view.azimuth, view.elevation);
    ClientToScreen(chart, &place);
    int filled = 0;
    // All 5 * 5 = 25 pixels must be black. The thin track alone could not fill that square, so the
    // count tells the disc from the line.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx)
            filled += ScreenPixel(place.x + dx, place.y + dy) == 0 ? 1 : 0;
    }
    EXPECT_EQ(filled, 25) << "a filled disc at the present place";
    EXPECT_TRUE(StartsWith(ItemText(IDC_PASSES_COUNTDOWN), "ALPHA: in pass, LOS in "))
        << ItemText(IDC_PASSES_COUNTDOWN);
    Shoot(PassesDialogWindow(), "dialog-passes-in-pass.png");
}

// Saves under a name typed without an extension, then reads the file back and compares it with the
// window's heading and lines.
TEST_F(PassesDialogTest, SaveWritesTheListAsText) {
    ASSERT_NE(Open(), HWND(0));
    std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    ASSERT_FALSE(rows.empty());
    // Answers Yes to a question and OK to a plain message, so that an unexpected box can't hang
    // the test; the log is checked afterwards.
    SetMessageBoxObserver([](HWND, const char*, const char*, UINT style) {
        return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; // create the new file
    });
    // The script is set up before the click, because the file dialog runs its modal loop inside
    // that click and returns when the dialog has closed.
    Script({
        [&] {
            EXPECT_EQ(ItemText(IDC_FILE_NAME), "*.txt");
            EXPECT_EQ(ItemText(IDOK), "Save");
            TypeInto(IDC_FILE_NAME, "week");
        },
        [&] { Press(VK_RETURN); },
    });
    Click(IDC_PASSES_SAVE);
    Pump();
    // The idle hook is taken out again, so that later loops do not go on running this script.
    HeadlessSetIdleHook({});
    ASSERT_TRUE(ScriptDone());
    EXPECT_TRUE(MessageBoxLog().empty()) << "a new name is simply written";
    std::ifstream file(directory + "/week.txt");
    ASSERT_TRUE(file.good()) << "the name the file dialog took, with its default extension";
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), rows.size() + 2) << "a title, the heading, a line per pass";
    // The title carries the place, the lowest elevation, the span and the start, so it also pins
    // the values the window opens with.
    EXPECT_EQ(lines[0], "Passes over HOME above 0 degrees, 1 day from 2026-12-20 00:00:00 UTC");
    EXPECT_EQ(lines[1], ItemText(IDC_PASSES_HEADING));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(lines[i + 2], rows[i]);
}

// The file dialog opens a file that is there as readily as it makes one: the list replaces it
// only when the user says so.
TEST_F(PassesDialogTest, SaveOverAFileThatIsThereAsksFirst) {
    // Runs the same save twice, once answered No and once Yes, with the old file written anew
    // before each round.
    ASSERT_NE(Open(), HWND(0));
    const std::string heading = ItemText(IDC_PASSES_HEADING);
    for (int answer : {IDNO, IDYES}) {
        std::ofstream(directory + "/old.txt") << "kept\n";
        // Static, so that the observer below can read it without a capture.
        static int given;
        given = answer;
        SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return given; });
        ClearMessageBoxLog();
        std::vector<std::function<void()>> steps = {
            [&] { TypeInto(IDC_FILE_NAME, "old.txt"); },
            [&] { Press(VK_RETURN); },
        };
        // No goes back to the file dialog, for another name.
        if (answer == IDNO) steps.push_back([&] { Press(VK_ESCAPE); });
        Script(steps);
        Click(IDC_PASSES_SAVE);
        Pump();
        HeadlessSetIdleHook({});
        ASSERT_TRUE(ScriptDone());
        ASSERT_EQ(MessageBoxLog().size(), 1u);
        EXPECT_EQ(MessageBoxLog().front().text, "Replace old.txt?");
        EXPECT_EQ(MessageBoxLog().front().style & MB_DEFMASK, MB_DEFBUTTON2) << "No, the default";
        std::stringstream text;
        text << std::ifstream(directory + "/old.txt").rdbuf();
        if (answer == IDNO) {
            EXPECT_EQ(text.str(), "kept\n") << "left whole";
        } else {
            std::string line;
            // The first line is the title and is skipped; the second must be the column heading.
            std::getline(text, line);
            std::getline(text, line);
            EXPECT_EQ(line, heading) << "replaced by the list";
        }
    }
    // The observer is shared by the whole program, so it is removed before another test runs.
    SetMessageBoxObserver({});
}

// Fifty shown satellites over a week: the window computes a few of them per message, so that
// the loop gets its turn between slices and the line tells how far it has come.
class PassesOfFiftyTest : public DialogsTest {
  protected:
    // With the EXTRA satellite and the fillers, the file holds one more than the map can show: 50
    // + 1 + 950 = 1001 against 1000. All three texts must be in place before Start.
    void SetUp() override {
        DialogsTest::SetUp();
        // EXTRA, not shown at start, and the satellites that fill the map when a test asks.
        elements = SoakElementsAndExtra() + FillerElements(kMaxShownSatellites - kSoakSatellites);
        modes = SoakModes();
        profile = "[PELIK]\nSatDefault=" + SoakDefaultSet() + "\n";
        ASSERT_TRUE(Start());
    }
};

// Drives the message queue by hand to see the state before the first slice and after it, then lets
// the rest run and compares the total with the model.
TEST_F(PassesOfFiftyTest, AWeekIsComputedInSlicesBetweenTheLoopsMessages) {
    ASSERT_EQ(app.shownCount, kSoakSatellites);
    Key('P', MK_CONTROL);
    Pump();
    HWND dialog = PassesDialogWindow();
    ASSERT_NE(dialog, HWND(0));
    // The controls are set directly and the command is sent, not posted, so no queued message is
    // handled yet and the first progress text can still be read.
    SetDlgItemText(dialog, IDC_PASSES_DAYS, "7");
    CheckDlgButton(dialog, IDC_PASSES_ALL, BST_CHECKED);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(ItemText(IDC_PASSES_COUNTDOWN), "Computing passes...");
    MSG message;
    // Takes a single message for the dialog. Dispatching it computes one slice of four satellites;
    // the slices after it stay queued until Pump.
    ASSERT_TRUE(PeekMessage(&message, dialog, 0, 0, PM_REMOVE)) << "the first slice waits";
    DispatchMessage(&message);
    EXPECT_EQ(ItemText(IDC_PASSES_COUNTDOWN), "Computing passes... 4 of 50 satellites");
    Pump();
    // Summed over all fifty, so a satellite lost or counted twice at the border between two slices
    // would show in the total.
    std::size_t expected = 0;
    for (int i = 0; i < kSoakSatellites; ++i)
        expected += ModelPasses(Sat(SoakName(i).c_str()), ClockTime(), 7).size();
    EXPECT_EQ(ListItems(IDC_PASSES_LIST).size(), expected);
}

// The map shows at most kMaxShownSatellites. A pass of one that is not shown while the map is
// full is refused with the selection dialog's message: the satellite stays hidden and the
// clock where it was.
TEST_F(PassesOfFiftyTest, APassOfASatelliteBeyondAFullMapIsRefused) {
    // The list is computed while SOAK-00 is shown, then the map is filled and SOAK-00 hidden
    // behind it, so the list offers a pass of a satellite that has no room left.
    Key('P', MK_CONTROL);
    Pump();
    HWND dialog = PassesDialogWindow();
    ASSERT_NE(dialog, HWND(0));
    Click(IDC_PASSES_ALL);
    Pump();
    const std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    std::size_t hiddenRow = 0;
    // The blank after the name keeps a longer name that begins the same from matching.
    while (hiddenRow < rows.size() && !StartsWith(rows[hiddenRow], "SOAK-00 "))
        ++hiddenRow;
    ASSERT_LT(hiddenRow, rows.size());
    // The map filled up behind the list, by satellites that sort after the soak's.
    std::vector<SatId> full(app.shownSats, app.shownSats + app.shownCount);
    // The fillers are recognised by the Z their names begin with; EXTRA is left out, so the total
    // comes to exactly the map's limit.
    for (int i = 0; i < SatCount(); ++i)
        if (SatRecordOf(SatAt(i))->elements.name[0] == 'Z') full.push_back(SatAt(i));
    SetShownSet(full);
    ASSERT_EQ(app.shownCount, kMaxShownSatellites);
    // SOAK-00 hidden and EXTRA shown in its place, by the selection dialog (sorted, EXTRA first).
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, {
                                                 [&] { ClickListItem(IDC_SAT_LIST, 0, MK_SHIFT); },
                                                 [&] { ClickListItem(IDC_SAT_LIST, 1, MK_SHIFT); },
                                                 [&] { Click(IDOK); },
                                             }));
    ASSERT_EQ(app.shownCount, kMaxShownSatellites);
    ASSERT_EQ(SatFlags(Sat("SOAK-00")) & SAT_SHOWN, 0);
    // The list helpers work on the active window, and the selection dialog has just been on top.
    SetActiveWindow(dialog);
    ASSERT_EQ(ListItems(IDC_PASSES_LIST), rows) << "the list stays as it was computed";

    SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
    ClearMessageBoxLog();
    // Clock and selection are noted before the double click, because a refusal has to leave both
    // exactly as they were.
    const int32_t before = ClockTime();
    const SatId selected = app.selectedSat;
    DoubleClickListItem(IDC_PASSES_LIST, static_cast<int>(hiddenRow));
    Pump();
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    // The number is the full map of 1000 plus the one satellite the pass would add.
    EXPECT_EQ(MessageBoxLog().front().text,
              "1001 satellites were selected - the first 1000 are shown, at most that many at "
              "once.");
    SetMessageBoxObserver({});
    EXPECT_EQ(app.shownCount, kMaxShownSatellites);
    EXPECT_EQ(SatFlags(Sat("SOAK-00")) & SAT_SHOWN, 0);
    EXPECT_FALSE(IsWindowVisible(Sat("SOAK-00")));
    EXPECT_EQ(app.selectedSat, selected);
    EXPECT_EQ(app.realTime, 1);
    EXPECT_EQ(ClockTime(), before);
}

// Loads a file that holds DELTA alone while the list still shows the old satellites' passes.
TEST_F(PassesDialogTest, AnotherElementFileEmptiesTheListOfTheSatellitesGone) {
    ASSERT_NE(Open(), HWND(0));
    Click(IDC_PASSES_ALL);
    Pump();
    ASSERT_FALSE(ListItems(IDC_PASSES_LIST).empty());
    // The epoch is written as two digits of the year and the day with its fraction: 26350.41666667
    // is day 350 of 2026, 16 December, at 10:00, four days before the tests' clock.
    std::ofstream(directory + "/other.sat") << "Satellite:      DELTA\n"
                                               "Catalog number: 44444\n"
                                               "Epoch time:     26350.41666667\n"
                                               "Element set:    1\n"
                                               "Inclination:    51.6412 deg\n"
                                               "RA of node:     10.0 deg\n"
                                               "Eccentricity:   0.0004821\n"
                                               "Arg of perigee: 85.3021 deg\n"
                                               "Mean anomaly:   274.8934 deg\n"
                                               "Mean motion:    15.52012345 rev/day\n"
                                               "Decay rate:     0.0 rev/day^2\n"
                                               "Epoch rev:      100\n\n";
    LoadSatelliteFile((directory + "/other.sat").c_str());
    Pump();
    // The window is given one of its periods to notice that the loaded satellites have changed.
    RunFor(kPassesPeriodMs + 100);
    for (const std::string& row : ListItems(IDC_PASSES_LIST))
        EXPECT_FALSE(StartsWith(row, "ALPHA")) << "no pass of a satellite no longer loaded";
    // The old line may be gone by now, so the click also tries the list when its first item no
    // longer belongs to a loaded satellite.
    ClickListItem(IDC_PASSES_LIST, 0);
    Pump();
}

namespace {

// An element file of ALPHA alone, in the plane `raOfNode` degrees.
std::string AlphaAlone(const char* raOfNode) {
    // Two files from here differ in the node alone. Name, catalogue number and element set stay
    // the same, so none of these can give the change away to the window.
    return std::string("Satellite:      ALPHA\n"
                       "Catalog number: 11111\n"
                       "Epoch time:     26350.41666667\n"
                       "Element set:    102\n"
                       "Inclination:    98.0 deg\n"
                       "RA of node:     ") +
           raOfNode +
           " deg\n"
           "Eccentricity:   0.0004821\n"
           "Arg of perigee: 85.3021 deg\n"
           "Mean anomaly:   10.0 deg\n"
           "Mean motion:    14.2 rev/day\n"
           "Decay rate:     0.0 rev/day^2\n"
           "Epoch rev:      100\n\n";
}

} // namespace

// Covers the case in which name and selection look unchanged after a load, so the window must
// notice the new set itself and compute again.
TEST_F(PassesDialogTest, ANewElementFileWithTheSameNamesGivesTheNewSetsPasses) {
    // ALPHA alone, then ALPHA alone again in another plane: the map keeps it shown and
    // selected each time (its window made anew), but its passes are others.
    std::ofstream(directory + "/first.sat") << AlphaAlone("20.0");
    std::ofstream(directory + "/second.sat") << AlphaAlone("110.0");
    // The first file replaces the set from Start, so that both lists in this test come from files
    // that differ in one value.
    ASSERT_EQ(ReloadSatelliteFile((directory + "/first.sat").c_str()), 1);
    Pump();
    ASSERT_NE(Open(), HWND(0));
    const std::vector<std::string> before = ListItems(IDC_PASSES_LIST);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(ReloadSatelliteFile((directory + "/second.sat").c_str()), 1);
    Pump();
    ASSERT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA")));
    RunFor(kPassesPeriodMs + 100);
    Pump();
    const std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    const std::vector<Pass> expected = ModelPasses(Sat("ALPHA"), ClockTime(), 1);
    ASSERT_EQ(rows.size(), expected.size()) << "the passes of the ALPHA loaded now";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char line[256];
        FormatPassRow(line, sizeof line, "ALPHA", expected[i], false, TimeZoneOffset());
        EXPECT_EQ(WithoutVis(rows[i]), WithoutVis(line));
    }
    // Proves that the two planes do give different lists; otherwise an old list left standing
    // could pass the comparison above.
    EXPECT_NE(rows, before);
}

// A satellite of a 64-character name, loaded from the element file and selected: the list
// cuts the name to its column, the countdown keeps it whole while its line fits, and the
// lines beneath the chart hold it as the list does.
class LongNamePassesTest : public DialogsTest {
  protected:
    const std::string name = "STARLINK-31999 (VERY LONG TEST NAME OF SIXTY-FOUR CHARACTERS..X)";
    // The name is put in place of ALPHA in both the elements and the profile, as the default set
    // has to name a satellite that is loaded.
    void SetUp() override {
        DialogsTest::SetUp();
        elements.replace(elements.find("ALPHA"), 5, name);
        profile = "[PELIK]\nSatDefault=" + name + ";\n";
        ASSERT_TRUE(Start());
        ShowSat(name.c_str());
        ClickWindow(Sat(name.c_str()), 2, 2);
        Pump();
    }
};

// Checks one name in three places: cut in the list, whole in the countdown, and cut again in the
// line beneath the chart.
TEST_F(LongNamePassesTest, TheNameIsCutOnlyWhereItsPlaceIsTooNarrow) {
    ASSERT_EQ(app.selectedSat, SatIdOf(Sat(name.c_str()))) << "the record holds the name whole";
    Key('P', MK_CONTROL);
    Pump();
    HWND dialog = PassesDialogWindow();
    ASSERT_NE(dialog, HWND(0));
    const std::vector<std::string> rows = ListItems(IDC_PASSES_LIST);
    ASSERT_FALSE(rows.empty());
    // The last three places of the column go to the dots, so the cut name fills it exactly and the
    // blank checked below is the gap to the next column.
    const std::string cut = name.substr(0, kPassNameColumn - 3) + "...";
    for (const std::string& row : rows)
        EXPECT_TRUE(StartsWith(row, cut + " ")) << row;
    EXPECT_TRUE(StartsWith(ItemText(IDC_PASSES_COUNTDOWN), name + ": AOS in "))
        << ItemText(IDC_PASSES_COUNTDOWN);
    ClickListItem(IDC_PASSES_LIST, 0);
    Pump();
    EXPECT_TRUE(StartsWith(ItemText(IDC_PASSES_CHOSEN), cut + ": highest "))
        << ItemText(IDC_PASSES_CHOSEN);
    Shoot(dialog, "dialog-passes-long-name.png");
}
