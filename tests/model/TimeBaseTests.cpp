// The calendar arithmetic and the program clock, against dates worked out by hand and round
// trips through the C library's broken-down UTC conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "model/TimeBase.h"

namespace {

// Builds calendar times for tests that turn them into seconds since 1970 and back, first by pure
// arithmetic and then through the program clock in a zone 5 hours west of UTC. Arguments run from
// year to second, while the structure is filled from second to year; years count from 1900 and
// months from 0, so 89 and 4 mean May 1989. The clock tests replace the current time with a fixed
// function, call ClockSetNow, and then read the shared programClock, whose seconds include the
// zone offset while its broken-down time is UTC.
BrokenDownTime Make(int year, int month, int day, int hour, int minute, int second) {
    return BrokenDownTime{static_cast<int16_t>(second), static_cast<int16_t>(minute),
                          static_cast<int16_t>(hour),   static_cast<int16_t>(day),
                          static_cast<int16_t>(month),  static_cast<int16_t>(year)};
}

struct CalendarRow {
    BrokenDownTime time;
    int32_t expected; // s since 1970 UTC
    const char* why;
};

// Months outside 0 to 11 carry into the year, rounding down: 29 is 2 years and month 5, and -1 is
// 1 year back and month 11. The leap day counts from March on: 1 March 1972 is 730 + 31 + 29 = 790
// days, or 68256000 s.
TEST(CalendarSeconds, HandWorkedDates) {
    const CalendarRow rows[] = {
        {Make(70, 0, 1, 0, 0, 0), 0, "1 January 1970 is the origin"},
        {Make(72, 2, 1, 0, 0, 0), 68256000, "1 March 1972: the leap day of 1972 counts"},
        {Make(72, 1, 29, 0, 0, 0), 68169600, "29 February 1972: no leap day yet in February"},
        {Make(89, 11, 31, 23, 59, 59), 631151999, "31 December 1989 23:59:59"},
        {Make(100, 2, 1, 0, 0, 0), 951868800, "2000 is a leap year (divisible by 4)"},
        {Make(138, 0, 19, 3, 14, 7), 2147483647, "the last second of 32-bit time"},
        {Make(89, 4, 0, 0, 0, 0), 609897600, "day 0 is the last day of the month before"},
        {Make(89, 4, 10, 24, 0, 0), 610848000, "hour 24 is the next day"},
        {Make(60, 0, 1, 0, 0, 0), 0, "a year before the base counts no whole years"},
        {Make(89, 12, 1, 0, 0, 0), 631152000, "month 12 is January of the next year"},
        {Make(90, -1, 1, 0, 0, 0), 628473600, "month -1 is December of the year before"},
        {Make(89, 29, 1, 0, 0, 0), 675734400, "month 29 is June two years on"},
    };
    for (const CalendarRow& row : rows) {
        EXPECT_EQ(CalendarSeconds(&row.time, kEpochBaseYear), row.expected) << row.why;
        EXPECT_EQ(ClockToSeconds(&row.time), row.expected) << row.why;
    }
}

TEST(CalendarSeconds, WrapsAt32Bits) {
    // One second past INT32_MAX, which must come out as INT32_MIN.
    BrokenDownTime afterEnd = Make(138, 0, 19, 3, 14, 8);
    EXPECT_EQ(CalendarSeconds(&afterEnd, kEpochBaseYear), INT32_MIN);
    // 32767 years alone are about 1e12 s, far beyond 32 bits, so the intermediate sums must wrap
    // without signed overflow.
    BrokenDownTime extreme = Make(INT16_MAX, INT16_MAX, INT16_MAX, INT16_MAX, INT16_MAX, INT16_MAX);
    (void)CalendarSeconds(&extreme, kEpochBaseYear); // defined, whatever it gives
    BrokenDownTime lowest = Make(INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN);
    (void)CalendarSeconds(&lowest, kEpochBaseYear);
}

// Runs each test with a time zone 5 hours west of UTC, so that the clock's offset is not 0.
class ClockInTimeZone : public testing::Test {
  protected:
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // EST5 names no daylight saving time, so the offset is the same at every date, and tzset makes
    // the C library take up the changed variable.
    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadTz = old != nullptr;
        if (hadTz) oldTz = old;
        setenv("TZ", "EST5", 1);
        tzset();
    }
    // Time zone and time source are state of the whole process, so both are reset here, or later
    // tests would run with them. hadTz tells a variable that was not set from one set to an empty
    // value.
    void TearDown() override {
        if (hadTz) {
            setenv("TZ", oldTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        SetCurrentTimeSource(nullptr);
    }
    bool hadTz = false;
    std::string oldTz;
};

TEST_F(ClockInTimeZone, OffsetIsTheLibrarysTimezone) {
    // The offset is positive west of Greenwich, here 18000 s.
    EXPECT_EQ(TimeZoneOffset(), 5 * 3600);
}

TEST_F(ClockInTimeZone, RoundTripsThroughSecondsWithTheOffset) {
    const BrokenDownTime times[] = {
        Make(70, 0, 1, 0, 0, 0),      Make(72, 1, 29, 12, 0, 0), Make(89, 4, 3, 12, 0, 0),
        Make(99, 11, 31, 23, 59, 59), Make(100, 1, 29, 0, 0, 1), Make(126, 4, 3, 12, 0, 0),
        Make(138, 0, 19, 3, 14, 7),
    };
    for (const BrokenDownTime& time : times) {
        // ClockToSeconds gives UTC seconds without the offset, whereas ClockFromSeconds expects
        // them with it, so the offset is added in between. For the last row 2147483647 + 18000
        // wraps to -2147465649, and the conversion must still return to 03:14:07.
        int32_t seconds = ClockToSeconds(&time);
        BrokenDownTime back = {};
        // The clock adds the offset with 32-bit wrapping, as at the end of 2038.
        ClockFromSeconds(&back, static_cast<int32_t>(static_cast<uint32_t>(seconds) +
                                                     static_cast<uint32_t>(TimeZoneOffset())));
        EXPECT_EQ(back.year, time.year) << seconds;
        EXPECT_EQ(back.month, time.month) << seconds;
        EXPECT_EQ(back.day, time.day) << seconds;
        EXPECT_EQ(back.hour, time.hour) << seconds;
        EXPECT_EQ(back.minute, time.minute) << seconds;
        EXPECT_EQ(back.second, time.second) << seconds;
    }
}

int64_t FixedNow() {
    return 610200000;
} // 3 May 1989 12:00:00 UTC

TEST_F(ClockInTimeZone, SetNowKeepsTheOffsetInSecondsAndUtcInBrokenDown) {
    SetCurrentTimeSource(FixedNow);
    ClockSetNow();
    // The seconds run ahead of UTC by the offset: 610218000. Without taking it off again, the hour
    // below would be 17 instead of 12.
    EXPECT_EQ(programClock.clockSeconds, 610200000 + 5 * 3600);
    EXPECT_EQ(programClock.brokenDown.hour, 12) << "broken-down time is UTC, not local";
    EXPECT_EQ(programClock.brokenDown.day, 3);
    EXPECT_EQ(programClock.brokenDown.month, 4);
    EXPECT_EQ(programClock.brokenDown.year, 89);
    EXPECT_EQ(ClockToSeconds(&programClock.brokenDown), 610200000);
}

int64_t BeforeMidnightAtMonthEnd() {
    return 617929200;
} // 31 July 1989 23:00:00 UTC

TEST_F(ClockInTimeZone, TenStepsOfTenMinutesCrossMidnightAndTheMonthEnd) {
    SetCurrentTimeSource(BeforeMidnightAtMonthEnd);
    ClockSetNow();
    for (int tick = 0; tick < 10; ++tick) {
        // Only the seconds are advanced; the broken-down time is worked out afresh from them at
        // each step, so the date needs no carrying of its own. Ten steps are 6000 s, or 1 h 40
        // min, which takes 23:00 on 31 July to 00:40 on 1 August.
        programClock.clockSeconds += 600;
        ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
    }
    EXPECT_EQ(programClock.brokenDown.month, 7) << "August";
    EXPECT_EQ(programClock.brokenDown.day, 1);
    EXPECT_EQ(programClock.brokenDown.hour, 0);
    EXPECT_EQ(programClock.brokenDown.minute, 40);
}

} // namespace
