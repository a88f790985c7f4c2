// The station's numbers, read strictly and shown with every digit, and Maidenhead locators.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "data/Locator.h"
#include "data/StationValues.h"

namespace {

TEST(StationNumbers, OnlyAWholeDecimalNumberReads) {
    // Blanks around the number are allowed, anything else beside it is not. strtod alone would not
    // do: it takes "0x10", "nan" and "inf", and stops after the 16 of "16east" without an error.
    // Numbers too large or too small for a double, such as 1e999 and 1e-999, are refused and do
    // not become infinity or 0.
    const struct {
        const char* text;
        bool reads;
        double value;
    } rows[] = {
        {"12.5", true, 12.5},
        {" \t-3.25 ", true, -3.25},
        {"+7", true, 7},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1e3", true, 1000},
        {"-1.5E-2", true, -0.015},
        {"49.1951", true, 49.1951},
        {"16,6", false, 0},
        {"0x10", false, 0},
        {"abc", false, 0},
        {"east16", false, 0},
        {"16east", false, 0},
        {"350m", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"-.", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"-inf", false, 0},
        {"1e999", false, 0},
        {"1e-999", false, 0},
        {"+-1", false, 0},
        {"++1", false, 0},
        {"1 2", false, 0},
        {"-99,999,999", false, 0},
    };
    for (const auto& row : rows) {
        // No row holds -1234, so finding it afterwards proves that a refused text did not touch
        // the output.
        double value = -1234;
        EXPECT_EQ(ReadStationNumber(row.text, &value), row.reads) << '"' << row.text << '"';
        EXPECT_EQ(value, row.reads ? row.value : -1234) << '"' << row.text << '"';
    }
}

TEST(StationNumbers, RangesAndTheLongitudeTakenRound) {
    // The limits themselves are accepted. A longitude may be given up to 360 and is kept within
    // -180 to 180: 200 becomes 200 - 360 = -160 and 360 becomes 0, while 180 stays as it is.
    const struct {
        StationValue which;
        double value;
        bool taken;
        double kept;
    } rows[] = {
        {StationValue::kLatitude, 90, true, 90},
        {StationValue::kLatitude, -90, true, -90},
        {StationValue::kLatitude, 95, false, 0},
        {StationValue::kLatitude, -90.000001, false, 0},
        {StationValue::kLongitude, -180, true, -180},
        {StationValue::kLongitude, 180, true, 180},
        {StationValue::kLongitude, 200, true, -160},
        {StationValue::kLongitude, 360, true, 0},
        {StationValue::kLongitude, 400, false, 0},
        {StationValue::kLongitude, -181, false, 0},
        {StationValue::kHeight, -500, true, -500},
        {StationValue::kHeight, 10000, true, 10000},
        {StationValue::kHeight, -99999999, false, 0},
        {StationValue::kHeight, 10000.5, false, 0},
    };
    for (const auto& row : rows) {
        double value = row.value;
        std::string problem;
        EXPECT_EQ(TakeStationValue(row.which, &value, &problem), row.taken) << row.value;
        // The value is input and output at once. When refused it keeps what was passed in, so 400
        // stays 400 and is not turned round to 40.
        EXPECT_EQ(value, row.taken ? row.kept : row.value) << row.value;
        EXPECT_EQ(problem.empty(), row.taken) << problem;
    }
    std::string problem;
    double value = 0;
    // Reading from text can fail in two ways, and the messages differ: a number out of range is
    // shown bare, a text that is no number is shown in quotes.
    EXPECT_FALSE(ReadStationValue(StationValue::kLatitude, "95", &value, &problem));
    EXPECT_EQ(problem, "the latitude 95 is outside -90 to 90");
    EXPECT_FALSE(ReadStationValue(StationValue::kLongitude, "east16", &value, &problem));
    EXPECT_EQ(problem, "the longitude \"east16\" is not a number");
}

TEST(StationNumbers, AreShownWithEveryDigitAndReadBackExactly) {
    const struct {
        double value;
        const char* shown;
    } rows[] = {
        {49.1951, "49.1951"},
        {24, "24"},
        {0, "0"},
        {-0.5, "-0.5"},
        {120, "120"},
        {1e-7, "1e-07"},
        {-179.123456789012, "-179.123456789012"},
    };
    for (const auto& row : rows) {
        // The text is the short form: no decimal point for whole numbers, and an exponent for very
        // small ones.
        EXPECT_EQ(StationNumberText(row.value), row.shown);
        double back = 0;
        ASSERT_TRUE(ReadStationNumber(row.shown, &back));
        EXPECT_EQ(std::memcmp(&back, &row.value, sizeof back), 0) << row.shown;
    }
    // Values no decimal text of few digits holds.
    for (double value : {0.1 + 0.2, std::nextafter(49.1951, 90.0), 1.0 / 3, -89.99999999999999}) {
        // The neighbour of 49.1951 needs a text of its own: shown as "49.1951" it would read back
        // as the other double and fail here.
        double back = 0;
        ASSERT_TRUE(ReadStationNumber(StationNumberText(value).c_str(), &back));
        EXPECT_EQ(back, value) << StationNumberText(value);
    }
    // Four bytes hold three characters and the terminator, so "-123.5" becomes "-12".
    char small[4];
    FormatStationNumber(-123.5, small, sizeof small);
    EXPECT_STREQ(small, "-12") << "cut to the buffer";
}

TEST(Locators, GiveTheCentreOfTheirCell) {
    // For JO65hq the longitude is J = 9 * 20 - 180 = 0, plus 6 * 2 = 12, plus h = 7 * 5 minutes,
    // plus half a cell of 2.5 minutes: 12.625. The latitude is O = 14 * 10 - 90 = 50, plus 5, plus
    // q = 16 * 2.5 minutes, plus 1.25 minutes: 55.6875. A shorter locator gives the middle of its
    // larger cell, so JO65 is 13, 55.5. Letter case makes no difference.
    const struct {
        const char* text;
        double longitude;
        double latitude;
    } rows[] = {
        {"JO65hq", 12.625, 55.6875},
        {"jo65HQ", 12.625, 55.6875},
        {"JO65", 13, 55.5},
        {"AA00", -179, -89.5},
        {"RR99xx", 179.95833333333331, 89.97916666666666},
        {"JO65hq51", 12.629166666666666, 55.672916666666666},
        {"JO65hq51ax", 12.62517361111111, 55.67491319444444},
    };
    for (const auto& row : rows) {
        double longitude = 0;
        double latitude = 0;
        ASSERT_TRUE(LocatorCentre(row.text, &longitude, &latitude)) << row.text;
        EXPECT_NEAR(longitude, row.longitude, 1e-9) << row.text;
        EXPECT_NEAR(latitude, row.latitude, 1e-9) << row.text;
    }
    // Refused are unfinished pairs, fewer than four or more than ten characters, first letters
    // beyond R, third-pair letters beyond X, a letter where a digit belongs, and blanks at either
    // end.
    for (const char* text :
         {"", "JO", "JO6", "JO65h", "SO65", "JS65", "JO6A", "JO65yq", "JO65hy", "JO65hq5",
          "JO65hqa1", "JO65hq51axx", "JO65hq51a y", " JO65", "JO65 "}) {
        // Starting values that have to survive: a locator refused at its last character must not
        // leave half a position behind.
        double longitude = 7;
        double latitude = 8;
        EXPECT_FALSE(LocatorCentre(text, &longitude, &latitude)) << '"' << text << '"';
        EXPECT_EQ(longitude, 7);
        EXPECT_EQ(latitude, 8);
    }
}

} // namespace
