// Rounding a two-line set's numbers to the element file's digits. Start reading at
// RoundForElementFile. Each number is rounded by the exact conversion of a double to its
// decimal digits (std::to_chars, which rounds as the C library's printf does and knows no
// locale), and those digits are read back to the nearest double (std::from_chars, as strtod
// reads them): the number the element file reader gets from the line.
//
// Most numbers of a two-line set have fewer digits than their element file line: their
// shortest digits (std::to_chars without a precision, several times quicker than with one)
// show that rounding leaves them as they are, and they are taken without writing them out.
#include "model/ElementFileNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Room for any double written with eight decimals (309 digits before the point at most).
constexpr std::size_t kNumberRoom = 330;

// How one number line is written: the number's digits, the least width it is padded to, and
// the unit after it.
struct NumberLine {
    std::chars_format format;
    int precision;
    std::size_t width;      // the number is padded with blanks to at least this many columns
    std::size_t unitLength; // the unit after the number, its blank included
};

constexpr NumberLine kEpochLine = {std::chars_format::fixed, kEpochDecimals, 14, 0};
constexpr NumberLine kAngleLine = {std::chars_format::fixed, kAngleDecimals, 0, 4}; // " deg"
constexpr NumberLine kEccentricityLine = {std::chars_format::fixed, kAngleDecimals, 0, 0};
constexpr NumberLine kMeanMotionLine = {std::chars_format::fixed, kMeanMotionDecimals, 12,
                                        8}; // " rev/day"
constexpr NumberLine kDecayRateLine = {std::chars_format::scientific, kDecayRateDecimals, 11,
                                       10}; // " rev/day^2"

// Below this magnitude a double's spacing is under 1e-8, finer than the step of any fixed
// line's last decimal: a number whose shortest digits end within the line's decimals is then
// the nearest of the line's numbers to itself, and reads back as itself.
constexpr double kFineBelow = 67108864.0; // 2^26, where the spacing is 2^-26

bool LineFits(const NumberLine& line, std::size_t length) {
    const std::size_t columns = length > line.width ? length : line.width;
    return kElementFileLabelWidth + columns + line.unitLength <= kElementFileLineLimit;
}

// Above this magnitude (and at zero) a double's spacing is finer than the step of the
// scientific line's last decimal, whatever its exponent: the same holds for those lines.
constexpr double kFineAbove = 1e-290;

// The rounding of a line for a number that it leaves as it is: true with `*done` set when
// the shortest digits tell, `*done` false when the whole rounding must tell.
bool RoundUnchanged(const NumberLine& line, double value, double* rounded, bool* done) {
    *done = false;
    const double size = std::fabs(value);
    const bool fixed = line.format == std::chars_format::fixed;
    if (fixed ? !(size < kFineBelow) : !(size == 0.0 || (size > kFineAbove && size < HUGE_VAL)))
        return false;
    char digits[40];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, line.format);
    if (written.ec != std::errc()) return false;
    const auto length = static_cast<std::size_t>(written.ptr - digits);
    // The digits before the exponent (all of them in a fixed line) and the exponent.
    const void* exponent = fixed ? nullptr : std::memchr(digits, 'e', length);
    const std::size_t mantissa =
        exponent != nullptr ? static_cast<std::size_t>(static_cast<const char*>(exponent) - digits)
                            : length;
    const void* point = std::memchr(digits, '.', mantissa);
    const std::size_t whole =
        point != nullptr ? static_cast<std::size_t>(static_cast<const char*>(point) - digits)
                         : mantissa;
    const std::size_t decimals = point != nullptr ? mantissa - whole - 1 : 0;
    if (decimals > static_cast<std::size_t>(line.precision)) return false;
    *done = true;
    // The line writes the same digits, padded with zeros to its decimals.
    const std::size_t lineLength =
        whole + (line.precision > 0 ? 1 + static_cast<std::size_t>(line.precision) : 0) +
        (length - mantissa);
    if (!LineFits(line, lineLength)) return false;
    *rounded = value;
    return true;
}

// `value` as its line shows it, read back; false when the line would be too long.
bool RoundAs(const NumberLine& line, double value, double* rounded) {
    bool done = false;
    const bool unchanged = RoundUnchanged(line, value, rounded, &done);
    if (done) return unchanged;
    char digits[kNumberRoom];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, line.format, line.precision);
    if (written.ec != std::errc()) return false;
    const auto length = static_cast<std::size_t>(written.ptr - digits);
    if (!LineFits(line, length)) return false;
    const auto read = std::from_chars(digits, written.ptr, *rounded, line.format);
    return read.ec == std::errc() && read.ptr == written.ptr;
}

} // namespace

bool RoundForElementFile(const TwoLineElements& set, ElementFileNumbers* numbers) {
    numbers->catalogNumber = set.catalogNumber;
    numbers->elementSet = set.elementSetNumber;
    numbers->epochRev = set.revolutionNumber;
    // The seven digits of the eccentricity, exact from the nearest double of their fraction.
    const double eccentricity =
        static_cast<double>(std::lround(set.eccentricity / kEccentricityScale)) *
        kEccentricityScale;
    return RoundAs(kEpochLine, set.epochYearDay, &numbers->epoch) &&
           RoundAs(kAngleLine, set.inclination, &numbers->inclination) &&
           RoundAs(kAngleLine, set.raOfNode, &numbers->raOfNode) &&
           RoundAs(kEccentricityLine, eccentricity, &numbers->eccentricity) &&
           RoundAs(kAngleLine, set.argOfPerigee, &numbers->argOfPerigee) &&
           RoundAs(kAngleLine, set.meanAnomaly, &numbers->meanAnomaly) &&
           RoundAs(kMeanMotionLine, set.meanMotion, &numbers->meanMotion) &&
           RoundAs(kDecayRateLine, set.meanMotionDot, &numbers->decayRate);
}
