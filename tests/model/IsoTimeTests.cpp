// ISO 8601 UTC times as the start options and pelik-calc read them.
#include <gtest/gtest.h>

#include "model/IsoTime.h"

namespace {

// Feeds ParseIsoTime valid and malformed UTC times from one table and checks both the returned
// flag and the seconds written. Valid rows include the two ends of the 32-bit range and leap days;
// refused rows have one thing wrong each, such as a day the month lacks, a missing Z or a
// character too many.
TEST(ParseIsoTime, ReadsDatesOfTheCalendarAndRefusesTheRest) {
    const struct {
        const char* text;
        bool valid;
        int64_t seconds; // since 1970 UTC, when valid
        const char* why;
    } rows[] = {
        {"1970-01-01T00:00:00Z", true, 0, "the epoch"},
        {"2026-12-20T00:00:00Z", true, 1797724800, "the tests' virtual clock"},
        {"2038-01-19T03:14:07Z", true, 2147483647, "the last second of 32 bits"},
        {"1901-12-13T20:45:52Z", true, -2147483648LL, "the first second of 32 bits"},
        {"2024-02-29T12:00:00Z", true, 1709208000, "a leap day"},
        {"2000-02-29T00:00:00Z", true, 951782400, "a leap day of a year divisible by 400"},
        {"2023-02-29T00:00:00Z", false, 0, "no leap day in 2023"},
        {"2100-02-29T00:00:00Z", false, 0, "no leap day in a century year not divisible by 400"},
        {"2026-04-31T00:00:00Z", false, 0, "April has 30 days"},
        {"2026-13-01T00:00:00Z", false, 0, "month 13"},
        {"2026-12-20T24:00:00Z", false, 0, "hour 24"},
        {"2026-12-20T12:00:60Z", false, 0, "second 60"},
        {"2026-12-20 12:00:00Z", false, 0, "a space for the T"},
        {"2026-12-20T12:00:00", false, 0, "no Z"},
        {"2026-12-20T12:00:00ZZ", false, 0, "a character more"},
        {"", false, 0, "empty"},
    };
    for (const auto& row : rows) {
        // No row expects -7, so finding it afterwards shows that a refused text left the output
        // untouched, while a valid one must have replaced it, even with 0.
        int64_t seconds = -7;
        EXPECT_EQ(ParseIsoTime(row.text, &seconds), row.valid) << row.why;
        EXPECT_EQ(seconds, row.valid ? row.seconds : -7) << row.why;
    }
}

} // namespace
