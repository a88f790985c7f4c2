// The info window's texts for known records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/InfoText.h"
#include "model/Observer.h"
#include "win/Memory.h"

namespace {

// Takes the parts from year to second while the struct is filled from second to year. Months count
// from 0 and years from 1900: Clock(89, 11, 31, ...) is 31 December 1989.
BrokenDownTime Clock(int year, int month, int day, int hour, int minute, int second) {
    return BrokenDownTime{static_cast<int16_t>(second), static_cast<int16_t>(minute),
                          static_cast<int16_t>(hour),   static_cast<int16_t>(day),
                          static_cast<int16_t>(month),  static_cast<int16_t>(year)};
}

// The zeroed record has no mode table and a mode count of 0, so a test gets the receive frequency
// and Doppler lines unless it adds modes. The values are chosen for their texts: a radius of
// 7378.16 gives a height of 7378.16 - 6378.16 = 1000 km, and phase 42 lies inside mode B of the
// mode test.
SatRecord Record(const char* name) {
    SatRecord record = {};
    std::snprintf(record.elements.name, kSatNameSize, "%s", name);
    record.elements.maxPhase = 256;
    record.state.longitude = 12.345;
    record.state.latitude = -45.67;
    record.state.radius = 7378.16;
    record.state.azimuth = 270.04;
    record.state.elevation = 5.25;
    record.state.phase = 42;
    record.state.orbitNumber = 12345;
    record.state.doppler = -5.5;
    return record;
}

// A mode table of the given entries, in a movable block as the mode reader makes it.
HGLOBAL ModeTable(std::initializer_list<ModeEntry> entries) {
    // The handle of a movable block is not a pointer; the entries can be written only between
    // GlobalLock and GlobalUnlock. The caller owns the block and frees it with GlobalFree.
    const HGLOBAL table = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                      static_cast<DWORD>(entries.size() * sizeof(ModeEntry)));
    auto* at = static_cast<ModeEntry*>(GlobalLock(table));
    for (const ModeEntry& entry : entries)
        *at++ = entry;
    GlobalUnlock(table);
    return table;
}

} // namespace

TEST(InfoText, ClockOnlyWithoutASatellite) {
    InfoTexts texts;
    const BrokenDownTime clock = Clock(89, 11, 31, 23, 59, 5);
    FormatInfoTexts(&texts, &clock, nullptr, 145.9);
    EXPECT_STREQ(texts.date, "Date: 31.12.1989");
    EXPECT_STREQ(texts.time, "GMT:  23:59:05");
    EXPECT_FALSE(texts.hasSat);
    EXPECT_EQ(texts.radio, InfoRadio::none);

    const BrokenDownTime later = Clock(126, 0, 2, 4, 5, 6);
    FormatInfoTexts(&texts, &later, nullptr, 145.9);
    EXPECT_STREQ(texts.date, "Date: 02.01.2026") << "the year in full, not years since 1900";
}

TEST(InfoText, PositionAndViewTextsOfAKnownRecord) {
    InfoTexts texts;
    const BrokenDownTime clock = Clock(126, 11, 20, 0, 0, 0);
    const SatRecord record = Record("ALPHA");
    FormatInfoTexts(&texts, &clock, &record, 145.9);
    ASSERT_TRUE(texts.hasSat);
    const struct {
        const char* text;
        const char* expected;
        const char* why;
    } rows[] = {
        {texts.name, "ALPHA           ", "a short name is padded to 16 characters"},
        {texts.longitude, "Lo:  12.3", "a positive longitude gets a blank for its sign"},
        {texts.latitude, "La: -45.7", "one decimal"},
        {texts.height, "He:  1000 km", "radius minus 6378.16 km"},
        {texts.azimuth, "Az: 270.0", "one decimal"},
        {texts.elevation, "El:  +5.2", "a positive elevation gets its plus sign"},
        {texts.phase, "Ph:  42;12345 ", "phase in 4, orbit number left in 6"},
        {texts.radioLine1, "Fr:  145.900 MHz", "no modes: the receive frequency"},
        {texts.radioLine2, "Do:   -5.500 kHz", "and the Doppler shift"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(row.text, row.expected) << row.why;
    EXPECT_EQ(texts.radio, InfoRadio::receive);
}

// The first column holds the date's 16 characters; a longer name is cut with "...", and the
// columns after it stay where they are.
TEST(InfoText, NamesLongerThanTheColumnAreCutWithDots) {
    const std::string k64 = "STARLINK-31999 (VERY LONG TEST NAME OF SIXTY-FOUR CHARACTERS..X)";
    const struct {
        std::string name;
        const char* shown;
        const char* why;
    } rows[] = {
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "16 characters fit"},
        {"GPS BIIR-11 (PRN 19)", "GPS BIIR-11 (...", "20 characters"},
        {k64, "STARLINK-3199...", "64 characters"},
    };
    const BrokenDownTime clock = Clock(126, 11, 20, 0, 0, 0);
    for (const auto& row : rows) {
        const SatRecord record = Record(row.name.c_str());
        InfoTexts texts;
        FormatInfoTexts(&texts, &clock, &record, 145.9);
        EXPECT_STREQ(texts.name, row.shown) << row.why;
        EXPECT_EQ(record.elements.name, row.name) << "the record keeps the name whole";
        const InfoColumns columns = LayOutInfoColumns(&texts, 80);
        EXPECT_EQ(columns.start[1], 18) << row.why << ": the second column stays in place";
    }
}

TEST(InfoText, TheActiveModeGivesUplinkAndCorrectedDownlink) {
    InfoTexts texts;
    const BrokenDownTime clock = Clock(126, 11, 20, 0, 0, 0);
    SatRecord record = Record("ALPHA");
    // The Off entry runs from phase 236 to 15, past the end of the orbit at 256, so its start is
    // greater than its end. Phase 42 falls in B (16 to 150), phase 3 in the wrapped part of Off,
    // and phase 200 in neither.
    record.elements.modeTable = ModeTable({ModeEntry{"Off", 236, 15, 0, 0, MODE_KIND_OFF},
                                           ModeEntry{"B", 16, 150, 145.9, 435.8, MODE_KIND_PLAIN}});
    record.elements.modeCount = 2;
    // The Doppler shift is in kHz and the downlink in MHz: 435.8 - 5.5 / 1000 = 435.7945, which
    // needs the fourth decimal. The uplink is shown uncorrected with three.
    FormatInfoTexts(&texts, &clock, &record, 145.9);
    EXPECT_EQ(texts.radio, InfoRadio::mode);
    EXPECT_STREQ(texts.mode, "Mode: B (16-150)");
    EXPECT_STREQ(texts.radioLine1, "Up:  145.900 MHz");
    EXPECT_STREQ(texts.radioLine2, "Dn:  435.7945 MHz") << "435.8 MHz and -5.5 kHz";

    record.state.phase = 3;
    FormatInfoTexts(&texts, &clock, &record, 145.9);
    EXPECT_EQ(texts.radio, InfoRadio::modeOnly) << "an Off mode shows its line alone";
    EXPECT_STREQ(texts.mode, "Mode: Off (236-15)");

    record.state.phase = 200;
    // A different receive frequency from the calls above shows that the line follows the argument.
    FormatInfoTexts(&texts, &clock, &record, 435.3);
    EXPECT_EQ(texts.radio, InfoRadio::receive) << "no mode at this phase";
    EXPECT_STREQ(texts.radioLine1, "Fr:  435.300 MHz");
    // The formatter reads the table through the record's handle, so it is freed only after the
    // last call.
    GlobalFree(record.elements.modeTable);
}

TEST(InfoText, ASatelliteWithoutAPositionSaysSoAndShowsNoNumbers) {
    InfoTexts texts;
    const BrokenDownTime clock = Clock(126, 11, 20, 12, 0, 0);
    SatRecord record = Record("NOWHERE");
    record.state.latitude = std::nan("");
    record.state.longitude = std::nan("");
    record.state.radius = std::nan("");
    record.state.azimuth = std::nan("");
    record.state.elevation = std::nan("");
    record.state.doppler = 0;
    FormatInfoTexts(&texts, &clock, &record, 145.9);
    EXPECT_TRUE(texts.hasSat);
    EXPECT_STREQ(texts.name, "NOWHERE         ");
    EXPECT_STREQ(texts.longitude, "No position");
    for (const char* text : {texts.latitude, texts.height, texts.azimuth, texts.elevation,
                             texts.phase, texts.mode, texts.radioLine1, texts.radioLine2})
        EXPECT_STREQ(text, "") << "nothing computed from a position that is not there";
    EXPECT_EQ(texts.radio, InfoRadio::none);
}

// A status longer than the room left keeps its start and says it was cut; what fits is whole.
TEST(InfoText, AStatusIsCutToTheColumnsLeft) {
    // The status is 39 characters long, so 39 columns show it whole and 38 are the first to cut
    // it: 35 characters and three dots. With 3 columns the dots would leave no text, so the bare
    // start is shown; zero or negative room gives an empty string.
    const char* status = "No radio: no answer from 127.0.0.1:4532";
    const struct {
        int columns;
        const char* shown;
    } rows[] = {
        {40, "No radio: no answer from 127.0.0.1:4532"},
        {39, "No radio: no answer from 127.0.0.1:4532"},
        {38, "No radio: no answer from 127.0.0.1:..."},
        {11, "No radio..."},
        {3, "No "},
        {0, ""},
        {-5, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FitInfoText(status, row.columns), row.shown) << row.columns << " columns";
}

// The columns keep their places while the fourth fits; in a narrower window they move left,
// the rightmost gap first, never closer than one blank, and the rest is the fourth's to cut.
TEST(InfoText, TheColumnsMoveLeftAsFarAsTheFourthNeeds) {
    InfoTexts texts = {};
    std::snprintf(texts.date, kInfoTextSize, "Date: 20.12.126"); // 15 characters
    std::snprintf(texts.time, kInfoTextSize, "GMT:  12:00:00");
    std::snprintf(texts.name, kInfoTextSize, "%-15s", "OSPREY-2");
    std::snprintf(texts.height, kInfoTextSize, "He:   409 km");         // 12
    std::snprintf(texts.phase, kInfoTextSize, "Ph:%4d;%-6d", 35, 1140); // 12 and the padding
    std::snprintf(texts.mode, kInfoTextSize, "Mode: FM (0-255)");
    std::snprintf(texts.radioLine2, kInfoTextSize, "Dn:  437.8000 MHz"); // 17
    const struct {
        int columns;
        InfoColumns layout;
        const char* why;
    } rows[] = {
        {112, {{1, 18, 32, 46}, 66}, "900 pixels: the usual places"},
        {63, {{1, 18, 32, 46}, 17}, "the fourth ends at the edge: nothing moves"},
        {62, {{1, 18, 32, 45}, 17}, "500 pixels: the blanks after the phase's padding first"},
        {61, {{1, 18, 31, 44}, 17}, "then the third column with it"},
        {60, {{1, 17, 30, 43}, 17}, "then the second"},
        {50, {{1, 17, 30, 43}, 7}, "no gap left to take: the fourth is cut"},
    };
    for (const auto& row : rows) {
        const InfoColumns layout = LayOutInfoColumns(&texts, row.columns);
        for (int column = 0; column < kInfoColumnCount; ++column)
            EXPECT_EQ(layout.start[column], row.layout.start[column])
                << row.why << ", column " << column + 1;
        EXPECT_EQ(layout.lastRoom, row.layout.lastRoom) << row.why;
    }
    const InfoTexts clockOnly = {};
    EXPECT_EQ(LayOutInfoColumns(&clockOnly, 20).start[3], 46) << "nothing to fit, nothing moves";
}

// An inverting transponder brings the operator's own signal back moved by (downlink - uplink)
// times the range rate over c: with LARK-7's mode B (uplink 435.25 above downlink 145.95) and
// the satellite coming nearer at 6 km/s, the echo is 5.8 kHz below the downlink, not above.
TEST(InfoText, AnInvertingModesDownlinkMovesAgainstTheRangeRate) {
    SatRecord record = Record("LARK-7");
    record.elements.modeTable = ModeTable({ModeEntry{"B", 0, 255, 435.25, 145.95, MODE_KIND_R}});
    record.elements.modeCount = 1;
    const double approachingMetresPerSecond = 6000;
    record.state.doppler = DopplerReferenceFrequency(&record.elements, &record.state) *
                           approachingMetresPerSecond * 3.3356404846685625e-06;
    EXPECT_LT(record.state.doppler, 0);
    InfoTexts texts;
    const BrokenDownTime clock = Clock(126, 11, 15, 20, 55, 55);
    FormatInfoTexts(&texts, &clock, &record, 145.9);
    EXPECT_STREQ(texts.radioLine2, "Dn:  145.9442 MHz");
    GlobalFree(record.elements.modeTable);
}

// While the radio is tuned the strip shows what the radio was set to, to the hertz: the
// receive frequency in the downlink's line, the transmit frequency in the uplink's; without a
// transmit frequency, or for a mode that is off, the lines stay as they are.
TEST(InfoText, TheRadiosFrequenciesWhileTuning) {
    SatRecord record = Record("LARK-7");
    record.elements.modeTable = ModeTable({ModeEntry{"B", 0, 100, 435.25, 145.95, MODE_KIND_R},
                                           ModeEntry{"Off", 101, 255, 0, 0, MODE_KIND_OFF}});
    record.elements.modeCount = 2;
    const BrokenDownTime clock = Clock(126, 11, 15, 20, 55, 55);
    InfoTexts texts;
    FormatInfoTexts(&texts, &clock, &record, 145.9);
    ShowTunedFrequencies(&texts, 145953301, 435240157);
    EXPECT_STREQ(texts.radioLine2, "Dn: 145.953301");
    EXPECT_STREQ(texts.radioLine1, "Up: 435.240157");

    record.state.phase = 200;
    FormatInfoTexts(&texts, &clock, &record, 145.9);
    ShowTunedFrequencies(&texts, 145953301, 435240157);
    EXPECT_EQ(texts.radio, InfoRadio::modeOnly);
    EXPECT_STREQ(texts.radioLine2, "") << "no frequency lines for a transponder that is off";

    GlobalFree(record.elements.modeTable);
    record.elements.modeTable = 0;
    record.elements.modeCount = 0;
    FormatInfoTexts(&texts, &clock, &record, 29.4);
    ShowTunedFrequencies(&texts, 29400051, 0);
    EXPECT_STREQ(texts.radioLine2, "Dn: 29.400051");
    EXPECT_STREQ(texts.radioLine1, "Fr:   29.400 MHz") << "no transmit frequency: as it was";
}

namespace {

// How old the elements are at the program time: said once they are more than a week old,
// with the days counted to the program time, not the wall clock.
TEST(InfoText, OldElementsAreSaidWithTheirAge) {
    const BrokenDownTime clock = Clock(126, 11, 20, 12, 0, 0); // 2026-12-20 12:00 UTC
    const int32_t now = ClockToSeconds(&clock);
    struct Row {
        int32_t epoch;
        const char* said;
        int32_t days;
    } rows[] = {
        {now - 3 * 86400, "", 3},
        {now - 7 * 86400 - 3600, "", 7},
        {now - 8 * 86400, "Elements 8 d old", 8},
        {now - 31 * 86400 - 5, "Elements 31 d old", 31},
        {now + 86400, "", 0}, // an epoch after the program time: not old
        {-1, "", 0},          // no epoch the set can hold
    };
    for (const Row& row : rows) {
        SatRecord record = Record("OSPREY-2");
        record.elements.epochTime = row.epoch;
        InfoTexts texts;
        FormatInfoTexts(&texts, &clock, &record, 145.9);
        EXPECT_STREQ(texts.age, row.said) << row.epoch;
        EXPECT_EQ(texts.ageDays, row.days) << row.epoch;
    }
}

} // namespace
