// The two-line reader: fields from real sets in both line ends, Alpha-5 catalog numbers, the
// sets that do not read (named, and passed over so that the next one reads), and telling a
// two-line file from the tracker's own element file.
#include <gtest/gtest.h>

#include <string>

#include "model/sgp4/TwoLineReader.h"

namespace {

// Two sets with the check digits their publisher gave them.
const char* const kIssName = "ISS (ZARYA)";
// The tests below change these lines by column, so every blank counts: one character more or less
// would move the fields after it and the check digit out of column 69.
const char* const kIssLine1 =
    "1 25544U 98067A   26140.51782528  .00016717  00000-0  30599-3 0  9992";
const char* const kIssLine2 =
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.49534316  4004";
// Its first derivative of the mean motion is negative and has no digit before the point, a form
// the ISS set does not cover.
const char* const kPolarLine1 =
    "1 43017U 17073E   26139.91866711 -.00000036  00000-0  11606-4 0  9991";
const char* const kPolarLine2 =
    "2 43017  97.6914 110.4120 0010544 145.5430 214.6474 14.84563812  8286";

// The last line gets a line end as well, so the texts built here all finish with one.
std::string Lines(std::initializer_list<std::string> lines, const char* end = "\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// The line with its last column made its check digit.
std::string WithCheckDigit(std::string line) {
    // The line must have all 69 columns, since columns 1 to 68 are summed and column 69 is
    // overwritten whatever it held.
    int sum = 0;
    for (int i = 0; i < 68; ++i) {
        // A digit counts its value and a minus sign 1; letters, blanks, points and plus signs
        // count nothing. The first ISS line sums to 182, which gives the check digit 2.
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        if (line[i] == '-') sum += 1;
    }
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

// Columns count from 1, as in the format's own numbering. The new text takes the place of as many
// characters as it has, so a text that fits inside the line leaves the other fields in their
// columns.
std::string Replaced(std::string line, size_t column, const std::string& text) {
    line.replace(column - 1, text.size(), text);
    return line;
}

TEST(TwoLineReader, ReadsNamedAndBareSetsWithEitherLineEnd) {
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        // Blank lines stand before the first name, between the sets and even between the two lines
        // of the second set; the reader must pass over them all without taking one for a name.
        std::string text = Lines(
            {"", kIssName, kIssLine1, kIssLine2, "   ", "", kPolarLine1, "", kPolarLine2}, end);
        TwoLineCursor cursor;
        StartTwoLineText(&cursor, text.data(), text.size());
        TwoLineElements set;
        TwoLineProblem problem;
        ASSERT_EQ(NextTwoLineSet(&cursor, &set, &problem), TLS_SET);
        EXPECT_STREQ(set.name, "ISS (ZARYA)");
        EXPECT_STREQ(set.catalogText, "25544");
        EXPECT_EQ(set.catalogNumber, 25544);
        EXPECT_EQ(set.classification, 'U');
        EXPECT_STREQ(set.designator, "98067A");
        EXPECT_EQ(set.epochYear, 2026);
        EXPECT_DOUBLE_EQ(set.epochDay, 140.51782528);
        EXPECT_DOUBLE_EQ(set.meanMotionDot, 0.00016717);
        EXPECT_DOUBLE_EQ(set.meanMotionDotDot, 0.0);
        // The field 30599-3 has its decimal point understood before the first digit and ends in a
        // power of ten: 0.30599 times 10 to the -3.
        EXPECT_DOUBLE_EQ(set.bstar, 0.30599e-3);
        // The line ends in 9992: 999 is the set number and the 2 is the check digit. The
        // revolution number below splits likewise, 4004 into 400 and 4.
        EXPECT_EQ(set.elementSetNumber, 999);
        EXPECT_DOUBLE_EQ(set.inclination, 51.6416);
        EXPECT_DOUBLE_EQ(set.raOfNode, 247.4627);
        // The eccentricity is written as 0006703, with the point left out.
        EXPECT_DOUBLE_EQ(set.eccentricity, 0.0006703);
        EXPECT_DOUBLE_EQ(set.argOfPerigee, 130.5360);
        EXPECT_DOUBLE_EQ(set.meanAnomaly, 325.0288);
        EXPECT_DOUBLE_EQ(set.meanMotion, 15.49534316);
        EXPECT_EQ(set.revolutionNumber, 400);

        ASSERT_EQ(NextTwoLineSet(&cursor, &set, &problem), TLS_SET);
        // The same structure is filled again, so the name of the set before must be cleared for a
        // bare set.
        EXPECT_STREQ(set.name, "");
        EXPECT_EQ(set.catalogNumber, 43017);
        EXPECT_DOUBLE_EQ(set.meanMotionDot, -0.00000036);
        EXPECT_DOUBLE_EQ(set.bstar, 0.11606e-4);
        EXPECT_EQ(NextTwoLineSet(&cursor, &set, &problem), TLS_END);
    }
}

TEST(TwoLineReader, AlphaFiveCatalogNumbersAndEpochCenturies) {
    struct Row {
        const char* catalog; // columns 3 to 7 of both lines
        int32_t number;      // -1: refused
        const char* why;
    };
    const Row rows[] = {
        {"A0000", 100000, "the first number beyond five digits"},
        {"H9999", 179999, "the last letter before I"},
        {"J0001", 180001, "I is left out, as too like 1"},
        {"P0000", 230000, "O is left out, as too like 0"},
        {"Z9999", 339999, "the last Alpha-5 number"},
        {"    5", 5, "a small number with blanks before it"},
        {"I0001", -1, "I is no Alpha-5 letter"},
        {"O1234", -1, "nor is O"},
        {"a0001", -1, "the letters are capitals"},
        {"A12B4", -1, "digits after the letter"},
    };
    for (const Row& row : rows) {
        std::string line1 = WithCheckDigit(Replaced(kIssLine1, 3, row.catalog));
        std::string line2 = WithCheckDigit(Replaced(kIssLine2, 3, row.catalog));
        TwoLineElements set;
        TwoLineProblem problem;
        TwoLineStatus status =
            ParseTwoLines(line1.c_str(), line1.size(), line2.c_str(), line2.size(), &set, &problem);
        if (row.number < 0) {
            EXPECT_EQ(status, TLS_BAD_FIELD) << row.why;
            EXPECT_STREQ(problem.field, "catalog number") << row.why;
        } else {
            ASSERT_EQ(status, TLS_SET) << row.why;
            EXPECT_EQ(set.catalogNumber, row.number) << row.why;
        }
    }
    struct Year {
        const char* digits;
        int16_t year;
    };
    // Two-digit years from 57 to 99 belong to the 1900s and those from 00 to 56 to the 2000s; the
    // rows are the ends of both ranges.
    for (Year y : {Year{"57", 1957}, Year{"99", 1999}, Year{"00", 2000}, Year{"56", 2056}}) {
        std::string line1 = WithCheckDigit(Replaced(kIssLine1, 19, y.digits));
        TwoLineElements set;
        // The problem argument may be null when the caller wants only the status.
        ASSERT_EQ(ParseTwoLines(line1.c_str(), line1.size(), kIssLine2, 69, &set, nullptr),
                  TLS_SET);
        EXPECT_EQ(set.epochYear, y.year) << y.digits;
    }
}

// Each faulty set stands between two good ones: it is named by line and field, and the reader
// goes on with the set after it.
TEST(TwoLineReader, NamesAndPassesOverSetsThatDoNotRead) {
    struct Row {
        std::vector<std::string> lines; // the faulty set, after a good one of 3 lines
        TwoLineStatus status;
        int32_t lineNumber;
        const char* field;
        const char* why;
    };
    const std::string bad1 = Replaced(kIssLine1, 69, "3");
    const Row rows[] = {
        {{"BAD", bad1, kIssLine2}, TLS_BAD_CHECK_DIGIT, 5, "check digit", "line 1's check digit"},
        {{"BAD", kIssLine1, Replaced(kIssLine2, 69, "0")},
         TLS_BAD_CHECK_DIGIT,
         6,
         "check digit",
         "line 2's check digit"},
        {{"BAD", kIssLine1, WithCheckDigit(Replaced(kIssLine2, 9, " 51.6x16"))},
         TLS_BAD_FIELD,
         6,
         "inclination",
         "a letter in a number"},
        {{"BAD", kIssLine1, WithCheckDigit(Replaced(kIssLine2, 9, "181.0000"))},
         TLS_BAD_FIELD,
         6,
         "inclination",
         "an inclination beyond 180 degrees"},
        {{"BAD", kIssLine1, WithCheckDigit(Replaced(kIssLine2, 27, "00 6703"))},
         TLS_BAD_FIELD,
         6,
         "eccentricity",
         "a blank inside the eccentricity"},
        {{"BAD", WithCheckDigit(Replaced(kIssLine1, 54, " 30599*3")), kIssLine2},
         TLS_BAD_FIELD,
         5,
         "drag term",
         "no sign before the power of ten"},
        {{"BAD", WithCheckDigit(Replaced(kIssLine1, 21, "400.00000000")), kIssLine2},
         TLS_BAD_FIELD,
         5,
         "epoch",
         "a day beyond the year"},
        {{"BAD", kIssLine1, WithCheckDigit(Replaced(kIssLine2, 3, "25545"))},
         TLS_BAD_FIELD,
         6,
         "catalog number",
         "lines of two satellites"},
        {{"BAD", kIssLine1, std::string(kIssLine2).substr(0, 68)},
         TLS_BAD_FIELD,
         6,
         "line 2",
         "a short line 2"},
        {{"BAD", kIssLine1, std::string(kIssLine2) + "  x"},
         TLS_BAD_FIELD,
         6,
         "line 2",
         "text after column 69"},
        {{"BAD", kIssLine1}, TLS_BAD_FIELD, 5, "line 2", "line 2 missing"},
        {{"BAD"}, TLS_BAD_FIELD, 4, "line 1", "a name alone"},
    };
    for (const Row& row : rows) {
        std::string text = Lines({"FIRST", kPolarLine1, kPolarLine2});
        for (const std::string& line : row.lines)
            text += line + "\n";
        text += Lines({"LAST", kPolarLine1, kPolarLine2});
        TwoLineCursor cursor;
        StartTwoLineText(&cursor, text.data(), text.size());
        TwoLineElements set;
        // Cleared for each row, so that the line and field checked below cannot be left over from
        // the row before.
        TwoLineProblem problem = {};
        ASSERT_EQ(NextTwoLineSet(&cursor, &set, &problem), TLS_SET) << row.why;
        EXPECT_EQ(NextTwoLineSet(&cursor, &set, &problem), row.status) << row.why;
        EXPECT_EQ(problem.lineNumber, row.lineNumber) << row.why;
        EXPECT_STREQ(problem.field, row.field) << row.why;
        ASSERT_EQ(NextTwoLineSet(&cursor, &set, &problem), TLS_SET) << row.why;
        // When a line is missing, the reader meets the name LAST in its place and must keep it for
        // the next set instead of using it up with the faulty one.
        EXPECT_STREQ(set.name, "LAST") << row.why;
        // A faulty set gives one error and no more, so the end comes straight after the last good
        // set.
        EXPECT_EQ(NextTwoLineSet(&cursor, &set, &problem), TLS_END) << row.why;
    }
}

TEST(TwoLineReader, TellsTwoLineFilesFromOthers) {
    struct Row {
        std::string text;
        bool twoLine;
        const char* why;
    };
    const Row rows[] = {
        {Lines({kIssName, kIssLine1, kIssLine2}), true, "named sets"},
        {Lines({kIssLine1, kIssLine2}, "\r\n"), true, "bare sets with CR LF"},
        {Lines({"", "  ", kIssName, kIssLine1, kIssLine2}), true, "blank lines first"},
        {Lines({kIssName, Replaced(kIssLine1, 69, "3"), kIssLine2}), true,
         "a bad check digit is named later"},
        {Lines({"Satellite:      OSPREY-2", "Catalog number: 61234"}), false,
         "the tracker's element file"},
        {"", false, "an empty file"},
        {Lines({"ISS", "1 25544U"}), false, "a line 1 cut short"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsTwoLineText(row.text.data(), row.text.size()), row.twoLine) << row.why;
    }
}

} // namespace
