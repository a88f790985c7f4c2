// The conversion loop on whole inputs: fixture files compared byte for byte, the messages and
// results of faulty inputs, and the blank lines that are passed over.
#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "elconv/Converter.h"

namespace {

const std::string kSetsNasa = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
const std::string kSetsKepler = ReadTextFile(ELCONV_TEST_DATA "/sets.kepler");

// The first set of the fixture, and a line 1 and line 2 to build faulty inputs from.
const std::string kName = "OSPREY-2\n";
const std::string kLine1 =
    "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\n";
const std::string kLine2 =
    "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\n";

// The fixture's first set as written for kName, whose name has no trailing blanks.
std::string FirstSetKepler() {
    const std::string padded = "Satellite:      OSPREY-2                \r\n";
    std::string set = kSetsKepler.substr(0, kSetsKepler.find("\r\n\r\n") + 4);
    return set.replace(0, padded.size(), "Satellite:      OSPREY-2\r\n");
}

TEST(Converter, FixtureIsWrittenByteForByte) {
    // The fixture holds a name with trailing blanks, a mean motion below 10 with a five-digit
    // revolution number, a catalog number with leading zeros and eccentricity 0.0001234, and
    // an Alpha-5 catalog number. Its expected output was written independently of this code.
    ASSERT_FALSE(kSetsNasa.empty());
    const ConversionResult result = ConvertText(kSetsNasa);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, kSetsKepler);
    EXPECT_EQ(result.messages, "OSPREY-2                \nHERON-3 \nSMALL-1\nBIG-CAT\n")
        << "every name line is echoed, its blanks kept";
}

TEST(Converter, CrLfInputGivesTheSameOutput) {
    const ConversionResult result = ConvertText(WithCrLf(kSetsNasa));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, kSetsKepler);
    EXPECT_EQ(result.messages.find('\r'), std::string::npos) << "no CR reaches the echo";
}

TEST(Converter, BlankLinesWhereANameIsDueArePassedOver) {
    const struct {
        std::string input;
        const char* why;
    } rows[] = {
        {kName + kLine1 + kLine2 + "\n", "a blank line after the last set"},
        {kName + kLine1 + kLine2 + "\r\n  \r\n\t\n", "several blank lines at the end"},
        {"\n\n" + kName + kLine1 + kLine2, "blank lines before the first set"},
        {kName + kLine1 + kLine2 + std::string(150, ' ') + "\r\n",
         "a blank line longer than any line of the file may be"},
        {kName + kLine1 + kLine2 + std::string(99, ' '), "99 blanks without a line end"},
    };
    for (const auto& row : rows) {
        const ConversionResult result = ConvertText(row.input);
        EXPECT_EQ(result.status, 0) << row.why;
        EXPECT_EQ(result.output, FirstSetKepler()) << row.why;
        EXPECT_EQ(result.messages, "OSPREY-2\n") << row.why;
    }
    const ConversionResult twoSets =
        ConvertText(kName + kLine1 + kLine2 + "\n" + kName + kLine1 + kLine2);
    EXPECT_EQ(twoSets.status, 0) << "a blank line between sets";
    EXPECT_EQ(twoSets.output, FirstSetKepler() + FirstSetKepler());
}

TEST(Converter, EmptyInputGivesEmptyOutput) {
    const ConversionResult result = ConvertText("");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.messages, "");
}

TEST(Converter, FaultySetStopsWithItsMessageAndKeepsTheSetsBefore) {
    const std::string good = kName + kLine1 + kLine2;
    const std::string line1 = kLine1.substr(0, kLine1.size() - 1);
    const std::string line2 = kLine2.substr(0, kLine2.size() - 1);
    const struct {
        std::string faulty;
        std::string message;
        const char* why;
    } rows[] = {
        {"LOST-1\n", "Line 1 not present for satellite LOST-1\n", "the input ends after the name"},
        {"LOST-1\n" + kLine1, "Line 2 not present for satellite LOST-1\n",
         "the input ends after line 1"},
        {"LOST-1\n" + kLine2 + kLine1, "Line 1 not present for satellite LOST-1\n",
         "the lines swapped"},
        {"LOST-1\n " + kLine1 + kLine2, "Line 1 not present for satellite LOST-1\n",
         "line 1 starts with a blank"},
        {"LOST-1\n" + kLine1 + " " + kLine2, "Line 2 not present for satellite LOST-1\n",
         "line 2 starts with a blank"},
        {"LOST-1\n" + line1.substr(0, 60) + "\n" + kLine2,
         "Line 1 not present for satellite LOST-1\n", "line 1 cut short"},
        {"LOST-1\n" + kLine1 + line2.substr(0, 63) + "\n",
         "Line 2 not present for satellite LOST-1\n", "line 2 without its revolution number"},
        {"LOST-1  \r\n" + kLine1 + "\r\n", "Line 2 not present for satellite LOST-1  \n",
         "an empty line 2; the name keeps its blanks in the message"},
        {kLine1 + kLine2, "Line 1 not present for satellite " + line1 + "\n",
         "a set without its name line"},
        // A longer line is named as such: read in pieces, its rest would be the next line.
        {"LOST-1\n" + line1 + std::string(40, '7') + "\n" + kLine2,
         "Line 5 of \"nasa.dat\" is longer than 99 characters\n", "line 1 over 99 characters"},
        {"LOST-1\n" + kLine1 + line2 + std::string(30, ' ') + "\n",
         "Line 6 of \"nasa.dat\" is longer than 99 characters\n",
         "line 2 with blanks up to 100 characters, its line end counted"},
        {std::string(120, 'N') + "\n" + kLine1 + kLine2,
         "Line 4 of \"nasa.dat\" is longer than 99 characters\n", "a name line of 120 characters"},
    };
    for (const auto& row : rows) {
        const ConversionResult result = ConvertText(good + row.faulty + good);
        EXPECT_EQ(result.status, kConvertFailed) << row.why;
        EXPECT_EQ(result.output, FirstSetKepler()) << row.why;
        const std::string echo = "OSPREY-2\n";
        ASSERT_GT(result.messages.size(), echo.size()) << row.why;
        const std::string tail =
            result.messages.substr(result.messages.size() - row.message.size());
        EXPECT_EQ(tail, row.message) << row.why;
        EXPECT_EQ(result.messages.rfind("OSPREY-2\n", 0), 0u) << row.why;
    }
}

// kLine2 with `field` (of the same width) in place of its text at column `column`, from 1.
std::string Line2With(std::size_t column, const std::string& field) {
    return std::string(kLine2).replace(column - 1, field.size(), field);
}

TEST(Converter, SetsWithFieldsThatAreNoNumbersAreSkipped) {
    // Each faulty set stands between two good ones: it is named on the error stream and not
    // written, the good ones are, and the status says that a set was left out.
    const std::string good = kName + kLine1 + kLine2;
    const std::string line1 = kLine1;
    const struct {
        std::string line1;
        std::string line2;
        const char* reason;
        const char* why;
    } rows[] = {
        {line1, Line2With(9, "     nan"), "no valid inclination in line 2", "NaN"},
        {line1, Line2With(18, "    -inf"), "no valid right ascension of the node in line 2",
         "an infinite node"},
        {line1, Line2With(35, " ---.---"), "no valid argument of perigee in line 2",
         "an argument of perigee that does not read, which would turn later angles into 0"},
        {line1, Line2With(53, "        inf"), "no valid mean motion in line 2",
         "an infinite mean motion in its own columns"},
        {line1, Line2With(64, "  x"), "no valid revolution number in line 2",
         "a revolution number that does not read"},
        {std::string(kLine1).replace(18, 14, "         1e999"), kLine2, "no valid epoch in line 1",
         "an epoch beyond the doubles"},
        {std::string(kLine1).replace(18, 14, "xxxxx.41666667"), kLine2, "no valid epoch in line 1",
         "an epoch that does not read"},
        {line1, Line2With(9, "   1e270"), "no valid inclination in line 2",
         "a power of ten, which would give an inclination of 271 digits"},
        {line1, Line2With(9, "    1e70"), "no valid inclination in line 2",
         "a power of ten whose line the element file would still hold"},
        {std::string(kLine1).replace(18, 14, "         1e200"), kLine2, "no valid epoch in line 1",
         "an epoch of 201 digits"},
    };
    for (const auto& row : rows) {
        const ConversionResult result =
            ConvertText(good + "BAD-1\n" + row.line1 + row.line2 + good);
        EXPECT_EQ(result.status, kConvertSkipped) << row.why;
        EXPECT_EQ(result.output, FirstSetKepler() + FirstSetKepler()) << row.why;
        EXPECT_EQ(result.messages, "OSPREY-2\nBAD-1\nOSPREY-2\n") << row.why;
        EXPECT_EQ(result.errors, std::string("Satellite BAD-1 skipped: ") + row.reason + "\n")
            << row.why;
    }

    // A line 2 that is not of the same satellite, and a line with more than blanks after its
    // 69 columns, are refused as the tracker refuses them.
    const ConversionResult other =
        ConvertText(kName + kLine1 + std::string(kLine2).replace(2, 5, "61235") + good);
    EXPECT_EQ(other.status, kConvertSkipped);
    EXPECT_EQ(other.errors, "Satellite OSPREY-2 skipped: no valid catalog number in line 2\n");
    const ConversionResult longer =
        ConvertText(kName + kLine1.substr(0, 69) + " x\n" + kLine2 + good);
    EXPECT_EQ(longer.errors,
              "Satellite OSPREY-2 skipped: line 1 is not 69 columns of a two-line set\n");

    // The widest numbers the fields hold are written whole.
    const ConversionResult wide = ConvertText(kName + kLine1 + Line2With(53, "99999999999"));
    EXPECT_EQ(wide.status, 0) << wide.errors;
    EXPECT_NE(wide.output.find("Mean motion:    99999999999.00000000 rev/day\r\n"),
              std::string::npos)
        << wide.output;

    // A skipped set and then an incomplete one: the stop has the last word.
    const ConversionResult both =
        ConvertText(kName + kLine1 + Line2With(9, "     nan") + good + "LOST-1\n");
    EXPECT_EQ(both.status, kConvertFailed);
    EXPECT_EQ(both.output, FirstSetKepler());
}

} // namespace
