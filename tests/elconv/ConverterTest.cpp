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

} // namespace
