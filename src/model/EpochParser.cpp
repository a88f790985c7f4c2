// The epoch parser: an epoch text of the element file to seconds since 1970 UTC.
//
// The text is cut into at most six numbers, each a run of digits with the character after it
// (its separator). The count of numbers and the first separator choose the form:
// YYDDD.FFFFFFFF (two numbers, "."), YYDDD.HH:MM[:SS] (more, "."), else a calendar date and
// time that starts from the current UTC date and time.
#include <cmath>
#include <cstdint>
#include <ctime>
#include <iterator>

#include "model/Calendar.h"
#include "model/ElementReader.h"
#include "model/TimeBase.h"

namespace {

constexpr int kMaxNumbers = 6;
// A digit is added to a number only while its value is below this; later digits of the run are
// passed over and not counted.
constexpr int32_t kDigitLimit = 1677720;
constexpr char kEndOfText = '\0';
// Years of two digits below this are 2000 and later; calendar years of four digits from the
// same year on are taken as they are written.
constexpr int32_t kCenturyPivot = 70;
constexpr int32_t kFirstCalendarYear = 1970;
constexpr int32_t kYearsBefore1900 = 1900;
constexpr int32_t kDaysInYearNumber = 1000; // YYDDD: the last three digits are the day

struct EpochNumber {
    int32_t value;  // the digits kept
    int digits;     // count of digits kept
    char separator; // character after the digits, kEndOfText at the end of the text
};

struct EpochNumbers {
    EpochNumber number[kMaxNumbers]; // unused ones read as 0 ending at the end of the text
    int count;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds a digit to a number while it is below kDigitLimit; a later digit is passed over.
void TakeDigit(EpochNumber* number, int digit) {
    if (number->value < kDigitLimit) {
        number->value = number->value * 10 + digit;
        ++number->digits;
    }
}

EpochNumbers CutIntoNumbers(const char* text) {
    EpochNumbers numbers = {};
    while (numbers.count < kMaxNumbers) {
        while (*text != kEndOfText && !IsDigit(*text))
            ++text;
        EpochNumber& number = numbers.number[numbers.count++];
        if (*text == kEndOfText) break; // an empty number, ending at the end of the text
        for (; IsDigit(*text); ++text)
            TakeDigit(&number, *text - '0');
        number.separator = *text;
        if (*text == kEndOfText || *++text == kEndOfText) break;
    }
    return numbers;
}

// Years since 1900 of a year written with `digits` digits.
int64_t YearSince1900(int64_t year, int digits, bool calendarYears) {
    if (digits <= 2 && year < kCenturyPivot) return year + 100;
    if (calendarYears && digits >= 4 && year >= kFirstCalendarYear) return year - kYearsBefore1900;
    return year;
}

int32_t ResultOrUnreadable(int64_t seconds) {
    if (seconds < INT32_MIN || seconds > INT32_MAX) return -1;
    return static_cast<int32_t>(seconds);
}

// Powers of ten up to the most digits a number can keep with a value above 0.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// 10 to the `digits`. Leading zeros are kept and counted without growing the value, so a
// fraction such as .000000000012 has more digits than the table holds.
double PowerOfTen(int digits) {
    if (digits < static_cast<int>(std::size(kPowersOfTen))) return kPowersOfTen[digits];
    return std::pow(10.0, digits);
}

// YYDDD.FFFFFFFF and YYDDD.HH:MM[:SS].
int32_t DayOfYearEpoch(const EpochNumbers& numbers) {
    const EpochNumber& yearAndDay = numbers.number[0];
    CalendarTime time = {};
    time.year = YearSince1900(yearAndDay.value / kDaysInYearNumber, yearAndDay.digits - 3, false);
    time.day = yearAndDay.value % kDaysInYearNumber;
    int64_t seconds = 0;
    if (numbers.count == 2) {
        const EpochNumber& fraction = numbers.number[1];
        double secondsOfDay = fraction.value * 86400.0 / PowerOfTen(fraction.digits);
        seconds = static_cast<int64_t>(secondsOfDay); // below 86400, cut toward zero
    } else {
        time.hour = numbers.number[1].value;
        time.minute = numbers.number[2].value;
        time.second = numbers.count > 3 ? numbers.number[3].value : 0;
    }
    return ResultOrUnreadable(CalendarSeconds64(time, kEpochBaseYear) + seconds);
}

// A calendar date and time: [YY/]MM/DD and HH:MM[:SS], each part optional, the rest taken
// from the current UTC date and time.
int32_t CalendarEpoch(const EpochNumbers& numbers) {
    auto now = static_cast<std::time_t>(CurrentTime());
    std::tm today = {};
    if (gmtime_r(&now, &today) == nullptr) return -1;
    CalendarTime time = {today.tm_year, today.tm_mon, today.tm_mday,
                         today.tm_hour, today.tm_min, today.tm_sec};
    const EpochNumber* number = numbers.number;
    int k = 0;
    if (number[0].separator == '/' && number[0].value > 12) {
        time.year = YearSince1900(number[0].value, number[0].digits, true);
        k = 1;
        if (number[1].separator != '/') return -1;
    }
    if (number[k].separator == '/') {
        time.month = number[k].value - 1;
        time.day = number[k + 1].value;
        time.hour = time.minute = time.second = 0;
        k += number[k + 1].separator != kEndOfText ? 2 : 1;
    }
    if (number[k].separator == ':') {
        time.hour = number[k].value;
        time.minute = number[k + 1].value;
        time.second = number[k + 1].separator != kEndOfText ? number[k + 2].value : 0;
    }
    return ResultOrUnreadable(CalendarSeconds64(time, kEpochBaseYear));
}

} // namespace

int32_t ParseEpoch(const char* text) {
    if (text == nullptr) return -1;
    EpochNumbers numbers = CutIntoNumbers(text);
    if (numbers.number[0].separator == '.' && numbers.count >= 2) return DayOfYearEpoch(numbers);
    return CalendarEpoch(numbers);
}

int32_t EpochOfDayNumber(double epoch) {
    // Below 100000 with eight decimals the scaled number is an exact integer below 2^53, and
    // the double nearest an eight-decimal number is far closer to it than half a step.
    if (!(epoch >= 0 && epoch < 1e5)) return -1;
    constexpr int64_t kFractionScale = 100000000;
    const int64_t scaled = std::llround(epoch * static_cast<double>(kFractionScale));
    EpochNumbers numbers = {};
    numbers.count = 2;
    EpochNumber& whole = numbers.number[0];
    whole.separator = '.';
    // The digits of the whole days as printf writes them: no leading zeros, at least one.
    char digits[8];
    int count = 0;
    for (int64_t rest = scaled / kFractionScale; count == 0 || rest > 0; rest /= 10)
        digits[count++] = static_cast<char>(rest % 10);
    while (count > 0)
        TakeDigit(&whole, digits[--count]);
    EpochNumber& fraction = numbers.number[1];
    for (int64_t unit = kFractionScale / 10; unit > 0; unit /= 10)
        TakeDigit(&fraction, static_cast<int>(scaled / unit % 10));
    return DayOfYearEpoch(numbers);
}
