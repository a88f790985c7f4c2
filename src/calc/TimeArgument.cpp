// TIME arguments of pelik-calc: plain seconds, or an ISO 8601 UTC date and time. The date is
// converted with the proleptic Gregorian calendar, which for every time that fits 32 bits
// (1901 to 2038) agrees with the program's every-fourth-year leap rule.
#include <cstdlib>
#include <cstring>

#include "calc/CalcOptions.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits at `text`.
bool ReadDigits(const char* text, int count, int* value) {
    int result = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsDigit(text[i])) return false;
        result = result * 10 + (text[i] - '0');
    }
    *value = result;
    return true;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given date (month 1 to 12), counting the calendar's leap days.
int64_t DaysFromEpoch(int year, int month, int day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr int64_t kDaysTo1970 = 719468; // from 0000-03-01
    return era * 146097 + dayOfEra - kDaysTo1970;
}

bool FitsTime(int64_t seconds) {
    return seconds >= INT32_MIN && seconds <= INT32_MAX;
}

bool ParseSeconds(const char* text, int32_t* seconds) {
    const char* digits = text[0] == '-' || text[0] == '+' ? text + 1 : text;
    if (*digits == '\0' || std::strlen(digits) > 12) return false;
    for (const char* at = digits; *at != '\0'; ++at)
        if (!IsDigit(*at)) return false;
    const long long value = std::strtoll(text, nullptr, 10);
    if (!FitsTime(value)) return false;
    *seconds = static_cast<int32_t>(value);
    return true;
}

// YYYY-MM-DDTHH:MM:SSZ, exactly 20 characters.
bool ParseIsoTime(const char* text, int32_t* seconds) {
    if (std::strlen(text) != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 4, &year) || !ReadDigits(text + 5, 2, &month) ||
        !ReadDigits(text + 8, 2, &day) || !ReadDigits(text + 11, 2, &hour) ||
        !ReadDigits(text + 14, 2, &minute) || !ReadDigits(text + 17, 2, &second))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    const int64_t value =
        DaysFromEpoch(year, month, day) * 86400 + (int64_t{hour} * 60 + minute) * 60 + second;
    if (!FitsTime(value)) return false;
    *seconds = static_cast<int32_t>(value);
    return true;
}

} // namespace

bool ParseTimeArgument(const char* text, int32_t* seconds) {
    return ParseSeconds(text, seconds) || ParseIsoTime(text, seconds);
}
