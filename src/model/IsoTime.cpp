// ISO 8601 UTC dates: the fixed pattern, the calendar's month lengths and the day count.
#include "model/IsoTime.h"

#include <cstring>

namespace {

constexpr char kPattern[] = "dddd-dd-ddTdd:dd:ddZ"; // d: a digit; else the character itself
constexpr int kLength = sizeof kPattern - 1;
constexpr int64_t kSecondsPerDay = 86400;

bool MatchesPattern(const char* text) {
    if (std::strlen(text) != kLength) return false;
    for (int i = 0; i < kLength; ++i) {
        if (kPattern[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kPattern[i])
            return false;
    }
    return true;
}

// The number of `length` digits at `text + at`.
int64_t Field(const char* text, int at, int length) {
    int64_t value = 0;
    for (int i = 0; i < length; ++i)
        value = value * 10 + (text[at + i] - '0');
    return value;
}

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t DaysInMonth(int64_t year, int64_t month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date (month 1 to 12). The year is counted from March, so that
// the leap day ends it, in eras of 400 years (146097 days) from 0000-03-01, which lies
// 719468 days before 1970-01-01.
int64_t DaysFromEpoch(int64_t year, int64_t month, int64_t day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr int64_t kDaysTo1970 = 719468;
    return era * 146097 + dayOfEra - kDaysTo1970;
}

} // namespace

bool ParseIsoTime(const char* text, int64_t* seconds) {
    if (!MatchesPattern(text)) return false;
    const int64_t year = Field(text, 0, 4), month = Field(text, 5, 2), day = Field(text, 8, 2);
    const int64_t hour = Field(text, 11, 2), minute = Field(text, 14, 2);
    const int64_t second = Field(text, 17, 2);
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    *seconds =
        DaysFromEpoch(year, month, day) * kSecondsPerDay + (hour * 60 + minute) * 60 + second;
    return true;
}
