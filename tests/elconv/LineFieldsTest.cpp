// Reading the fields of line 1 and line 2, and the checks that decide whether a line is there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elconv/TwoLineSet.h"

namespace {

// Made-up sets in the standard columns, with correct check digits.
const char kOspreyLine1[] = "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126";
const char kOspreyLine2[] = "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425";
const char kHeronLine1[] = "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236";
const char kHeronLine2[] = "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342";

TEST(LineFields, Line1GivesCatalogEpochDecayAndElementSet) {
    TwoLineSet set{};
    TwoLineProblem problem{};
    EXPECT_TRUE(ReadTwoLineFields(kOspreyLine1, kOspreyLine2, &set, &problem));
    EXPECT_EQ(set.catalogNumber, 61234);
    EXPECT_EQ(set.epoch, 26350.41666667) << "the year's digits and the day as one number";
    EXPECT_EQ(set.decayRate, 0.00012345);
    EXPECT_EQ(set.elementSet, 412) << "the check digit 6 of column 69 is not part of it";

    EXPECT_TRUE(ReadTwoLineFields(kHeronLine1, kHeronLine2, &set, &problem));
    EXPECT_EQ(set.decayRate, -0.00000135) << "a negative derivative keeps its sign";
    EXPECT_EQ(set.elementSet, 123) << "element set 123 followed by the check digit 6";
}

TEST(LineFields, Line2GivesAnglesEccentricityMotionAndRevolution) {
    TwoLineSet set{};
    TwoLineProblem problem{};
    EXPECT_TRUE(ReadTwoLineFields(kOspreyLine1, kOspreyLine2, &set, &problem));
    EXPECT_EQ(set.inclination, 51.6412);
    EXPECT_EQ(set.raOfNode, 123.4567);
    EXPECT_EQ(set.eccentricity, 4821 * 0.0000001) << "its digits times their scale";
    EXPECT_EQ(set.argOfPerigee, 85.3021);
    EXPECT_EQ(set.meanAnomaly, 274.8934);
    EXPECT_EQ(set.meanMotion, 15.52012345);
    EXPECT_EQ(set.epochRev, 11342) << "only the check digit 5 is dropped";
}

TEST(LineFields, SlowMeanMotionKeepsTheFirstDigitOfAFiveDigitRevolution) {
    // Columns 53-63 hold " 2.00612345", columns 64-68 "10234": a scan that skipped the blank
    // of column 53 would read the mean motion as 2.006123451 and the revolution as 234.
    TwoLineSet set{};
    TwoLineProblem problem{};
    EXPECT_TRUE(ReadTwoLineFields(kHeronLine1, kHeronLine2, &set, &problem));
    EXPECT_EQ(set.meanMotion, 2.00612345);
    EXPECT_EQ(set.epochRev, 10234);
    EXPECT_EQ(set.eccentricity, 6985123 * 0.0000001);
}

TEST(LineFields, CatalogNumbersWithLeadingZerosOrInAlpha5Form) {
    TwoLineSet set{};
    TwoLineProblem problem{};
    EXPECT_TRUE(ReadTwoLineFields(
        "1 00005U 58002B   26001.00000000  .00000000  00000-0  00000-0 0  1238",
        "2 00005  34.2500   5.0000 0001234   0.0001 359.9999 10.84567890999993", &set, &problem));
    EXPECT_EQ(set.catalogNumber, 5);
    EXPECT_EQ(set.epoch, 26001.0);
    EXPECT_TRUE(ReadTwoLineFields(
        "1 T0002U 26077C   26120.12345678  .00123456  00000-0  12345-4 0    15",
        "2 T0002  97.0000   0.0000 0000000   0.0000   0.0000 15.00000000    17", &set, &problem));
    EXPECT_EQ(set.catalogNumber, 270002);
    EXPECT_EQ(set.epoch, 26120.12345678);
    EXPECT_EQ(set.elementSet, 1);
    EXPECT_EQ(set.epochRev, 1);
}

TEST(LineFields, EpochWrittenWithBlanksOrZerosInItsDay) {
    // Day 5.5 of 2026 given as "  5.50000000" or "005.50000000" is the epoch 26005.5 either way.
    for (const char* day : {"  5.50000000", "005.50000000", "+5.500000000", "5.5         "}) {
        std::string line1 = kOspreyLine1;
        line1.replace(20, 12, day);
        TwoLineSet set{};
        TwoLineProblem problem{};
        EXPECT_TRUE(ReadTwoLineFields(line1.c_str(), kOspreyLine2, &set, &problem)) << day;
        EXPECT_EQ(set.epoch, 26005.5) << day;
    }
}

// What the tracker's two-line reader refuses, ELCONV refuses: each of these lines in place
// of line 1 or line 2 of the first set, with the field named.
TEST(LineFields, FieldsTheTrackerRefusesAreRefused) {
    const std::string line1 = kOspreyLine1;
    const std::string line2 = kOspreyLine2;
    const struct {
        std::string line1;
        std::string line2;
        int32_t lineNumber;
        const char* field;
        const char* why;
    } rows[] = {
        {std::string(line1).replace(33, 10, "     1e300"), line2, 1,
         "first derivative of the mean motion", "a power of ten in a decimal field"},
        {line1, std::string(line2).replace(8, 8, "  0x1p6 "), 2, "inclination",
         "a hexadecimal inclination"},
        {line1, std::string(line2).replace(8, 8, "     nan"), 2, "inclination", "NaN"},
        {line1, std::string(line2).replace(17, 8, "    -inf"), 2, "right ascension of the node",
         "an infinite node"},
        {line1, std::string(line2).replace(8, 8, "180.0001"), 2, "inclination",
         "an inclination beyond 180 degrees"},
        {line1, std::string(line2).replace(52, 11, " 0.00000000"), 2, "mean motion",
         "no mean motion"},
        {std::string(line1).replace(18, 14, "26400.00000000"), line2, 1, "epoch",
         "day 400 of a year"},
        {std::string(line1).replace(18, 14, "xxxxx.41666667"), line2, 1, "epoch",
         "an epoch that does not read"},
        {line1, std::string(line2).replace(26, 7, "  04821"), 2, "eccentricity",
         "blanks among the eccentricity's seven digits"},
        {line1, std::string(line2).replace(2, 5, "61235"), 2, "catalog number",
         "line 2 of another satellite"},
        {line1, std::string(line2).replace(63, 3, "  x"), 2, "revolution number",
         "a revolution number that does not read"},
        {line1 + "  9", line2, 1, "line 1", "more than blanks after column 69"},
        {line1, line2.substr(0, 68), 2, "line 2", "line 2 without its check digit"},
    };
    for (const auto& row : rows) {
        TwoLineSet set{};
        TwoLineProblem problem{};
        EXPECT_FALSE(ReadTwoLineFields(row.line1.c_str(), row.line2.c_str(), &set, &problem))
            << row.why;
        EXPECT_EQ(problem.lineNumber, row.lineNumber) << row.why;
        EXPECT_STREQ(problem.field, row.field) << row.why;
    }
}

TEST(LineFields, CheckDigitsAreNotAskedFor) {
    std::string line1 = kOspreyLine1;
    line1.back() = '0';
    TwoLineSet set{};
    TwoLineProblem problem{};
    EXPECT_TRUE(ReadTwoLineFields(line1.c_str(), kOspreyLine2, &set, &problem));
    EXPECT_EQ(set.elementSet, 412);
}

struct PresenceRow {
    std::string line;
    bool line1;
    bool line2;
    const char* why;
};

TEST(LineFields, LinePresence) {
    const std::string line1 = kOspreyLine1;
    const std::string line2 = kOspreyLine2;
    const PresenceRow rows[] = {
        {line1, true, false, "a whole line 1"},
        {line2, false, true, "a whole line 2"},
        // Built by append, not by a literal + a temporary: GCC 12 at -O3 misreads that
        // prepend as an overlapping copy (-Wrestrict).
        {std::string(" ").append(line1, 0, 68), false, false,
         "a blank before the 1: the digit is not in column 1"},
        {line1.substr(0, 68), false, false, "line 1 without its check digit misses column 69"},
        {line2.substr(0, 68), false, true, "line 2 ends its revolution number in column 68"},
        {line2.substr(0, 67), false, false, "line 2 cut inside the revolution number"},
        {"1", false, false, "the digit alone"},
        {"", false, false, "an empty line"},
        {std::string("3").append(line1, 1), false, false, "another line number"},
    };
    for (const PresenceRow& row : rows) {
        EXPECT_EQ(IsLine1Present(row.line.c_str()), row.line1) << row.why;
        EXPECT_EQ(IsLine2Present(row.line.c_str()), row.line2) << row.why;
    }
}

TEST(LineFields, LineEndsAndBlankLines) {
    const struct {
        const char* line;
        const char* stripped;
        bool blank;
    } rows[] = {
        {"NAME\n", "NAME", false},
        {"NAME\r\n", "NAME", false},
        {"NAME  \r\n", "NAME  ", false},
        {"NAME", "NAME", false},
        {"\r\n", "", true},
        {" \t \n", " \t ", true},
        {"", "", true},
        {"\rNAME\n", "\rNAME", false},
    };
    for (const auto& row : rows) {
        char line[kTwoLineBufferSize];
        std::strcpy(line, row.line);
        EXPECT_EQ(IsBlankLine(line), row.blank) << '"' << row.line << '"';
        EXPECT_EQ(StripLineEnd(line), std::strlen(row.stripped)) << '"' << row.line << '"';
        EXPECT_STREQ(line, row.stripped) << '"' << row.line << '"';
    }
}

} // namespace
