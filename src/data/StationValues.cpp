// The station's numbers: read strictly, kept in range, written back with every digit they have.
#include "data/StationValues.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The end of a run of digits from `at`.
const char* SkipDigits(const char* at) {
    // The NUL is no digit, so the run ends at the end of the text at the latest.
    while (IsDigit(*at))
        ++at;
    return at;
}

struct Range {
    double lowest;
    double highest;
};

Range RangeOf(StationValue which) {
    switch (which) {
    case StationValue::kLongitude: return {kLowestLongitude, kHighestLongitude};
    case StationValue::kLatitude: return {kLowestLatitude, kHighestLatitude};
    case StationValue::kHeight: return {kLowestHeight, kHighestHeight};
    }
    // Reached only by a value that is none of the enumerators.
    return {0, 0};
}

} // namespace

const char* StationValueName(StationValue which) {
    switch (which) {
    case StationValue::kLongitude: return "longitude";
    case StationValue::kLatitude: return "latitude";
    case StationValue::kHeight: return "height";
    }
    return "";
}

bool ReadStationNumber(const char* text, double* value) {
    if (text == nullptr) return false;
    const char* at = text;
    while (IsBlank(*at))
        ++at;
    // from_chars takes no plus sign; it reads the rest the same in every locale.
    if (*at == '+' && at[1] != '-') ++at;
    // The text for from_chars begins here, after a plus sign: "+5" is read as "5". In "+-5" the
    // plus is not skipped and, being no digit, gets the text refused.
    const char* start = at;
    if (*at == '-') ++at;
    const char* integerEnd = SkipDigits(at);
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    bool digits = integerEnd != at;
    at = integerEnd;
    if (*at == '.') {
        const char* fractionEnd = SkipDigits(at + 1);
        digits = digits || fractionEnd != at + 1;
        at = fractionEnd;
    }
    if (!digits) return false;
    if (*at == 'e' || *at == 'E') {
        const char* exponent = at + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        // An exponent mark needs a digit after it: "1e" and "1e+" are refused.
        if (!IsDigit(*exponent)) return false;
        at = SkipDigits(exponent);
    }
    const char* end = at;
    while (IsBlank(*at))
        ++at;
    // Whatever stopped the scan early shows here: "49,19" stops at the comma, "0x10" at the x.
    if (*at != '\0') return false;
    double read = 0;
    const auto [stop, error] = std::from_chars(start, end, read, std::chars_format::general);
    // A value beyond a double's range, or so small that it would read as 0, is no number.
    if (error != std::errc{} || stop != end || !std::isfinite(read)) return false;
    *value = read;
    return true;
}

bool TakeStationValue(StationValue which, double* value, std::string* problem) {
    const Range range = RangeOf(which);
    const double v = *value;
    // Written as a negated test so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(v >= range.lowest && v <= range.highest)) {
        if (problem != nullptr)
            *problem = std::string("the ") + StationValueName(which) + " " + StationNumberText(v) +
                       " is outside " + StationNumberText(range.lowest) + " to " +
                       StationNumberText(range.highest);
        return false;
    }
    *value = which == StationValue::kLongitude && v > 180 ? v - 360 : v;
    // 180 stays 180, while 180.5 has become -179.5 and 360 has become 0.
    return true;
}

bool ReadStationValue(StationValue which, const char* text, double* value, std::string* problem) {
    // Both steps work on a local, so the caller's value changes only when both have passed.
    double read = 0;
    if (!ReadStationNumber(text, &read)) {
        if (problem != nullptr)
            *problem =
                std::string("the ") + StationValueName(which) + " \"" + text + "\" is not a number";
        return false;
    }
    if (!TakeStationValue(which, &read, problem)) return false;
    *value = read;
    return true;
}

void FormatStationNumber(double value, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return;
    char text[kStationNumberSize];
    // to_chars writes no NUL; the last byte is held back for it.
    const auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
    const std::size_t length = error == std::errc{} ? static_cast<std::size_t>(end - text) : 0;
    text[length] = '\0';
    // A small buffer gets only the start of the text: size 5 keeps "49.1" of "49.1951", which is
    // another number. A buffer of kStationNumberSize bytes avoids the cut.
    const std::size_t kept =
        length < static_cast<std::size_t>(size - 1) ? length : static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text, kept);
    buffer[kept] = '\0';
}

std::string StationNumberText(double value) {
    char text[kStationNumberSize];
    FormatStationNumber(value, text, sizeof text);
    return text;
}
