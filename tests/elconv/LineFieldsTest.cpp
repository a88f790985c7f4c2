// The sets ELCONV passes over as the tracker refuses them, and the checks that decide whether a
// line of nasa.dat is there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestFiles.h"
#include "elconv/Converter.h"
#include "elconv/NasaLines.h"

namespace {

// A made-up set in the standard columns, with correct check digits.
const char kOspreyLine1[] = "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126";
// Counted from 0, as the replacements below count, the inclination stands at 8 to 15, the node at
// 17 to 24, the eccentricity at 26 to 32 and the mean motion at 52 to 62. The revolution number
// follows without a blank: the tail 15.52012345113425 reads as 15.52012345, 11342 and the check
// digit 5.
const char kOspreyLine2[] = "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425";

// What the tracker's two-line reader refuses, ELCONV passes over: each of these lines in place
// of line 1 or line 2 of the first set, the set named on the error stream with the field.
TEST(LineFields, FieldsTheTrackerRefusesAreRefused) {
    // Each row edits a copy of these two lines. A replacement has the width of the text it
    // removes, so the other fields stay in their columns and only the named one can be the cause.
    // The hexadecimal 0x1p6 is 64, an inclination within 0 to 180 degrees, so a range check alone
    // would let it through.
    const std::string line1 = kOspreyLine1;
    const std::string line2 = kOspreyLine2;
    const struct {
        std::string line1;
        std::string line2;
        int32_t lineNumber;
        // Either the field's name as the message gives it, or a text starting with "line ", which
        // selects the message about the line's length.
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
        const ConversionResult result =
            ConvertText("OSPREY-2\n" + row.line1 + "\n" + row.line2 + "\n");
        EXPECT_EQ(result.status, kConvertSkipped) << row.why;
        EXPECT_EQ(result.output, "") << row.why;
        const std::string line = std::to_string(row.lineNumber);
        const std::string expected = std::strncmp(row.field, "line ", 5) == 0
                                         ? "Satellite OSPREY-2 skipped: line " + line +
                                               " is not 69 columns of a two-line set\n"
                                         : "Satellite OSPREY-2 skipped: no valid " +
                                               std::string(row.field) + " in line " + line + "\n";
        EXPECT_EQ(result.errors, expected) << row.why;
    }
}

TEST(LineFields, CheckDigitsAreNotAskedFor) {
    std::string line1 = kOspreyLine1;
    line1.back() = '0';
    const ConversionResult result =
        ConvertText("OSPREY-2\n" + line1 + "\n" + std::string(kOspreyLine2) + "\n");
    EXPECT_EQ(result.status, 0);
    // The tail 4126 is element set 412 and its check digit. Reading one column too many would give
    // 4120 here.
    EXPECT_NE(result.output.find("Element set:    412\r\n"), std::string::npos) << result.output;
}

// Both answers are stored for each line, because a line that passes one check must also be refused
// by the other.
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
        // The rows "1" and "" end long before those columns, so the checks have to stop at the
        // terminating null.
        EXPECT_EQ(IsLine1Present(row.line.c_str()), row.line1) << row.why;
        EXPECT_EQ(IsLine2Present(row.line.c_str()), row.line2) << row.why;
    }
}

TEST(LineFields, LineEndsAndBlankLines) {
    const struct {
        const char* line;
        // Only the line end goes: blanks before it stay, as in "NAME  ", and so does a CR at the
        // start of the line.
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
        // itself.
        char line[kTwoLineBufferSize];
        std::strcpy(line, row.line);
        // Blankness is asked while the line end is still there, so "\r\n" has to count as blank by
        // itself. The strip must come after this check, as it changes the buffer.
        EXPECT_EQ(IsBlankLine(line), row.blank) << '"' << row.line << '"';
        // The returned length is that of the shortened text: 6 for "NAME  \r\n", whose two blanks
        // remain.
        EXPECT_EQ(StripLineEnd(line), std::strlen(row.stripped)) << '"' << row.line << '"';
        EXPECT_STREQ(line, row.stripped) << '"' << row.line << '"';
    }
}

} // namespace
