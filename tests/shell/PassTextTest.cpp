// The Passes window's lines: spans of time, names in their column, and a pass in the columns
// of the heading.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "model/TimeBase.h"
#include "shell/PassText.h"

namespace {

constexpr double kDay = 1797724800; // 2026-12-20 00:00:00 UTC

std::string Span(double seconds) {
    char text[32];
    FormatPassSpan(text, sizeof text, seconds);
    return text;
}

std::string Name(const char* name) {
    char text[64];
    FormatPassName(text, sizeof text, name);
    return text;
}

std::string Row(const char* name, const Pass& pass, bool visible = false) {
    tzset(); // the zone's offset as the program reads it once started
    char text[256];
    FormatPassRow(text, sizeof text, name, pass, visible, TimeZoneOffset());
    return text;
}

// The culmination is set midway between AOS and LOS: for 03:48:44 and 03:59:35, 651 s apart, it
// falls at 03:54:09.5.
Pass PassOf(double aos, double los) {
    return Pass{aos, 238, (aos + los) / 2, 150, 85.9, los, 61, 0};
}

} // namespace

// Spans are rounded to the nearest second before the form is chosen: 3599.4 stays 59:59, while
// 3599.6 becomes 3600 and so takes the form with hours. Hours are not turned into days, so 864001
// s reads 240:00:01. A negative span reads as zero.
TEST(PassText, SpansReadMinutesUnderAnHourAndHoursFromOne) {
    const struct {
        double seconds;
        const char* text;
    } spans[] = {
        {0, "00:00"},
        {-5, "00:00"},
        {59.4, "00:59"},
        {651, "10:51"},
        {3599.4, "59:59"},
        {3599.6, "1:00:00"},
        {3600, "1:00:00"},
        {11067, "3:04:27"},
        {34900, "9:41:40"},
        {86400, "24:00:00"},
        {10 * 86400 + 1, "240:00:01"},
    };
    for (const auto& span : spans)
        EXPECT_EQ(Span(span.seconds), span.text) << span.seconds;
}

TEST(PassText, NamesAreWholeUpToTheColumnAndCutWithDotsBeyond) {
    EXPECT_EQ(Name("ALPHA"), "ALPHA");
    EXPECT_EQ(Name("AAAAAAAAAABBBBBBBBBBCCCC"), "AAAAAAAAAABBBBBBBBBBCCCC") << "24 fit";
    // 25 characters are one too many: the first 21 and three dots fill the 24 columns exactly.
    EXPECT_EQ(Name("AAAAAAAAAABBBBBBBBBBCCCCD"), "AAAAAAAAAABBBBBBBBBBC...");
    EXPECT_EQ(Name("AAAAAAAAAABBBBBBBBBBCCCCD").size(), kPassNameColumn);
    // Eight bytes hold seven characters and the terminating zero, so the text ends before the dots
    // are reached.
    char small[8];
    FormatPassName(small, sizeof small, "AAAAAAAAAABBBBBBBBBBCCCCD");
    EXPECT_EQ(std::string(small), "AAAAAAA") << "a short buffer holds what it can";
}

// The countdown line keeps to the list's width: a long name is whole while the line fits.
TEST(PassText, TheCountdownCutsANameOnlyWhereTheLineWouldNotFit) {
    // The time's own width decides how much of the name is left. With ": AOS in 13:25:34" the 64
    // characters make a line of 81 and stay whole. With ": in pass, LOS in 05:00" they would make
    // 87, so 58 characters and the dots bring it to 84. The longer 240:00:01 leaves room for 54,
    // again a line of 84.
    const std::string k64 = "STARLINK-31999 (VERY LONG TEST NAME OF SIXTY-FOUR CHARACTERS..X)";
    const struct {
        std::string name;
        bool inPass;
        double seconds;
        std::string line;
    } rows[] = {
        {"ALPHA", false, 125, "ALPHA: AOS in 02:05"},
        {k64, false, 48334, k64 + ": AOS in 13:25:34"},
        {k64, true, 300, k64.substr(0, 58) + "...: in pass, LOS in 05:00"},
        {k64, true, 864001, k64.substr(0, 54) + "...: in pass, LOS in 240:00:01"},
    };
    for (const auto& row : rows) {
        char text[256];
        FormatPassCountdown(text, sizeof text, row.name.c_str(), row.inPass, row.seconds);
        EXPECT_EQ(std::string(text), row.line);
        EXPECT_LE(std::strlen(text), kPassCountdownColumns);
    }
}

TEST(PassText, ARowStandsInTheHeadingsColumns) {
    const std::string heading = PassListHeading();
    const std::string name = "SUOMI NPP-X (JPSS TEST)"; // 23 characters, whole
    const std::string row =
        Row(name.c_str(), PassOf(kDay + 3 * 3600 + 48 * 60 + 44, kDay + 3 * 3600 + 59 * 60 + 35));
    EXPECT_EQ(row.size(), heading.size()) << row;
    EXPECT_EQ(row.substr(0, name.size() + 1), name + " ");
    // The columns are found through the heading's words, so the test follows a heading whose
    // columns move. A date, a space and a time take 14 characters.
    EXPECT_EQ(row.substr(heading.find("AOS"), 14), "20.12 03:48:44");
    // The word LOS stands over the time; the six places before it belong to the date and its
    // space, which stay blank when the pass ends on the day it began.
    EXPECT_EQ(row.substr(heading.find("LOS") - 6, 14), "      03:59:35") << "the same day";
    EXPECT_EQ(row.substr(heading.find("Dur.") - 3, 7), "  10:51");
    // The culmination falls at 03:54:09.5: clock times drop the fraction, whereas spans are
    // rounded.
    EXPECT_EQ(row.substr(heading.find("Culm."), 8), "03:54:09");
    EXPECT_EQ(row.substr(heading.find(" El") - 1, 4), "85.9");

    const std::string k64 = "STARLINK-31999 (VERY LONG TEST NAME OF SIXTY-FOUR CHARACTERS..X)";
    const std::string cut =
        Row(k64.c_str(), PassOf(kDay + 3 * 3600 + 48 * 60 + 44, kDay + 3 * 3600 + 59 * 60 + 35));
    EXPECT_EQ(cut.substr(0, kPassNameColumn + 1), k64.substr(0, 21) + "... ") << cut;
    EXPECT_EQ(cut.substr(kPassNameColumn), row.substr(kPassNameColumn))
        << "a name of 64 characters leaves the other columns in place";
}

TEST(PassText, AVisiblePassIsMarkedUnderVis) {
    const std::string heading = PassListHeading();
    const Pass pass = PassOf(kDay + 3 * 3600 + 48 * 60 + 44, kDay + 3 * 3600 + 59 * 60 + 35);
    const std::string seen = Row("ALPHA", pass, true);
    const std::string unseen = Row("ALPHA", pass, false);
    EXPECT_EQ(seen.size(), heading.size());
    EXPECT_EQ(unseen.size(), heading.size());
    EXPECT_EQ(seen.substr(heading.find("Vis")), "Vis");
    EXPECT_EQ(unseen.substr(heading.find("Vis")), "   ");
    // Vis is the last column, so everything before it must be the same whether or not the pass is
    // marked.
    EXPECT_EQ(seen.substr(0, heading.find("Vis")), unseen.substr(0, heading.find("Vis")))
        << "the other columns as they were";
}

TEST(PassText, ALosOnAnotherDayShowsItsDateAndALongPassItsHours) {
    const std::string heading = PassListHeading();
    // 23:50:00 on the 31st to 09:31:40 on the 1st of January.
    const double aos = kDay + 11 * 86400 + 23 * 3600 + 50 * 60;
    // 34900 s are 9:41:40, which carries 23:50:00 over midnight to 09:31:40. The year changes too,
    // but the row shows only day and month.
    const std::string row = Row("HIGH", PassOf(aos, aos + 34900));
    EXPECT_EQ(row.size(), heading.size()) << row;
    EXPECT_EQ(row.substr(heading.find("AOS"), 14), "31.12 23:50:00");
    EXPECT_EQ(row.substr(heading.find("LOS") - 6, 14), "01.01 09:31:40");
    EXPECT_EQ(row.substr(heading.find("Dur.") - 3, 7), "9:41:40");
    // Twenty days would read 480:00:00, nine characters in a column of seven; the flag puts a word
    // there instead.
    Pass always = PassOf(aos, aos + 20 * 86400);
    always.flags = PASS_ALWAYS_VISIBLE;
    const std::string stays = Row("GEO", always);
    EXPECT_EQ(stays.substr(heading.find("Dur.") - 3, 7), " always");
    EXPECT_EQ(stays.size(), heading.size());
}

// Times at and past the ends of the 32-bit clock read as its last and first second, never as
// a number out of its range.
TEST(PassText, TimesBeyondTheClocksEndsReadAsItsEnds) {
    // The first row shows that a fraction is dropped, 44.9 giving 44. The largest 32-bit second
    // falls at 03:14:07 and the smallest at 20:45:52 UTC, and times beyond them, 5000 s or far
    // more, must stop there instead of wrapping round to the other end. The texts are UTC, so they
    // hold for a zone offset of zero.
    const struct {
        double t;
        const char* text;
    } times[] = {
        {kDay + 3 * 3600 + 48 * 60 + 44.9, "03:48:44"},
        {2147483647.0, "03:14:07"},
        {2147483647.0 + 5000, "03:14:07"},
        {1e12, "03:14:07"},
        {-2147483648.0, "20:45:52"},
        {-1e12, "20:45:52"},
    };
    tzset();
    for (const auto& at : times) {
        char text[32];
        FormatPassClock(text, sizeof text, at.t, TimeZoneOffset());
        EXPECT_STREQ(text, at.text) << at.t;
    }
}
