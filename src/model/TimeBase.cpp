// The program clock and the calendar conversions.
//
// Every year divisible by 4 is a leap year, which holds from 1901 to 2099; 32-bit seconds end
// in January 2038 in any case.
#include "model/TimeBase.h"

#include <ctime>

#include "model/Calendar.h"

ProgramClock programClock = {};

namespace {

// Days before each month in a common year.
constexpr int16_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int64_t kMonthsPerYear = 12;
constexpr int64_t kSecondsPerDay = 86400;

int64_t SystemTime() {
    return static_cast<int64_t>(std::time(nullptr));
}

CurrentTimeSource timeSource = SystemTime;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1 January of baseYear to 1 January of year; none for a year before the base.
int64_t DaysOfWholeYears(int64_t baseYear, int64_t year) {
    if (year <= baseYear) return 0;
    int64_t leapYears = FloorDiv(year - 1, 4) - FloorDiv(baseYear - 1, 4);
    return (year - baseYear) * 365 + leapYears;
}

} // namespace

int64_t CalendarSeconds64(const CalendarTime& time, int64_t baseYear) {
    int64_t year = time.year + FloorDiv(time.month, kMonthsPerYear);
    int64_t month = time.month - FloorDiv(time.month, kMonthsPerYear) * kMonthsPerYear;
    int64_t days = kDaysBeforeMonth[month];
    if (year % 4 == 0 && month >= 2) ++days;
    days += DaysOfWholeYears(baseYear, year);
    return days * kSecondsPerDay + ((time.day * 24 + time.hour - 24) * 60 + time.minute) * 60 +
           time.second;
}

void SetCurrentTimeSource(CurrentTimeSource source) {
    timeSource = source != nullptr ? source : SystemTime;
}

int64_t CurrentTime() {
    return timeSource();
}

int32_t TimeZoneOffset() {
    long offset = timezone;
    if (offset > INT32_MAX) return INT32_MAX;
    if (offset < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(offset);
}

void ClockSetNow() {
    programClock.clockSeconds = WrapToInt32(CurrentTime() + TimeZoneOffset());
    ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
}

void ClockFromSeconds(BrokenDownTime* time, int32_t seconds) {
    // The offset was added with 32-bit wrapping, so it is taken off the same way.
    auto utc = static_cast<std::time_t>(WrapToInt32(int64_t{seconds} - TimeZoneOffset()));
    std::tm broken = {};
    if (gmtime_r(&utc, &broken) == nullptr) return;
    time->second = static_cast<int16_t>(broken.tm_sec);
    time->minute = static_cast<int16_t>(broken.tm_min);
    time->hour = static_cast<int16_t>(broken.tm_hour);
    time->day = static_cast<int16_t>(broken.tm_mday);
    time->month = static_cast<int16_t>(broken.tm_mon);
    time->year = static_cast<int16_t>(broken.tm_year);
}

int32_t ClockToSeconds(const BrokenDownTime* time) {
    return CalendarSeconds(time, kEpochBaseYear);
}

int32_t CalendarSeconds(const BrokenDownTime* time, int16_t baseYear) {
    CalendarTime calendar = {time->year, time->month,  time->day,
                             time->hour, time->minute, time->second};
    return WrapToInt32(CalendarSeconds64(calendar, baseYear));
}
