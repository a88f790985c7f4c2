// Reading the scripted start options, and a snapshot's paint.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TrackerFixture.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "shell/StartOptions.h"
#include "soak_Satellites.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// The result code and the filled options of one parse, kept together so that a test can check both
// from a single call.
struct Parsed {
    int result;
    StartOptions options;
};

// Parses `args` as if they were typed after the program's name. The name goes in front, so an
// empty list still makes a command line of one argument. The vector is gone on return, but the
// strings belong to the caller and have to outlive any use of the options.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pelik");
    Parsed parsed;
    // One temporary file serves as both output streams, so whatever the parser prints about a
    // refused option stays out of the test's own output.
    std::FILE* sink = std::tmpfile();
    parsed.result =
        ParseStartOptions(&parsed.options, static_cast<int>(args.size()), args.data(), sink, sink);
    std::fclose(sink);
    return parsed;
}

} // namespace

TEST(StartOptions, ReadsEveryOption) {
    const Parsed parsed = Parse(
        {"--scale",  "2",       "--size",         "800x500", "--time", "1797724800", "--map",
         "europe",   "--style", "filled",         "--res",   "medium", "--select",   "ALPHA",
         "--select", "BRAVO",   "--range-circle", "--orbit", "--step", "--snapshot", "out.png"});
    ASSERT_EQ(parsed.result, kOptionsOk);
    const StartOptions& o = parsed.options;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 500);
    EXPECT_TRUE(o.hasTime);
    EXPECT_EQ(o.time, 1797724800);
    EXPECT_EQ(o.mapCommand, IDM_EUROPE);
    EXPECT_EQ(o.styleCommand, IDM_FILLED);
    EXPECT_EQ(o.resolutionCommand, IDM_MEDRES);
    // Two --select options add up in the order given instead of the last one winning. The count is
    // asserted first because the entries below mean nothing if fewer were stored.
    ASSERT_EQ(o.selectCount, 2);
    EXPECT_STREQ(o.select[0], "ALPHA");
    EXPECT_STREQ(o.select[1], "BRAVO");
    EXPECT_TRUE(o.rangeCircle);
    EXPECT_TRUE(o.orbit);
    EXPECT_TRUE(o.step);
    EXPECT_STREQ(o.snapshot, "out.png");
}

// A separate hasTime flag is needed because 0 is itself a valid time, the epoch.
TEST(StartOptions, NoOptionsChangeNothing) {
    const Parsed parsed = Parse({});
    EXPECT_EQ(parsed.result, kOptionsOk);
    EXPECT_EQ(parsed.options.width, 0);
    EXPECT_FALSE(parsed.options.hasTime);
    EXPECT_EQ(parsed.options.snapshot, nullptr);
}

// Each row breaks a single rule. "0x100" is no hexadecimal number here: it splits at the x into
// width 0 and height 100, and the width is refused. "800x500x2" and "12x" begin well and are
// refused for what follows.
TEST(StartOptions, RefusesBadOptions) {
    const struct {
        std::vector<const char*> args;
        const char* why;
    } rows[] = {
        {{"--bogus"}, "unknown option"},
        {{"--size"}, "missing value"},
        {{"--size", "800"}, "no height"},
        {{"--size", "0x100"}, "empty width"},
        {{"--size", "800x500x2"}, "trailing text"},
        {{"--map", "mars"}, "unknown map"},
        {{"--style", "FILLED"}, "words are lower case"},
        {{"--res", "high"}, "unknown resolution"},
        {{"--time", "yesterday"}, "no time"},
        {{"--time", "2026-02-30T00:00:00Z"}, "no such day"},
        {{"--time", "2026-12-20 00:00:00"}, "not the calendar form"},
        {{"--time", "12x"}, "not a number"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Parse(row.args).result, kOptionsError) << row.why;
}

TEST(StartOptions, HelpIsAnswered) {
    EXPECT_EQ(Parse({"--help"}).result, kOptionsHelp);
}

// The dates can be checked by hand: 2026-12-20 is day 20807 after the epoch, and 20807 * 86400 =
// 1797724800. The leap day is day 11016, 951782400, plus 45015 seconds for 12:30:15. 2147483648 no
// longer fits 32 bits, hence the 64-bit result.
TEST(StartOptions, TimesInBothForms) {
    const struct {
        const char* text;
        int64_t seconds;
        const char* why;
    } rows[] = {
        {"0", 0, "the epoch"},
        {"1970-01-01T00:00:00Z", 0, "the epoch as a date"},
        {"2026-12-20T00:00:00Z", 1797724800, "the fixture's time"},
        {"2000-02-29T12:30:15Z", 951827415, "a leap day"},
        {"2038-01-19T03:14:07Z", 2147483647, "the last second of the clock"},
        {"2038-01-19T03:14:08Z", 2147483648, "read, refused later by the clock"},
        {"-86400", -86400, "before 1970"},
    };
    for (const auto& row : rows) {
        // Starts at a value that no row expects, so a call that succeeds without writing its
        // result fails the row.
        int64_t seconds = -1;
        EXPECT_TRUE(ParseStartTime(row.text, &seconds)) << row.why;
        EXPECT_EQ(seconds, row.seconds) << row.why;
    }
}

// A snapshot paints the map once, with every option in force: a paint before the last option
// would be wasted, and one after the orbit would wipe the track off the picture.
namespace {

struct MapPaints {
    int count = 0;
    bool everyOptionInForce = false; // at the last paint
    WNDPROC original = nullptr;
};
// Global because a window procedure has no parameter through which the test could hand it its own
// data.
MapPaints mapPaints;

// Stands in front of the map window's own procedure and looks at the state before passing WM_PAINT
// on, so it records what that paint is about to use.
LRESULT CountMapPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++mapPaints.count;
        mapPaints.everyOptionInForce = app.mapChoice == IDM_EUROPE && app.mapStyle == IDM_FILLED &&
                                       app.showRangeCircle != 0 && app.realTime == 0 &&
                                       app.selectedSat != 0 && shellState.clientSize.cx == 700;
    }
    return mapPaints.original(window, message, wParam, lParam);
}

} // namespace

TEST_F(TrackerTest, ASnapshotPaintsTheMapOnceWithEveryOptionInForce) {
    const std::string picture = directory + "/snapshot.png";
    Parsed parsed = Parse({"--size", "700x400", "--time", "2026-12-20T06:00:00Z", "--map", "europe",
                           "--style", "filled", "--select", "ALPHA", "--range-circle", "--orbit",
                           "--step", "--snapshot", picture.c_str()});
    ASSERT_EQ(parsed.result, kOptionsOk);
    // Has to be set before Start, which creates the window: a snapshot run keeps it hidden even
    // though SW_SHOWNORMAL is asked for.
    showState = StartShowState(&parsed.options, SW_SHOWNORMAL);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(IsWindowVisible(app.mainWindow)) << "nothing shows before the options";
    // The counter is reset and hooked in only after Start, so that just the paints caused by
    // ApplyStartOptions count.
    mapPaints = MapPaints{};
    mapPaints.original =
        WndProcFromLong(SetWindowLong(app.mapWindow, GWL_WNDPROC, WndProcToLong(CountMapPaints)));
    ASSERT_NE(mapPaints.original, nullptr);

    std::FILE* sink = std::tmpfile();
    EXPECT_EQ(ApplyStartOptions(&parsed.options, sink), 0);
    std::fclose(sink);
    EXPECT_EQ(mapPaints.count, 1);
    EXPECT_TRUE(mapPaints.everyOptionInForce);
    EXPECT_TRUE(std::filesystem::exists(picture));
}

// --select shows a hidden satellite only while the map has room for it: with the map full, one
// more is refused as an option error.
TEST_F(TrackerTest, SelectingOneMoreThanTheMapShowsIsAnOptionError) {
    // The soak satellites and the fillers together come to exactly kMaxShownSatellites, and all of
    // them are in the default set. EXTRA is loaded but not in that set, so it is the one too many.
    constexpr int fillers = kMaxShownSatellites - kSoakSatellites;
    elements = SoakElementsAndExtra() + FillerElements(fillers);
    modes = SoakModes();
    profile = "[PELIK]\nSatDefault=" + SoakDefaultSet() + FillerNames(fillers) + "\n";
    Parsed parsed = Parse({"--select", "EXTRA"});
    ASSERT_EQ(parsed.result, kOptionsOk);
    ASSERT_TRUE(Start());
    // With even one place free, EXTRA would be shown and the refusal never reached.
    ASSERT_EQ(app.shownCount, kMaxShownSatellites);

    std::FILE* sink = std::tmpfile();
    EXPECT_EQ(ApplyStartOptions(&parsed.options, sink), kOptionsError);
    // A stream that was just written has to be repositioned before it can be read, and the message
    // stands at its start.
    std::rewind(sink);
    char text[200] = {};
    EXPECT_NE(std::fgets(text, sizeof text, sink), nullptr);
    std::fclose(sink);
    EXPECT_STREQ(text, "pelik: EXTRA is not shown: the map shows at most 1000 satellites\n");
    EXPECT_FALSE(IsWindow(app.mainWindow)) << "the run ends as for any bad option";
}
