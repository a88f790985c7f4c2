// The step dialog's and the receive-frequency dialog's number fields: reading what is typed
// and saying why a text is refused.
#include "shell/DialogFields.h"

#include <chrono>
#include <cstdio>
#include <limits>

#include "resources/program/DialogIds.h"

namespace {

constexpr UINT kFirstTwentiethCenturyYear = 70; // two digits from 70 are 1970 to 1999
constexpr UINT kFirstFourDigitYear = 1000;
constexpr int32_t kYearsToTwoThousand = 100;
constexpr int32_t kBaseYear = 1900;
constexpr int32_t kFirstYear = 70;       // 1970: the clock counts no whole years before it
constexpr int32_t kFirstFullYear = 1970; // the same, as the dialog shows it
constexpr int32_t kLastFullYear = 2038;  // the year in which the 32-bit seconds end
constexpr UINT kMonths = 12;
constexpr UINT kLongestMonth = 31;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr UINT kHoursPerDay = 24;
constexpr UINT kMinutesPerHour = 60;
constexpr uint64_t kMostStep = std::numeric_limits<uint16_t>::max(); // what the step holds
// Numbers are read up to this; anything larger is out of every field's range alike, and the
// reading cannot overflow.
constexpr uint64_t kReadCeiling = 1000000000000ULL;
constexpr std::size_t kShownDigits = 12; // of a typed number in a message, before "..."

constexpr const char* kMonthNames[kMonths] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

constexpr int32_t kKHzPerMHz = 1000;
constexpr int kMostDecimals = 3;            // kHz: finer steps mean nothing to the Doppler
constexpr int32_t kHighestMHz = 32767;      // the highest own frequency as ever
constexpr std::size_t kMostWholeDigits = 5; // of 32767, leading zeros not counted

bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A field's text: decimal digits with blanks around them. `digits` receives the digits
// without leading zeros ("0" for zero), as a message shows them.
bool ReadNumber(const std::string& text, uint64_t* value, std::string* digits) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    const std::size_t start = at;
    uint64_t read = 0;
    while (at < text.size() && IsDigit(text[at])) {
        if (read < kReadCeiling) read = read * 10 + static_cast<uint64_t>(text[at] - '0');
        ++at;
    }
    if (at == start) return false;
    std::size_t first = start;
    while (first + 1 < at && text[first] == '0')
        ++first;
    *digits = text.substr(first, at - first);
    if (digits->size() > kShownDigits) *digits = digits->substr(0, kShownDigits) + "...";
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at != text.size()) return false;
    *value = read;
    return true;
}

// "Hour 24 is not in 0 to 23".
std::string Outside(const char* name, const std::string& shown, uint64_t low, uint64_t high) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %s is not in %llu to %llu", name, shown.c_str(),
                  static_cast<unsigned long long>(low), static_cast<unsigned long long>(high));
    return text;
}

// "Hour must be a number from 0 to 23".
std::string NotANumber(const char* name, uint64_t low, uint64_t high) {
    char text[160];
    std::snprintf(text, sizeof text, "%s must be a number from %llu to %llu", name,
                  static_cast<unsigned long long>(low), static_cast<unsigned long long>(high));
    return text;
}

bool Refuse(FieldRefusal* refusal, int field, std::string message) {
    if (refusal != nullptr) {
        refusal->field = field;
        refusal->message = std::move(message);
    }
    return false;
}

// A field that must hold a number from `low` to `high`.
bool ReadInRange(const std::string& text, const char* name, int field, uint64_t low, uint64_t high,
                 uint64_t* value, FieldRefusal* refusal) {
    std::string digits;
    if (!ReadNumber(text, value, &digits))
        return Refuse(refusal, field, NotANumber(name, low, high));
    if (*value < low || *value > high)
        return Refuse(refusal, field, Outside(name, digits, low, high));
    return true;
}

// The year field: years since 1900, two or four digits, from 1970 to 2038.
bool ReadYear(const std::string& text, int32_t* years, FieldRefusal* refusal) {
    uint64_t value = 0;
    std::string digits;
    if (!ReadNumber(text, &value, &digits))
        return Refuse(refusal, IDC_YEAR, NotANumber("Year", kFirstFullYear, kLastFullYear));
    // A year read as years since 1900 or as two digits is shown as the full year it was
    // taken for, so that "60" says 2060.
    if (value < kFirstFourDigitYear) {
        *years = YearsSince1900(static_cast<UINT>(value));
        digits = std::to_string(*years + kBaseYear);
    } else if (value <= static_cast<uint64_t>(kLastFullYear)) {
        *years = YearsSince1900(static_cast<UINT>(value));
    } else {
        *years = kLastFullYear + 1 - kBaseYear;
    }
    const int32_t full = *years + kBaseYear;
    if (full < kFirstFullYear || full > kLastFullYear)
        return Refuse(refusal, IDC_YEAR, Outside("Year", digits, kFirstFullYear, kLastFullYear));
    return true;
}

// The last moment the clock holds with `offset`: its seconds and the clock's shifted seconds
// are both signed 32-bit.
std::string ClockEndMessage(int32_t offset) {
    using namespace std::chrono;
    const int64_t last = offset > 0 ? int64_t{std::numeric_limits<int32_t>::max()} - offset
                                    : int64_t{std::numeric_limits<int32_t>::max()};
    const sys_seconds moment{seconds{last}};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    char text[80];
    std::snprintf(text, sizeof text, "The clock ends at %02u.%02u.%04d %02d:%02d:%02d UTC",
                  static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

bool ReadTypedMoment(const StepTexts& texts, int32_t offset, int32_t* clockSeconds,
                     FieldRefusal* refusal) {
    using namespace std::chrono;
    uint64_t day = 0;
    uint64_t monthNumber = 0;
    uint64_t hour = 0;
    uint64_t minute = 0;
    uint64_t second = 0;
    int32_t years = 0;
    std::string dayDigits;
    if (!ReadNumber(texts.day, &day, &dayDigits))
        return Refuse(refusal, IDC_DAY, NotANumber("Day", 1, kLongestMonth));
    const bool monthRead =
        ReadInRange(texts.month, "Month", IDC_MONTH, 1, kMonths, &monthNumber, nullptr);
    const bool yearRead = monthRead && ReadYear(texts.year, &years, nullptr);
    // A day is measured against its month when the month and year can be read, and against
    // the longest month before they are refused in turn.
    if (!monthRead || !yearRead) {
        if (day < 1 || day > kLongestMonth)
            return Refuse(refusal, IDC_DAY, Outside("Day", dayDigits, 1, kLongestMonth));
        if (!ReadInRange(texts.month, "Month", IDC_MONTH, 1, kMonths, &monthNumber, refusal))
            return false;
        return ReadYear(texts.year, &years, refusal);
    }
    // Days past 31 are measured as 32: no month has it, and the calendar takes no more.
    const unsigned dayNumber = day > kLongestMonth ? kLongestMonth + 1 : static_cast<unsigned>(day);
    const year_month_day date{year{years + kBaseYear}, month{static_cast<unsigned>(monthNumber)},
                              std::chrono::day{dayNumber}};
    if (day < 1 || !date.ok()) {
        char text[96];
        std::snprintf(text, sizeof text, "Day %s is not in %s %d", dayDigits.c_str(),
                      kMonthNames[monthNumber - 1], years + kBaseYear);
        return Refuse(refusal, IDC_DAY, text);
    }
    if (!ReadInRange(texts.hour, "Hour", IDC_HOUR, 0, kHoursPerDay - 1, &hour, refusal) ||
        !ReadInRange(texts.minute, "Minute", IDC_MINUTE, 0, kMinutesPerHour - 1, &minute,
                     refusal) ||
        !ReadInRange(texts.second, "Second", IDC_SECOND, 0, kSecondsPerMinute - 1, &second,
                     refusal))
        return false;
    const TypedTime typed = {static_cast<UINT>(day),    static_cast<UINT>(monthNumber),
                             static_cast<UINT>(years),  static_cast<UINT>(hour),
                             static_cast<UINT>(minute), static_cast<UINT>(second)};
    if (!TypedClockSeconds(typed, offset, clockSeconds))
        return Refuse(refusal, IDC_YEAR, ClockEndMessage(offset));
    return true;
}

} // namespace

int32_t YearsSince1900(UINT typedYear) {
    if (typedYear < kFirstTwentiethCenturyYear)
        return static_cast<int32_t>(typedYear) + kYearsToTwoThousand;
    if (typedYear < kFirstFourDigitYear) return static_cast<int32_t>(typedYear);
    return static_cast<int32_t>(typedYear) - kBaseYear;
}

bool TypedClockSeconds(const TypedTime& typed, int32_t offset, int32_t* clockSeconds) {
    using namespace std::chrono;
    if (typed.month < 1 || typed.month > kMonths) return false;
    if (typed.day < 1 || typed.day > kLongestMonth) return false;
    // A time that no clock shows (25:00, a 61st minute or second) is refused like a 13th
    // month, rather than carried into the next hour or day.
    if (typed.hour >= kHoursPerDay || typed.minute >= kMinutesPerHour ||
        typed.second >= kSecondsPerMinute)
        return false;
    const int32_t years = YearsSince1900(typed.year);
    if (years < kFirstYear) return false;
    // Years are checked against the range of seconds below; this only keeps the calendar
    // arithmetic within its own range.
    if (years > std::numeric_limits<int16_t>::max()) return false;
    // Every fourth year is a leap year from 1901 to 2099, as the civil calendar has it, so
    // the civil days count what the program clock counts. A day past the month's end (30
    // February, 31 April) is no date and is refused too.
    const year_month_day date{year{years + kBaseYear}, month{typed.month}, day{typed.day}};
    if (!date.ok()) return false;
    const int64_t seconds = int64_t{sys_days{date}.time_since_epoch().count()} * kSecondsPerDay +
                            int64_t{typed.hour} * kSecondsPerHour +
                            int64_t{typed.minute} * kSecondsPerMinute + int64_t{typed.second};
    // Both the computing time and the clock's shifted seconds must hold the moment.
    const int64_t shifted = seconds + offset;
    if (!FitsInt32(seconds) || !FitsInt32(shifted)) return false;
    *clockSeconds = static_cast<int32_t>(shifted);
    return true;
}

bool ReadStepEntry(const StepTexts& texts, bool realTime, int32_t offset, StepEntry* entry,
                   FieldRefusal* refusal) {
    uint64_t minutes = 0;
    uint64_t seconds = 0;
    if (!ReadInRange(texts.stepMinutes, "Step minutes", IDC_STEP_MINUTES, 0, kMostStep, &minutes,
                     refusal) ||
        !ReadInRange(texts.stepSeconds, "Step seconds", IDC_STEP_SECONDS, 0, kMostStep, &seconds,
                     refusal))
        return false;
    int32_t clockSeconds = entry->clockSeconds;
    if (!realTime && !ReadTypedMoment(texts, offset, &clockSeconds, refusal)) return false;
    entry->stepMinutes = static_cast<uint16_t>(minutes);
    entry->stepSeconds = static_cast<uint16_t>(seconds);
    entry->clockSeconds = clockSeconds;
    return true;
}

bool ReadOwnFrequency(const char* text, double* mhz, std::string* why) {
    const auto refuse = [why](std::string message) {
        if (why != nullptr) *why = std::move(message);
        return false;
    };
    const char* p = text;
    while (*p == ' ')
        ++p;
    const char* start = p;
    while (IsDigit(*p))
        ++p;
    const char* wholeEnd = p;
    const bool point = *p == '.';
    const char* decimals = point ? p + 1 : p;
    p = decimals;
    while (point && IsDigit(*p))
        ++p;
    const char* end = p;
    while (*p == ' ')
        ++p;
    if (wholeEnd == start || *p != '\0')
        return refuse("Frequency must be a number of MHz from 0.001 to 32767");
    if (point && end - decimals > kMostDecimals) return refuse("At most three decimals (kHz)");
    const char* significant = start;
    while (significant + 1 < wholeEnd && *significant == '0')
        ++significant;
    std::string shown(start, static_cast<std::size_t>(end - start));
    if (shown.size() > kShownDigits) shown = shown.substr(0, kShownDigits) + "...";
    const std::string outside = "Frequency " + shown + " MHz is not in 0.001 to 32767";
    if (static_cast<std::size_t>(wholeEnd - significant) > kMostWholeDigits) return refuse(outside);
    int32_t wholeMHz = 0;
    for (const char* d = significant; d < wholeEnd; ++d)
        wholeMHz = wholeMHz * 10 + (*d - '0');
    int32_t kHz = wholeMHz * kKHzPerMHz;
    int32_t scale = kKHzPerMHz;
    for (const char* d = decimals; d < end; ++d) {
        scale /= 10;
        kHz += (*d - '0') * scale;
    }
    if (kHz <= 0 || kHz > kHighestMHz * kKHzPerMHz) return refuse(outside);
    *mhz = static_cast<double>(kHz) / kKHzPerMHz;
    return true;
}
