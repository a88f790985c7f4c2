// Reading blocks of the element file: fields, defaults, end lines and names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/ElementReader.h"
#include "model/Propagation.h"
#include "support/TempFiles.h"

namespace {

// A block with a line for every field, with an end line after it.
const std::string kExampleBlock = "Satellite:      EXAMPLE-1\n"
                                  "Catalog number: 12345\n"
                                  "Epoch time:     89123.50000000\n"
                                  "Element set:    321\n"
                                  "Inclination:    98.7000 deg\n"
                                  "RA of node:     10.5000 deg\n"
                                  "Eccentricity:   0.0012\n"
                                  "Arg of perigee: 90.0000 deg\n"
                                  "Mean anomaly:   270.0000 deg\n"
                                  "Mean motion:    14.20000000 rev/day\n"
                                  "Decay rate:     1.00000000e-05 rev/day^2\n"
                                  "Epoch rev:      5432\n"
                                  "Semi major axis: 7200.5 km\n"
                                  "Beacon:         145.825 MHz\n"
                                  "\n";

// Fills every byte with 0x5A, so a field the reader leaves alone holds neither zero nor its
// default: a 32-bit count would show 1515870810. Tests pass such a set in to prove that each value
// they expect was really written. Filling by bytes is only allowed while ElementSet stays
// trivially copyable.
ElementSet Garbage() {
    ElementSet elements;
    std::memset(&elements, 0x5A, sizeof elements);
    return elements;
}

// Runs the same block with LF and with CR LF ends. A CR left on a line would show up in the string
// fields, which are compared whole.
TEST(ReadElementBlock, ReadsTheExampleBlockFromCrLfAndLfFilesAlike) {
    for (const std::string& content : {kExampleBlock, WithCrLf(kExampleBlock)}) {
        TextFile text(content);
        ElementSet e = Garbage();
        ASSERT_EQ(ReadElementBlock(text.file, &e), 1);
        EXPECT_STREQ(e.name, "EXAMPLE-1");
        EXPECT_STREQ(e.catalogNumber, "12345");
        // Day 123.5 of 1989 is noon on 3 May: 599616000 seconds for 1 January plus 122.5 days of
        // 86400 seconds gives 610200000. Day 1 is 1 January, so one day less than the number is
        // added.
        EXPECT_EQ(e.epochTime, 610200000);
        EXPECT_STREQ(e.elementSet, "321");
        // Angles are given in degrees and stored in radians. The comparison is exact, so the
        // reader has to multiply the parsed number by this same constant; another order of
        // arithmetic could differ in the last bit.
        EXPECT_EQ(e.inclination, 98.7 * kDegToRad);
        EXPECT_EQ(e.raOfNode, 10.5 * kDegToRad);
        EXPECT_EQ(e.eccentricity, 0.0012);
        EXPECT_EQ(e.argOfPerigee, 90.0 * kDegToRad);
        EXPECT_EQ(e.meanAnomaly, 270.0 * kDegToRad);
        EXPECT_EQ(e.meanMotion, 14.2);
        EXPECT_EQ(e.decayRate, 1e-5);
        EXPECT_EQ(e.epochRev, 5432);
        EXPECT_EQ(e.semiMajorAxis, 7200.5);
        EXPECT_EQ(e.beacon, 145.825);
        // The block has no line for this field or the two mode fields below, so these values are
        // defaults that replaced the garbage.
        EXPECT_EQ(e.maxPhase, 256);
        EXPECT_EQ(e.modeCount, 0);
        EXPECT_EQ(e.modeTable, 0);
        // The orbit's constants are computed as the set is stored, from the values read.
        EXPECT_EQ(e.orbit.meanMotion, 14.2);
        EXPECT_EQ(e.orbit.eccentricity, 0.0012);
        EXPECT_EQ(e.orbit.inclination, 98.7 * kDegToRad);
        // The empty line that closed the block was the last of the file, so this call meets the
        // end without a name line and returns -1, not 0.
        EXPECT_EQ(ReadElementBlock(text.file, &e), -1) << "no further block";
    }
}

TEST(ReadElementBlock, SetsTheDefaultsBeforeTheFields) {
    TextFile text("Satellite: BARE\n\n");
    ElementSet e = Garbage();
    // A known value replaces the garbage so that the last check can tell whether the reader left
    // the field alone. A caller that reuses a set therefore keeps the earlier beacon when a block
    // has no such line.
    e.beacon = 435.0;
    ASSERT_EQ(ReadElementBlock(text.file, &e), 1);
    EXPECT_STREQ(e.name, "BARE");
    EXPECT_STREQ(e.catalogNumber, "");
    EXPECT_STREQ(e.elementSet, "");
    EXPECT_EQ(e.epochRev, 0);
    // Zero could not mark a missing epoch, as it is a real time, the start of 1970.
    EXPECT_EQ(e.epochTime, -1) << "no epoch given";
    EXPECT_EQ(e.inclination, 0);
    EXPECT_EQ(e.raOfNode, 0);
    EXPECT_EQ(e.eccentricity, 0);
    EXPECT_EQ(e.argOfPerigee, 0);
    EXPECT_EQ(e.meanAnomaly, 0);
    EXPECT_EQ(e.meanMotion, 0);
    EXPECT_EQ(e.decayRate, 0);
    EXPECT_EQ(e.semiMajorAxis, 0);
    EXPECT_EQ(e.maxPhase, 256);
    EXPECT_EQ(e.modeCount, 0);
    EXPECT_EQ(e.modeTable, 0);
    EXPECT_EQ(e.beacon, 435.0) << "the beacon has no default";
}

// The limit counts the LF but not a CR: six blanks and LF make 7 and end the block, seven
// characters and LF make 8 and do not. Nothing follows the tested line, so the return value tells
// the cases apart: 1 when the line ended the block, 0 when the reader ran on to the end of the
// file.
TEST(ReadElementBlock, EndLinesAreShorterThanEightCharactersWithTheirEnd) {
    const struct {
        const char* endLine;
        int blocksBeforeEof; // 1: the line ended the block; 0: the file ended inside it
        const char* why;
    } rows[] = {
        {"\n", 1, "an empty line"},
        {"x\n", 1, "one character"},
        {"      \n", 1, "six blanks: 7 with the LF"},
        {"      \r\n", 1, "six blanks with CR LF: the CR does not count"},
        {"abcdefg\n", 0, "seven characters do not end the block"},
        {"abcdefg\r\n", 0, "seven characters with CR LF do not either"},
    };
    for (const auto& row : rows) {
        TextFile text(std::string("Satellite: S\nMean motion: 14\n") + row.endLine);
        ElementSet e = Garbage();
        EXPECT_EQ(ReadElementBlock(text.file, &e), row.blocksBeforeEof == 1 ? 1 : 0) << row.why;
    }
}

// A hand-edited file often ends right after its last field: the end of the file ends that
// block as an end line does, with whatever fields it has read, and only then is there no
// further block.
TEST(ReadElementBlock, TheEndOfTheFileEndsTheLastBlock) {
    const struct {
        const char* text;
        const char* why;
    } rows[] = {
        {"Satellite: A\nMean motion: 14\n\nSatellite: B\nMean motion: 15\n", "LF at the end"},
        {"Satellite: A\r\nMean motion: 14\r\n\r\nSatellite: B\r\nMean motion: 15", "no LF"},
        {"Satellite: A\nMean motion: 14\n\nSatellite: B\n", "a name line alone"},
    };
    for (const auto& row : rows) {
        TextFile cut(row.text);
        ElementSet e = Garbage();
        ASSERT_EQ(ReadElementBlock(cut.file, &e), 1) << row.why;
        EXPECT_STREQ(e.name, "A");
        // 0 still means a filled set, here one ended by the end of the file. A caller that took
        // only 1 for success would lose the last satellite.
        EXPECT_EQ(ReadElementBlock(cut.file, &e), 0) << row.why;
        EXPECT_STREQ(e.name, "B") << row.why;
        // The row without a second mean motion expects 0. As `e` still holds the 14 of block A
        // before this call, that also shows the defaults are set anew for each block.
        EXPECT_EQ(e.meanMotion, std::string(row.text).find("15") == std::string::npos ? 0 : 15)
            << row.why;
        EXPECT_EQ(ReadElementBlock(cut.file, &e), -1) << row.why << ": no further block";
    }

    // With an end line after B both blocks return 1, and the end of the file then gives -1 rather
    // than a 0 with an empty set.
    TextFile ended("Satellite: A\nMean motion: 14\n\nSatellite: B\nMean motion: 15\n\n");
    ElementSet e = Garbage();
    ASSERT_EQ(ReadElementBlock(ended.file, &e), 1);
    ASSERT_EQ(ReadElementBlock(ended.file, &e), 1);
    EXPECT_STREQ(e.name, "B");
    EXPECT_EQ(e.meanMotion, 15);
    EXPECT_EQ(ReadElementBlock(ended.file, &e), -1);
}

// Only an end line separates satellites. A second name line inside a block does not replace the
// name, while other fields take the last value given, and those not repeated, such as the
// revolution 10, stay.
TEST(ReadElementBlock, TwoBlocksWithoutAnEmptyLineAreOneSatellite) {
    TextFile text("Satellite: FIRST\nMean motion: 14\nEpoch rev: 10\n"
                  "Satellite: SECOND\nMean motion: 15\n\n");
    ElementSet e = Garbage();
    ASSERT_EQ(ReadElementBlock(text.file, &e), 1);
    EXPECT_STREQ(e.name, "FIRST");
    EXPECT_EQ(e.meanMotion, 15) << "later lines win";
    EXPECT_EQ(e.epochRev, 10);
    EXPECT_EQ(ReadElementBlock(text.file, &e), -1);
}

// Fields count only after a name line, so the 99 is dropped. The empty line before the name line
// does not end a block either, or the first call would return a set without a name.
TEST(ReadElementBlock, TextBetweenBlocksIsIgnored) {
    TextFile text("Comment line\nMean motion: 99\n\nSatellite: S\nMean motion: 14\n\n");
    ElementSet e = Garbage();
    ASSERT_EQ(ReadElementBlock(text.file, &e), 1);
    EXPECT_STREQ(e.name, "S");
    EXPECT_EQ(e.meanMotion, 14);
}

TEST(ReadElementBlock, NamesAreTrimmedAndCutTo64) {
    // Exactly 64 characters, the longest name kept, so the field needs room for 65 with its
    // terminator. With the label and six more characters the longest line here is 81, short enough
    // to be read in one piece.
    const std::string k64 = "STARLINK-31999 (VERY LONG TEST NAME OF SIXTY-FOUR CHARACTERS..X)";
    const struct {
        std::string line;
        std::string name;
        const char* why;
    } rows[] = {
        {"Satellite:   \t AO-10   \n", "AO-10", "leading blanks and tabs, trailing blanks"},
        {"Satellite: AO-10\t\n", "AO-10\t", "a trailing tab stays"},
        {"Satellite: ABCDEFGHIJKLMNOPQRSTUVWXY\n", "ABCDEFGHIJKLMNOPQRSTUVWXY", "25 stay whole"},
        {"Satellite: " + k64 + "\n", k64, "64 stay whole"},
        {"Satellite: " + k64 + "ABCDEF\n", k64, "70 characters keep 64"},
        {"Satellite: OSCAR 10\r\n", "OSCAR 10", "inner blanks stay, the CR goes"},
        {"SATELLITE:X\n", "X", "the label in capitals without a blank"},
    };
    for (const auto& row : rows) {
        // The added LF is the end line that makes each row return 1.
        TextFile text(row.line + "\n");
        ElementSet e = Garbage();
        ASSERT_EQ(ReadElementBlock(text.file, &e), 1) << row.why;
        EXPECT_EQ(e.name, row.name) << row.why;
    }
}

// A line whose value cannot be read leaves the earlier one in place. For the angle this matters
// twice: 45 degrees is held as about 0.785 radians, and converting the held value again after the
// failed line would leave about 0.0137.
TEST(ReadElementBlock, FieldsThatDoNotReadKeepTheirValue) {
    TextFile text("Satellite: S\nInclination: 45\nInclination: none\nMean motion: 14\n"
                  "Mean motion: fast\nCatalog number:\nEpoch rev: many\nEPOCHTIME:89123.5\n\n");
    ElementSet e = Garbage();
    ASSERT_EQ(ReadElementBlock(text.file, &e), 1);
    EXPECT_EQ(e.inclination, 45 * kDegToRad) << "not converted a second time";
    EXPECT_EQ(e.meanMotion, 14);
    EXPECT_STREQ(e.catalogNumber, "");
    EXPECT_EQ(e.epochRev, 0);
    EXPECT_EQ(e.epochTime, 610200000) << "label in capitals without its blank";
}

// Both fields take one word, ending at a blank or at their width: nine characters for the catalog
// number, five for the element set. The excess is dropped and the line still counts, so 9876543
// gives 98765.
TEST(ReadElementBlock, WordFieldsKeepTheirWidth) {
    const struct {
        const char* catalogLine;
        const char* catalogNumber;
        const char* why;
    } rows[] = {
        {"Catalog number: 270002", "270002", "a number beyond five digits is kept whole"},
        {"Catalog number: 339999 x", "339999", "the highest of the Alpha-5 form, then a word"},
        {"Catalog number: 12345678901", "123456789", "nine characters at most"},
    };
    for (const auto& row : rows) {
        TextFile text(std::string("Satellite: S\n") + row.catalogLine +
                      "\nElement set:    9876543 1\n\n");
        ElementSet e = Garbage();
        ASSERT_EQ(ReadElementBlock(text.file, &e), 1) << row.why;
        EXPECT_STREQ(e.catalogNumber, row.catalogNumber) << row.why;
        EXPECT_STREQ(e.elementSet, "98765") << "the element set keeps five characters";
    }
}

TEST(ReadElementBlock, LongLineIsReadAsTwoLines) {
    // The 150-character line is a field line of 99 characters, then a line from the 100th on:
    // the second piece here is a Mean motion line of its own.
    std::string first = "Beacon: 145.8" + std::string(99 - 13, ' ');
    // The first piece is 13 characters and 86 blanks, the second 17 characters and 34 blanks,
    // which puts the second label exactly at the 100th character. The second piece is also too
    // long to pass for an end line; the separate CR LF after it ends the block.
    std::string line = first + "Mean motion: 14.5" + std::string(150 - 99 - 17, ' ');
    ASSERT_EQ(line.size(), 150u);
    TextFile text("Satellite: S\n" + line + "\r\n\r\n");
    ElementSet e = Garbage();
    ASSERT_EQ(ReadElementBlock(text.file, &e), 1);
    EXPECT_EQ(e.beacon, 145.8);
    EXPECT_EQ(e.meanMotion, 14.5) << "nothing of the line is lost at the cut";
}

// Out-of-range and non-finite values do not make the read fail: the block still returns 1, so code
// using a set has to expect infinities and NaN in it. The revolution count stops at 2147483647
// instead of wrapping.
TEST(ReadElementBlock, HugeAndOddNumbersAreDefined) {
    TextFile text("Satellite: S\nEpoch rev: 99999999999999\nMean motion: 1e999\n"
                  "Eccentricity: nan\nInclination: -inf\n\n");
    ElementSet e = Garbage();
    ASSERT_EQ(ReadElementBlock(text.file, &e), 1);
    EXPECT_EQ(e.epochRev, INT32_MAX) << "a revolution count beyond 32 bits saturates";
    EXPECT_TRUE(std::isinf(e.meanMotion));
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(e.eccentricity));
    // The conversion to radians leaves an infinity infinite; the sign is not checked.
    EXPECT_TRUE(std::isinf(e.inclination));
}

} // namespace
