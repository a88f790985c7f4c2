// Reading the fields of line 1 and line 2, and the checks that decide whether a line is there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elconv/TwoLineSet.h"

namespace {

// Made-up sets in the standard columns, with correct check digits.
const char kOspreyLine1[] = "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126";
// The eccentricity 0004821 has no decimal point, and the mean motion, the revolution number and
// the check digit run together at the end: 15.52012345, 11342 and 5.
const char kOspreyLine2[] = "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425";
const char kHeronLine1[] = "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236";
const char kHeronLine2[] = "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342";

TEST(LineFields, Line1GivesCatalogEpochDecayAndElementSet) {
    TwoLineSet set{};
    EXPECT_TRUE(ReadLine1Fields(kOspreyLine1, &set));
    EXPECT_EQ(set.catalogNumber, 61234);
    EXPECT_DOUBLE_EQ(set.epoch, 26350.41666667);
    EXPECT_DOUBLE_EQ(set.decayRate, 0.00012345);
    // The line ends in 4126, where 412 is the element set and 6 the check digit; reading the
    // digits as one number would give 4126.
    EXPECT_EQ(set.elementSet, 412) << "the check digit 6 of column 69 is dropped";

    // The same set is filled again, so these values also show that a second read replaces what the
    // first one left.
    EXPECT_TRUE(ReadLine1Fields(kHeronLine1, &set));
    EXPECT_DOUBLE_EQ(set.decayRate, -0.00000135) << "a negative derivative keeps its sign";
    EXPECT_EQ(set.elementSet, 123) << "element set 123 followed by the check digit 6";
}

TEST(LineFields, Line2GivesAnglesEccentricityMotionAndRevolution) {
    TwoLineSet set{};
    EXPECT_TRUE(ReadLine2Fields(kOspreyLine2, &set));
    EXPECT_DOUBLE_EQ(set.inclination, 51.6412);
    EXPECT_DOUBLE_EQ(set.raOfNode, 123.4567);
    // The field's seven digits are the decimals of a number below 1: 0004821 stands for 0.0004821,
    // which is 4821 times 0.0000001.
    EXPECT_DOUBLE_EQ(set.eccentricity, 4821 * 0.0000001);
    EXPECT_DOUBLE_EQ(set.argOfPerigee, 85.3021);
    EXPECT_DOUBLE_EQ(set.meanAnomaly, 274.8934);
    // No blank separates this field from the next, so only the column width ends it: the digits
    // after 15.52012345 belong to the revolution number.
    EXPECT_DOUBLE_EQ(set.meanMotion, 15.52012345);
    EXPECT_EQ(set.epochRev, 11342) << "only the check digit 5 is dropped";
}

TEST(LineFields, SlowMeanMotionKeepsTheFirstDigitOfAFiveDigitRevolution) {
    // Columns 53-63 hold " 2.00612345", columns 64-68 "10234": a scan that skipped the blank
    // of column 53 would read the mean motion as 2.006123451 and the revolution as 234.
    TwoLineSet set{};
    ReadLine2Fields(kHeronLine2, &set);
    EXPECT_DOUBLE_EQ(set.meanMotion, 2.00612345);
    EXPECT_EQ(set.epochRev, 10234);
    EXPECT_DOUBLE_EQ(set.eccentricity, 6985123 * 0.0000001);
}

TEST(LineFields, CatalogNumbersWithLeadingZerosOrInAlpha5Form) {
    TwoLineSet set{};
    // The zeros in front are dropped, so 00005 is the number 5, and the epoch check below shows
    // that the scan still went on at the right column.
    ReadLine1Fields("1 00005U 58002B   26001.00000000  .00000000  00000-0  00000-0 0  1238", &set);
    EXPECT_EQ(set.catalogNumber, 5);
    EXPECT_DOUBLE_EQ(set.epoch, 26001.0) << "the fields after the catalog number stay in step";
    ReadLine1Fields("1 T0002U 26077C   26120.12345678  .00123456  00000-0  12345-4 0    15", &set);
    EXPECT_EQ(set.catalogNumber, 270002);
    EXPECT_DOUBLE_EQ(set.epoch, 26120.12345678);
    // The line ends in 15: element set 1 and check digit 5.
    EXPECT_EQ(set.elementSet, 1);
}

TEST(LineFields, FieldsThatDoNotReadAreZero) {
    TwoLineSet set{};
    // The 99s make sure that the zeros expected below come from the call and are not just left
    // over from the initialisation.
    set.epoch = 99;
    set.elementSet = 99;
    // An unreadable epoch stops the scan: the fields after it are 0 as well.
    EXPECT_FALSE(ReadLine1Fields(
        "1 61234U 24101A   xxxxx.41666667  .00012345  00000-0  21850-3 0  4126", &set));
    // The catalog number stands before the unreadable epoch, so it is still read although the call
    // returns false.
    EXPECT_EQ(set.catalogNumber, 61234);
    EXPECT_EQ(set.epoch, 0.0);
    EXPECT_EQ(set.decayRate, 0.0);
    EXPECT_EQ(set.elementSet, 0);

    // The mean motion and the revolution number are read in their own columns, whatever the
    // angles before them hold.
    set.argOfPerigee = 99;
    // A false result does not mean that nothing was read: the fields before the first unreadable
    // angle and the two with columns of their own hold their values, and only the two angles are
    // 0.
    EXPECT_FALSE(ReadLine2Fields(
        "2 61234  51.6412 123.4567 0004821  ---.---  ---.--- 15.52012345113425", &set));
    EXPECT_DOUBLE_EQ(set.eccentricity, 4821 * 0.0000001);
    EXPECT_EQ(set.argOfPerigee, 0.0);
    EXPECT_EQ(set.meanAnomaly, 0.0);
    EXPECT_DOUBLE_EQ(set.meanMotion, 15.52012345);
    EXPECT_EQ(set.epochRev, 11342);
}

// One line with the answer expected from each of the two checks. The line is a std::string so that
// rows can be cut from a whole line.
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
        // StripLineEnd shortens the text in place, so it needs a writable copy and not the literal
        // of the row.
        char line[kTwoLineBufferSize];
        std::strcpy(line, row.line);
        // This comes before the strip, so the blank check sees the line with its CR and LF still
        // on it, and these must count as blank.
        EXPECT_EQ(IsBlankLine(line), row.blank) << '"' << row.line << '"';
        // The result is the length that remains: "NAME  \r\n" gives 6, as the blanks stay. Only CR
        // and LF at the end go; the CR in front of "\rNAME\n" is kept.
        EXPECT_EQ(StripLineEnd(line), std::strlen(row.stripped)) << '"' << row.line << '"';
        EXPECT_STREQ(line, row.stripped) << '"' << row.line << '"';
    }
}

} // namespace
