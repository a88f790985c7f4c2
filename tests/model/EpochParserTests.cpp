// The epoch parser's three forms, with examples worked out by hand and the reading of two-digit
// years as 1970 to 2069.
#include <gtest/gtest.h>

#include "model/ElementReader.h"
#include "model/TimeBase.h"

namespace {

// Runs tables of epoch texts through ParseEpoch and compares the result with seconds since 1970,
// where -1 means that the text gives no time in range. The fixture installs this fixed clock
// before each test, because the calendar forms take what a text leaves out from the current time.
// The tables cover a day of the year with a fraction, the same with a clock time, and calendar
// dates; the last tests feed extreme digit runs and a null pointer.
int64_t FixedNow() {
    return 1593618330;
} // 1 July 2020 15:45:30 UTC

struct EpochRow {
    const char* text;
    int32_t expected; // s since 1970 UTC
    const char* why;
};

class EpochParser : public testing::Test {
  protected:
    void SetUp() override { SetCurrentTimeSource(FixedNow); }
    // Takes the fixed clock away again, so that it does not reach tests outside this fixture.
    void TearDown() override { SetCurrentTimeSource(nullptr); }
};

TEST_F(EpochParser, DayOfYearWithFraction) {
    // The fraction is a part of a day, cut to whole seconds: .12345678 * 86400 = 10666.67 gives
    // 10666, and 610156800 + 10666 = 610167466. The upper limit is 2147483647, 19 January 2038
    // 03:14:07, so .13 of that day (11232 s) still fits and the next day does not.
    const EpochRow rows[] = {
        {"89123.5", 610200000, "3 May 1989 12:00:00: 5 leap years 1972 to 1988"},
        {"89123.50000000", 610200000, "trailing zeros of the fraction change nothing"},
        {"  89123.5", 610200000, "leading blanks are passed over"},
        {"89123.123456789", 610167466, "fraction digits 12345678 kept, the ninth passed over"},
        {"89123.05", 610156800 + 4320, "leading zeros of the fraction count as digits"},
        {"70001.0", 0, "the first day of 1970"},
        {"72060.0", 68169600, "day 60 of 1972 is 29 February"},
        {"26123.5", 1777809600, "two-digit year 26 is 2026: 3 May 2026 12:00:00"},
        {"05001.0", 1104537600, "two-digit year 05 is 2005"},
        {"126123.5", 1777809600, "three-digit year: years since 1900"},
        {"69365.0", -1, "2069 lies beyond 32-bit time"},
        {"38019.13", 2147483232, "19 January 2038 03:07:12, still in range"},
        {"38020.0", -1, "20 January 2038 lies beyond 32-bit time"},
    };
    for (const EpochRow& row : rows)
        EXPECT_EQ(ParseEpoch(row.text), row.expected) << row.why;
}

TEST_F(EpochParser, DayOfYearWithClockTime) {
    // What follows the number decides how the digits after the point are read. "89123.5" alone is
    // half a day, 43200 s, but with more text after it the 5 is an hour, 18000 s.
    const EpochRow rows[] = {
        {"89123.5 deg", 610156800 + 5 * 3600,
         "a unit after the number makes .5 the hour: 05:00:00"},
        {"89123.12:30", 610156800 + 45000, "HH:MM, seconds 0"},
        {"89123.12:30:15", 610156800 + 45015, "HH:MM:SS"},
        {"89123.12 30 15", 610156800 + 45015, "any separators between the time's numbers"},
        {"26123.12:00", 1777809600, "two-digit year 26 is 2026 in this form as well"},
    };
    for (const EpochRow& row : rows)
        EXPECT_EQ(ParseEpoch(row.text), row.expected) << row.why;
}

TEST_F(EpochParser, CalendarForms) {
    // The first number chooses the order: above 12 it is a year, up to 12 a month. In "10/05/89"
    // the 89 therefore does not set the year, and the result is 5 October 2020, in the clock's
    // year. "12:30" likewise takes its date from the clock, 1 July 2020.
    const EpochRow rows[] = {
        {"05/10", 1589068800, "month/day: 10 May of the current year at midnight"},
        {"89/05/10 12:30", 610806600, "year/month/day and HH:MM: 10 May 1989 at 12:30:00"},
        {"89/05/10", 610761600, "a date alone is at midnight"},
        {"12:30", 1593606600, "a time alone is today: 12:30:00"},
        {"1989/05/10", 610761600, "a four-digit year from 1970 on is the calendar year"},
        {"25/12/24", 1766534400, "two-digit year 25 is 2025"},
        {"75/01/01", 157766400, "two-digit year 75 is 1975"},
        {"10/05/89", 1601856000, "a first number up to 12 is the month: 5 October"},
        {"", 1593618330, "no numbers: the current date and time"},
        {"now", 1593618330, "neither '/' nor ':' after the first number"},
        {"89/05", -1, "a year must be followed by a second '/'"},
        {"40/01/01", -1, "2040 lies beyond 32-bit time"},
        {"2040/01/01", -1, "so does the four-digit 2040"},
    };
    for (const EpochRow& row : rows)
        EXPECT_EQ(ParseEpoch(row.text), row.expected) << row.why;
}

TEST_F(EpochParser, FractionsWithMoreLeadingZerosThanKeptDigits) {
    // Leading zeros count as digits without growing the value; the divisor once came from a
    // table of ten powers and was read past its end.
    const EpochRow rows[] = {
        {"89123.0000000000", 610156800, "ten zeros: midnight of 3 May 1989"},
        {"89123.00000000005", 610156800, "a fraction of microseconds is cut to 0 s"},
        {"89123.0000000000000000000000000000000000000000000000000000000000000000000000000005",
         610156800, "more zeros than a double's exponent: still midnight"},
        {"89123.00000000000000000000000000000000000000000000000000000000000000000", 610156800,
         "a fraction of fifty and more zeros"},
    };
    for (const EpochRow& row : rows)
        EXPECT_EQ(ParseEpoch(row.text), row.expected) << row.why;
}

TEST_F(EpochParser, OddTextIsDefined) {
    EXPECT_EQ(ParseEpoch(nullptr), -1);
    // Long digit runs keep their leading digits; the results only need to be defined.
    (void)ParseEpoch("999999999999999999999.99999999999999999");
    (void)ParseEpoch("99999999/99999999/99999999 99999999:99999999:99999999");
    (void)ParseEpoch("1.2.3.4.5.6.7.8.9");
    (void)ParseEpoch("00000.0");
    // Day 0 is not refused: day 123 less 123 days is 31 December 1988.
    EXPECT_EQ(ParseEpoch("89000.0"), 610156800 - 123 * 86400) << "day 0 is the day before";
}

} // namespace
