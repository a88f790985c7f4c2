// The program clock and the calendar conversions.
//
// All times are UTC. Computing times are signed 32-bit seconds since 1970-01-01 00:00 UTC. The
// program clock also keeps its seconds shifted by the time-zone offset (the C library's
// `timezone`, seconds west of UTC, valid after tzset); every conversion back subtracts it, so
// the broken-down time is always UTC.
#pragma once

#include <cstdint>

// A date and time, UTC.
struct BrokenDownTime {
    int16_t second; // 0 to 59
    int16_t minute; // 0 to 59
    int16_t hour;   // 0 to 23
    int16_t day;    // day of the month, 1 to 31
    int16_t month;  // 0 to 11, 0 for January
    int16_t year;   // years since 1900
};

struct ProgramClock {
    BrokenDownTime brokenDown; // the program time, UTC
    int32_t clockSeconds;      // s since 1970 UTC plus TimeZoneOffset(), wrapping at 32 bits
};

// The one program time.
extern ProgramClock programClock;

// The base year of every computing time, in years since 1900.
constexpr int16_t kEpochBaseYear = 70;

// The source of the current time, seconds since 1970 UTC. The default reads the C library's
// clock; the shell may install the window layer's clock so that tests can drive it.
using CurrentTimeSource = int64_t (*)();
void SetCurrentTimeSource(CurrentTimeSource source);
int64_t CurrentTime();

// The C library's time-zone offset, seconds west of UTC.
int32_t TimeZoneOffset();

// Sets programClock to the current time.
void ClockSetNow();

// Sets `time` to the UTC date and time of `seconds` minus the time-zone offset.
void ClockFromSeconds(BrokenDownTime* time, int32_t seconds);

// Seconds since 1970 UTC of `time`, without the offset: CalendarSeconds from 70.
int32_t ClockToSeconds(const BrokenDownTime* time);

// Seconds of `time` since 1 January of `baseYear` (years since 1900), counting every year
// divisible by 4 as a leap year. Fields are taken without range tests (day 0 is the last day of
// the month before, hour 24 the next day), except that a month outside 0 to 11 is carried into
// the year (12 is January of the next year, -1 December of the year before); a year before the
// base year counts no whole years. The result wraps at 32 bits.
int32_t CalendarSeconds(const BrokenDownTime* time, int16_t baseYear);
