// The calendar arithmetic behind CalendarSeconds, in 64 bits, for the time base and the epoch
// parser of the model. Not used outside src/model.
#pragma once

#include <cstdint>

struct CalendarTime {
    int64_t year;   // years since 1900
    int64_t month;  // 0 for January; outside 0 to 11 carried into the year
    int64_t day;    // day of the month, 1 for the first
    int64_t hour;   // h
    int64_t minute; // min
    int64_t second; // s
};

// Seconds of `time` since 1 January of `baseYear` (years since 1900), without wrapping. The
// fields may be any values that keep the days below 2^40; those of the callers are.
int64_t CalendarSeconds64(const CalendarTime& time, int64_t baseYear);

// The value as a signed 32-bit number, wrapping modulo 2^32.
inline int32_t WrapToInt32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
