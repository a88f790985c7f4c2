// The program state's start values and the placeholder of the string-table texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "display/DisplayState.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/TimeBase.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "state/ProgramParts.h"

namespace {

TEST(AppState, StartsInRealTimeWithTheWorldMapAndNothingLoaded) {
    const AppState fresh;
    const ShellState freshShell;
    EXPECT_EQ(fresh.realTime, 1);
    EXPECT_EQ(freshShell.automatic, 1);
    EXPECT_EQ(fresh.stepMinutes, 0);
    EXPECT_EQ(fresh.stepSeconds, 5);
    EXPECT_EQ(fresh.running, 0) << "nothing moves until Step!";
    EXPECT_EQ(fresh.mapChoice, 257);
    EXPECT_EQ(fresh.mapStyle, 272);
    EXPECT_EQ(fresh.mapResolution, 288);
    EXPECT_EQ(fresh.showRangeCircle, 0);
    EXPECT_EQ(fresh.shownCount, 0);
    EXPECT_EQ(fresh.selectedSat, kNoSat);
    for (SatId id : fresh.shownSats)
        EXPECT_EQ(id, kNoSat);
    EXPECT_EQ(app.mapChoice, 257) << "the one instance starts the same way";
    EXPECT_EQ(app.realTime, 1);
}

struct PlaceholderRow {
    const char* templateText;
    const char* text;
    const char* expected;
    int found;
    const char* why;
};

TEST(FillPlaceholder, PutsTheTextInPlaceOfTheFirstPair) {
    const PlaceholderRow rows[] = {
        {"PELIK - Satellite Tracking%%", "", "PELIK - Satellite Tracking", 1,
         "the title with an empty text"},
        {"PELIK - Satellite Tracking%%", nullptr, "PELIK - Satellite Tracking", 1,
         "no text at all"},
        {"Tracking %%", "AO-10", "Tracking AO-10", 1, "the tracking caption"},
        {"%% is not a valid filename.", "x:y", "x:y is not a valid filename.", 1, "at the start"},
        {"Not enough memory !", "ignored", "Not enough memory !", 0, "no pair: a plain copy"},
        {"%%-%%", "A", "A-%%", 1, "further pairs stay"},
        {"100% sure %%", "X", "100% sure X", 1, "a single % is copied"},
        {"%%%", "X", "X%", 1, "three: the first two are the pair"},
        {"", "X", "", 0, "an empty template"},
    };
    for (const PlaceholderRow& row : rows) {
        char result[100];
        std::memset(result, '?', sizeof result);
        EXPECT_EQ(FillPlaceholder(row.templateText, row.text, result, sizeof result), row.found)
            << row.why;
        EXPECT_STREQ(result, row.expected) << row.why;
    }
}

TEST(FillPlaceholder, CutsAResultThatDoesNotFit) {
    char result[12];
    std::memset(result, '?', sizeof result);
    EXPECT_EQ(FillPlaceholder("Error creating %%", "/a/very/long/path", result, sizeof result), 1);
    EXPECT_STREQ(result, "Error creat");
    char one[1] = {'?'};
    EXPECT_EQ(FillPlaceholder("abc", "x", one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(FillPlaceholder("abc", "x", nullptr, 10), 0);
}

// Fills the bytes of `value` with a pattern no start value has.
template <class T> void Dirty(T* value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(value), 0xA5, sizeof *value);
}

// `value` compared byte for byte with a record of its type dirtied the same way and then
// given its start value as the reset gives it (a value-initialised record, padding zero): a
// field the reset leaves out keeps the pattern in one of them only.
template <class T> bool AsStarted(const T& value) {
    T expected;
    Dirty(&expected);
    expected = T();
    return std::memcmp(&value, &expected, sizeof value) == 0;
}

TEST(ResetProgramState, PutsEveryProgramWideVariableBackAsTheProgramStarts) {
    // Every byte of every program-wide record is dirtied. (A variable kept outside these
    // records is found by the program_state_is_gathered check over the program's libraries.)
    Dirty(&app);
    Dirty(&shellState);
    Dirty(&displayState);
    Dirty(&programClock);
    Dirty(&station);
    receiveFrequency = 29.4;
    const Station elsewhere = {"ELSEWHERE", 1, 2, 3};
    SetStation(&elsewhere);
    SetCurrentTimeSource([]() -> int64_t { return 12345; });

    ResetProgramState();

    EXPECT_TRUE(AsStarted(app));
    EXPECT_TRUE(AsStarted(shellState)) << "the shell's own record";
    EXPECT_TRUE(AsStarted(displayState)) << "the map window's own record";
    EXPECT_TRUE(AsStarted(programClock));
    EXPECT_TRUE(AsStarted(station));
    EXPECT_EQ(receiveFrequency, kDefaultReceiveFrequency);
    EXPECT_NE(CurrentTime(), 12345) << "the system clock again";
    // The observer is the program's station again: a view computed now uses `station`.
    SatRecord sat = {};
    sat.elements.meanMotion = 14.2;
    sat.elements.maxPhase = kDefaultMaxPhase;
    ComputeSatPosition(sat.elements, 0, &sat.state);
    ComputeObserverView(sat.elements, 0, &sat.state);
    const double fromStation = sat.state.range;
    station = elsewhere;
    ComputeObserverView(sat.elements, 0, &sat.state);
    EXPECT_NE(sat.state.range, fromStation);
    ResetProgramState();
}

// A part's record as the tracking dialog, the radio and the Passes window keep theirs: texts,
// lists and plain fields with start values of their own.
struct PartRecord {
    int16_t count = 3;
    bool on = false;
    std::string text = "start";
    std::vector<int> list;
    double values[4]; // no start value of its own: zero
    bool operator==(const PartRecord&) const = default;
};
constexpr PartRecord& part = programPart<PartRecord>.value;

TEST(ResetProgramState, PutsThePartsRecordsBackToTheirStartValues) {
    EXPECT_EQ(part, PartRecord()) << "a record starts as a default-constructed one";
    part.count = -1;
    part.on = true;
    part.text.assign(1000, 'x'); // beyond any short-string buffer
    part.list.assign(100, 7);
    part.values[2] = 1.5;
    ResetProgramState();
    EXPECT_EQ(part, PartRecord());
    EXPECT_EQ(part.text, "start");
    EXPECT_TRUE(part.list.empty());
    EXPECT_EQ(part.values[2], 0);
}

} // namespace
