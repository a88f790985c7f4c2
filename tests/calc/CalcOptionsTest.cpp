// The command line of pelik-calc: options, their values, and the TIME arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "calc/CalcOptions.h"

namespace {

// Calls the command-line parser directly, without starting the program. Times go straight to
// ParseTimeArgument from a table of TimeRow, while whole command lines go through Parse, which
// puts the program name in front and calls ParseCalcOptions. Most tests walk a table whose rows
// hold the input, the expected result and a text that identifies the row when it fails. Those
// loops make new options and a new error string for each row, so nothing carries over from one row
// to the next.
struct TimeRow {
    const char* text;
    bool reads;
    // Compared only where reads is true; in the refused rows the 0 merely fills the place.
    int32_t seconds;
    const char* why;
};

// Both forms must agree on the same second, as 1797735600 and 2026-12-20T03:00:00Z do. The limits
// are tried from both sides: 03:14:07 on 2038-01-19 is 2147483647 and reads, 03:14:08 does not.
// For 2000-03-01, 951868800 is 11017 days, 60 after New Year, which needs the 29th of February.
const TimeRow kTimeRows[] = {
    {"0", true, 0, "the start of the time line"},
    {"1797735600", true, 1797735600, "plain seconds"},
    {"-86400", true, -86400, "a day before 1970"},
    {"+5", true, 5, "a sign before the digits"},
    {"2147483647", true, INT32_MAX, "the last second of 32-bit time"},
    {"2147483648", false, 0, "one second beyond 32 bits"},
    {"-2147483649", false, 0, "one second before 32 bits"},
    {"99999999999999999999", false, 0, "far beyond 32 bits, no overflow while reading"},
    {"1970-01-01T00:00:00Z", true, 0, "the epoch in ISO form"},
    {"2026-12-20T03:00:00Z", true, 1797735600, "a time of the example data"},
    {"2024-02-29T12:00:00Z", true, 1709208000, "a leap day"},
    {"2000-03-01T00:00:00Z", true, 951868800, "2000 is a leap year"},
    {"1901-12-13T20:45:52Z", true, INT32_MIN, "the first second of 32-bit time"},
    {"2038-01-19T03:14:07Z", true, INT32_MAX, "the last second of 32-bit time"},
    {"2038-01-19T03:14:08Z", false, 0, "beyond 32 bits"},
    {"2026-02-29T00:00:00Z", false, 0, "2026 has no leap day"},
    {"2026-13-01T00:00:00Z", false, 0, "month 13"},
    {"2026-00-10T00:00:00Z", false, 0, "month 0"},
    {"2026-04-31T00:00:00Z", false, 0, "April has 30 days"},
    {"2026-12-20T24:00:00Z", false, 0, "hour 24"},
    {"2026-12-20T03:60:00Z", false, 0, "minute 60"},
    {"2026-12-20T03:00:60Z", false, 0, "second 60"},
    {"2026-12-20T03:00:00", false, 0, "no Z: the time must be UTC"},
    {"2026-12-20 03:00:00Z", false, 0, "a blank instead of the T"},
    {"2026-12-20", false, 0, "a date alone"},
    {"", false, 0, "an empty argument"},
    {"12abc", false, 0, "digits with letters after them"},
    {"1e9", false, 0, "no exponent form"},
    {"now", false, 0, "a word"},
};

TEST(CalcOptions, TimeArguments) {
    for (const TimeRow& row : kTimeRows) {
        int32_t seconds = 0;
        EXPECT_EQ(ParseTimeArgument(row.text, &seconds), row.reads)
            << '"' << row.text << "\": " << row.why;
        // A refused text says nothing here about what is left in seconds, so no caller should
        // count on it.
        if (row.reads) {
            EXPECT_EQ(seconds, row.seconds) << '"' << row.text << "\": " << row.why;
        }
    }
}

// The arguments are a copy, so the insertion does not reach the caller's row. The count includes
// the program name, as in main, but no null pointer follows the last entry: the parser has to stop
// at the count.
bool Parse(std::vector<const char*> arguments, CalcOptions* options, std::string* error) {
    arguments.insert(arguments.begin(), "pelik-calc");
    return ParseCalcOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(CalcOptions, DefaultsAndEveryOption) {
    CalcOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, &options, &error)) << error;
    EXPECT_EQ(options.satPath, "pelik.sat");
    EXPECT_EQ(options.modPath, "pelik.mod");
    EXPECT_EQ(options.qthPath, "pelik.qth");
    // Exact comparison works because the same decimal text rounds to the same double.
    EXPECT_EQ(options.receiveFrequency, 145.9);
    EXPECT_FALSE(options.dump);
    EXPECT_TRUE(options.times.empty());

    // Parses into the options already filled above, so each value must replace the default left
    // there. Values are given both as a separate argument and after an equals sign, and "--" makes
    // the "-5" behind it a time.
    ASSERT_TRUE(Parse({"--sat", "a.sat", "100", "--mod=b.mod", "--qth", "c.qth", "--rx", "437.5",
                       "--dump", "2026-12-20T03:00:00Z", "--", "-5"},
                      &options, &error))
        << error;
    EXPECT_EQ(options.satPath, "a.sat");
    EXPECT_EQ(options.modPath, "b.mod");
    EXPECT_EQ(options.qthPath, "c.qth");
    EXPECT_EQ(options.receiveFrequency, 437.5);
    EXPECT_TRUE(options.dump);
    EXPECT_EQ(options.times, (std::vector<int32_t>{100, 1797735600, -5}))
        << "times keep the order given, options may stand between them";
}

// The upper limit itself is accepted. Together with the refusals of 0 and 1000000.001 in
// FaultyCommandLines, this fixes the range as above 0 and up to 1000000.
TEST(CalcOptions, ReceiveFrequencyUpToAMillionMegahertz) {
    for (const char* text : {"1000000", "0.001", "1e-9"}) {
        CalcOptions options;
        std::string error;
        EXPECT_TRUE(Parse({"--rx", text}, &options, &error)) << text << ": " << error;
        EXPECT_EQ(options.receiveFrequency, std::strtod(text, nullptr)) << text;
    }
}

// A minus sign before digits makes a time, whereas "-x" is refused as an unknown option.
TEST(CalcOptions, NegativeTimeWithoutTheEndOfOptions) {
    CalcOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"-60"}, &options, &error)) << error;
    EXPECT_EQ(options.times, std::vector<int32_t>{-60});
}

TEST(CalcOptions, PassesWithTheirSpanAndMinimum) {
    // One row has --days before --passes, so whether the two go together can be decided only after
    // the whole line has been read.
    const struct {
        std::vector<const char*> arguments;
        double days;         // expected
        double minElevation; // deg, expected
        int threads;         // expected; 0 one per processor
        const char* why;
    } rows[] = {
        {{"--passes"}, 1, 0, 0, "a day above the horizon by default, a thread per processor"},
        {{"--passes", "--days", "7", "--min-elevation", "10"}, 7, 10, 0, "both given"},
        {{"--passes", "--days=0.25", "--min-elevation=-1.5"}, 0.25, -1.5, 0, "fractions, below 0"},
        {{"--days", "366", "--passes"}, 366, 0, 0, "the longest span, before --passes"},
        {{"--passes", "--threads", "1"}, 1, 0, 1, "one thread, for comparison"},
        {{"--threads=1024", "--passes"}, 1, 0, 1024, "the most threads"},
    };
    for (const auto& row : rows) {
        CalcOptions options;
        std::string error;
        ASSERT_TRUE(Parse(row.arguments, &options, &error)) << row.why << ": " << error;
        EXPECT_TRUE(options.passes) << row.why;
        // All three values are compared in every row, so a row that leaves an option out checks
        // its default: 1 day, 0 degrees, 0 threads. Fractions such as 0.25 and -1.5 are exact in
        // binary.
        EXPECT_EQ(options.days, row.days) << row.why;
        EXPECT_EQ(options.minElevation, row.minElevation) << row.why;
        EXPECT_EQ(options.threads, row.threads) << row.why;
    }
}

TEST(CalcOptions, FaultyCommandLines) {
    // Many rows stand just outside a limit: 367 days where 366 is accepted, 1025 threads where
    // 1024 is. Elevations of 90 and -90 are themselves refused. A typed thread count of 0 is an
    // error, although 0 in the options means one per processor. The value nan is neither below nor
    // above any limit, so a range check has to accept what lies inside rather than refuse what
    // lies outside.
    const struct {
        std::vector<const char*> arguments;
        const char* messagePart;
    } rows[] = {
        {{"--frequency", "1"}, "unknown option '--frequency'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--sat"}, "'--sat' needs a value"},
        {{"--rx"}, "'--rx' needs a value"},
        {{"--rx", "abc"}, "receive frequency 'abc'"},
        {{"--rx", "145.9MHz"}, "receive frequency '145.9MHz'"},
        {{"--rx=nan"}, "receive frequency 'nan'"},
        {{"--rx", "1.7e308"}, "receive frequency '1.7e308'"},
        {{"--rx", "1000000.001"}, "receive frequency '1000000.001'"},
        {{"--rx", "0"}, "receive frequency '0'"},
        {{"--rx=-145.9"}, "receive frequency '-145.9'"},
        {{"--rx", "inf"}, "receive frequency 'inf'"},
        {{"yesterday"}, "the time 'yesterday' does not read"},
        {{"100", "2026-12-32T00:00:00Z"}, "the time '2026-12-32T00:00:00Z'"},
        {{"--passes", "--days", "0"}, "number of days '0'"},
        {{"--passes", "--days=-1"}, "number of days '-1'"},
        {{"--passes", "--days", "367"}, "number of days '367'"},
        {{"--passes", "--days", "a week"}, "number of days 'a week'"},
        {{"--passes", "--days"}, "'--days' needs a value"},
        {{"--passes", "--min-elevation", "90"}, "minimum elevation '90'"},
        {{"--passes", "--min-elevation=-90"}, "minimum elevation '-90'"},
        {{"--passes", "--min-elevation", "inf"}, "minimum elevation 'inf'"},
        {{"--passes", "--min-elevation", "10deg"}, "minimum elevation '10deg'"},
        {{"--days", "2"}, "'--days' goes with '--passes'"},
        {{"--min-elevation", "5", "100"}, "'--min-elevation' goes with '--passes'"},
        {{"--passes", "100", "200"}, "'--passes' takes one TIME"},
        {{"--passes", "--threads", "0"}, "number of threads '0' is no whole number from 1 to 1024"},
        {{"--passes", "--threads=1025"}, "number of threads '1025'"},
        {{"--passes", "--threads", "2.5"}, "number of threads '2.5'"},
        {{"--passes", "--threads", "all"}, "number of threads 'all'"},
        {{"--passes", "--threads"}, "'--threads' needs a value"},
        {{"--threads", "4", "100"}, "'--threads' goes with '--passes'"},
    };
    for (const auto& row : rows) {
        CalcOptions options;
        std::string error;
        EXPECT_FALSE(Parse(row.arguments, &options, &error)) << row.messagePart;
        // The expected text may stand anywhere in the message, so wording around it can change
        // without touching the table. The quoted option or value must stay, since it tells the
        // user which argument was wrong.
        EXPECT_NE(error.find(row.messagePart), std::string::npos) << error;
    }
}

} // namespace
