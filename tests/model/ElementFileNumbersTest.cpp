// The numbers of a two-line set as the element file holds them: the fields ELCONV takes from
// the lines, each rounded to the digits its line is written with, and the epoch of the
// "Epoch time:" line without the line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/ElementFileNumbers.h"
#include "model/ElementReader.h"
#include "model/TwoLineFields.h"

namespace {

// Made-up sets in the standard columns, with correct check digits.
const char kOspreyLine1[] = "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126";
const char kOspreyLine2[] = "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425";
const char kHeronLine1[] = "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236";
const char kHeronLine2[] = "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342";

ElementFileNumbers NumbersOf(const std::string& line1, const std::string& line2) {
    TwoLineElements set{};
    TwoLineProblem problem{};
    const TwoLineStatus status =
        ParseTwoLines(line1.data(), line1.size(), line2.data(), line2.size(), &set, &problem);
    EXPECT_TRUE(status == TLS_SET || status == TLS_BAD_CHECK_DIGIT) << problem.field;
    ElementFileNumbers numbers{};
    EXPECT_TRUE(RoundForElementFile(set, &numbers));
    return numbers;
}

std::string Printed(const char* format, double value) {
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(ElementFileNumbers, Line1GivesCatalogEpochDecayAndElementSet) {
    ElementFileNumbers n = NumbersOf(kOspreyLine1, kOspreyLine2);
    EXPECT_EQ(n.catalogNumber, 61234);
    EXPECT_EQ(n.epoch, 26350.41666667) << "the year's digits and the day as one number";
    EXPECT_EQ(n.decayRate, 0.00012345);
    EXPECT_EQ(n.elementSet, 412) << "the check digit 6 of column 69 is not part of it";

    n = NumbersOf(kHeronLine1, kHeronLine2);
    EXPECT_EQ(n.decayRate, -0.00000135) << "a negative derivative keeps its sign";
    EXPECT_EQ(n.elementSet, 123) << "element set 123 followed by the check digit 6";
}

TEST(ElementFileNumbers, Line2GivesAnglesEccentricityMotionAndRevolution) {
    ElementFileNumbers n = NumbersOf(kOspreyLine1, kOspreyLine2);
    EXPECT_EQ(n.inclination, 51.6412);
    EXPECT_EQ(n.raOfNode, 123.4567);
    EXPECT_EQ(n.eccentricity, 0.000482) << "the six decimals of its line";
    EXPECT_EQ(n.argOfPerigee, 85.3021);
    EXPECT_EQ(n.meanAnomaly, 274.8934);
    EXPECT_EQ(n.meanMotion, 15.52012345);
    EXPECT_EQ(n.epochRev, 11342) << "only the check digit 5 is dropped";
}

TEST(ElementFileNumbers, SlowMeanMotionKeepsTheFirstDigitOfAFiveDigitRevolution) {
    // Columns 53-63 hold " 2.00612345", columns 64-68 "10234": a scan that skipped the blank
    // of column 53 would read the mean motion as 2.006123451 and the revolution as 234.
    const ElementFileNumbers n = NumbersOf(kHeronLine1, kHeronLine2);
    EXPECT_EQ(n.meanMotion, 2.00612345);
    EXPECT_EQ(n.epochRev, 10234);
    EXPECT_EQ(n.eccentricity, 0.698512);
}

TEST(ElementFileNumbers, CatalogNumbersWithLeadingZerosOrInAlpha5Form) {
    ElementFileNumbers n =
        NumbersOf("1 00005U 58002B   26001.00000000  .00000000  00000-0  00000-0 0  1238",
                  "2 00005  34.2500   5.0000 0001234   0.0001 359.9999 10.84567890999993");
    EXPECT_EQ(n.catalogNumber, 5);
    EXPECT_EQ(n.epoch, 26001.0);
    n = NumbersOf("1 T0002U 26077C   26120.12345678  .00123456  00000-0  12345-4 0    15",
                  "2 T0002  97.0000   0.0000 0000000   0.0000   0.0000 15.00000000    17");
    EXPECT_EQ(n.catalogNumber, 270002);
    EXPECT_EQ(n.epoch, 26120.12345678);
    EXPECT_EQ(n.elementSet, 1);
    EXPECT_EQ(n.epochRev, 1);
}

TEST(ElementFileNumbers, EpochWrittenWithBlanksOrZerosInItsDay) {
    // Day 5.5 of 2026 given as "  5.50000000" or "005.50000000" is the epoch 26005.5 either way.
    for (const char* day : {"  5.50000000", "005.50000000", "+5.500000000", "5.5         "}) {
        std::string line1 = kOspreyLine1;
        line1.replace(20, 12, day);
        EXPECT_EQ(NumbersOf(line1, kOspreyLine2).epoch, 26005.5) << day;
    }
}

// Each number is the one its line shows: the set's own number written with the line's digits
// (as the C library writes it, ties to even) and read back. The rows hold halfway cases, where
// a rounding of its own would go the other way, and digits beyond those the line keeps.
TEST(ElementFileNumbers, EachNumberIsTheOneItsLineShows) {
    const struct {
        int line;   // 1 or 2
        int column; // the field's first column, counted from 1
        int width;  // its columns; `field` stands right-aligned in them
        const char* field;
        const char* why;
    } rows[] = {
        {2, 27, 7, "0004825", "an eccentricity whose seventh digit is 5"},
        {2, 27, 7, "0000005", "an eccentricity below the sixth decimal"},
        {2, 53, 11, "0.001953125", "a mean motion of 2^-9, halfway between two eighth decimals"},
        {2, 53, 11, "1.123456785", "a mean motion with a ninth decimal 5"},
        {2, 9, 8, "0.015625", "an inclination of 2^-6, exact in six decimals"},
        {2, 9, 8, "180.0000", "an inclination at its upper end"},
        {1, 21, 12, "97.104609385",
         "a day with nine decimals, where adding the year's days rounds "
         "differently from reading the epoch as one number"},
        {1, 21, 12, "1.0000000005", "a day with ten decimals"},
        {1, 34, 10, "-.12345678", "a first derivative with eight significant digits"},
        {1, 34, 10, ".123456785", "a first derivative halfway at its ninth significant digit"},
    };
    for (const auto& row : rows) {
        std::string line1 = kOspreyLine1;
        std::string line2 = kOspreyLine2;
        std::string& line = row.line == 1 ? line1 : line2;
        const auto width = static_cast<size_t>(row.width);
        line.replace(static_cast<size_t>(row.column) - 1, width,
                     std::string(width - std::strlen(row.field), ' ') + row.field);
        TwoLineElements set{};
        TwoLineProblem problem{};
        ASSERT_NE(
            ParseTwoLines(line1.data(), line1.size(), line2.data(), line2.size(), &set, &problem),
            TLS_BAD_FIELD)
            << row.why << ": " << problem.field;
        ElementFileNumbers n{};
        ASSERT_TRUE(RoundForElementFile(set, &n)) << row.why;
        const double eccentricity =
            static_cast<double>(std::lround(set.eccentricity * 1e7)) * kEccentricityScale;
        const struct {
            const char* format;
            double own;
            double rounded;
        } numbers[] = {
            {"%14.8lf", set.epochYearDay, n.epoch},     {"%lf", set.inclination, n.inclination},
            {"%lf", set.raOfNode, n.raOfNode},          {"%lf", eccentricity, n.eccentricity},
            {"%lf", set.argOfPerigee, n.argOfPerigee},  {"%lf", set.meanAnomaly, n.meanAnomaly},
            {"%-12.8lf", set.meanMotion, n.meanMotion}, {"%11.8le", set.meanMotionDot, n.decayRate},
        };
        for (const auto& number : numbers) {
            const std::string shown = Printed(number.format, number.own);
            EXPECT_EQ(number.rounded, std::strtod(shown.c_str(), nullptr))
                << row.why << ": " << number.format << " shows " << shown;
            EXPECT_EQ(Printed(number.format, number.rounded), shown) << row.why;
        }
    }
}

TEST(ElementFileNumbers, ANumberNoLineCanHoldIsRefused) {
    TwoLineElements set{};
    set.epochYearDay = 26001.5;
    set.meanMotion = 15.5;
    ElementFileNumbers n{};
    EXPECT_TRUE(RoundForElementFile(set, &n));
    // Written with all its digits, 1e70 fills a line of the element file with its unit; 1e270
    // would be read as two lines.
    set.meanMotion = 1e70;
    EXPECT_FALSE(RoundForElementFile(set, &n));
    set.meanMotion = 1e60;
    EXPECT_TRUE(RoundForElementFile(set, &n)) << "61 digits, 8 decimals and the unit fit";
    set.meanMotion = 15.5;
    set.inclination = 1e270;
    EXPECT_FALSE(RoundForElementFile(set, &n));
}

TEST(ElementFileNumbers, EpochOfTheDayNumberIsThatOfItsLine) {
    // The epoch as ParseEpoch reads the line "%14.8lf" writes: years before 2000 and after,
    // the first and last days, and fractions whose eighth digit the reader passes over.
    for (const double epoch :
         {26350.41666667, 26001.0, 5.25, 5123.5, 0.5, 99366.99999999, 69001.5, 70001.5,
          26120.16777209, 26120.99999999, 26120.00000001, 26097.10460938}) {
        char line[32];
        std::snprintf(line, sizeof line, "%14.8lf", epoch);
        EXPECT_EQ(EpochOfDayNumber(epoch), ParseEpoch(line)) << line;
    }
    EXPECT_EQ(EpochOfDayNumber(-1.0), -1);
    EXPECT_EQ(EpochOfDayNumber(1e5), -1);
}

} // namespace

// Every fixed line's number against its printed and read-back form, over the shapes a number
// comes in: few decimals (most two-line fields, taken without being written out), exactly as
// many as the line, one more, halfway between two of the line's numbers, all seventeen
// digits, large and negative ones and those at the magnitude where a double's spacing passes
// the line's last decimal.
TEST(ElementFileNumbers, ShortAndLongNumbersRoundAsTheirLinesShowThem) {
    std::vector<double> values = {0.0,          -0.0,          51.6412,      15.52012345,
                                  26350.41666667, 0.001953125,  0.0000005,    1.1234565,
                                  359.9999995,  -12.3456785,   1e-7,         123456789.125,
                                  67108864.0,   67108863.99999999, 67108863.5, 33554431.12345678,
                                  1e15 + 0.5,   98765432109.0, 0.1 + 0.2,    1.0 / 3.0};
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> degrees(-400.0, 400.0);
    for (int i = 0; i < 3000; ++i) {
        const double any = degrees(random);
        values.push_back(any);
        // The same cut to 1 to 9 decimals, as a field of that many digits is read.
        const double scale = std::pow(10.0, 1 + i % 9);
        values.push_back(std::strtod(Printed("%.9f", std::round(any * scale) / scale).c_str(),
                                     nullptr));
    }
    for (const double value : values) {
        TwoLineElements set{};
        set.epochYearDay = 26001.5;
        set.meanMotion = value;
        set.inclination = value;
        ElementFileNumbers n{};
        ASSERT_TRUE(RoundForElementFile(set, &n)) << Printed("%.17g", value);
        const std::string angle = Printed("%lf", value);
        const std::string motion = Printed("%-12.8lf", value);
        EXPECT_EQ(n.inclination, std::strtod(angle.c_str(), nullptr))
            << Printed("%.17g", value) << " shows " << angle;
        EXPECT_EQ(std::signbit(n.inclination), std::signbit(std::strtod(angle.c_str(), nullptr)));
        EXPECT_EQ(n.meanMotion, std::strtod(motion.c_str(), nullptr))
            << Printed("%.17g", value) << " shows " << motion;
        set.epochYearDay = std::fabs(value);
        set.inclination = 0;
        ASSERT_TRUE(RoundForElementFile(set, &n));
        const std::string epoch = Printed("%14.8lf", set.epochYearDay);
        EXPECT_EQ(n.epoch, std::strtod(epoch.c_str(), nullptr)) << epoch;
    }
    // The decay rate's line is scientific: the same shapes at every exponent, and the
    // smallest numbers, where a double's spacing is no longer finer than the line's step.
    std::vector<double> rates = {0.0, -0.0, 1e-300, 4.9e-324, 2.2250738585072014e-308,
                                 1e-291, 1e-289, 1.2345678949999999e-5, 9.9999999995e-3};
    for (int i = 0; i < 3000; ++i) {
        const double mantissa = values[static_cast<std::size_t>(i) % values.size()];
        rates.push_back(mantissa * std::pow(10.0, i % 40 - 30));
        rates.push_back(std::strtod(Printed("%.5e", rates.back()).c_str(), nullptr));
    }
    for (const double rate : rates) {
        TwoLineElements set{};
        set.epochYearDay = 26001.5;
        set.meanMotion = 15.5;
        set.meanMotionDot = rate;
        ElementFileNumbers n{};
        const std::string shown = Printed("%11.8le", rate);
        ASSERT_TRUE(RoundForElementFile(set, &n)) << shown;
        EXPECT_EQ(n.decayRate, std::strtod(shown.c_str(), nullptr)) << shown;
        EXPECT_EQ(std::signbit(n.decayRate), std::signbit(rate)) << shown;
    }
}
