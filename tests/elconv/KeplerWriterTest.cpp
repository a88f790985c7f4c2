// The thirteen lines of one set in the tracker's element file format, byte for byte.
#include <gtest/gtest.h>

#include "elconv/KeplerWriter.h"

namespace {

// The three trailing blanks are part of the test: the expected satellite line keeps them before
// its CR LF, so a writer that trims names fails here.
constexpr const char* kName = "EXAMPLE-1   ";

// The braces set each field to zero first, so a field that is not assigned below still has a
// definite value.
ElementFileNumbers ExampleSet() {
    ElementFileNumbers set{};
    set.catalogNumber = 5;
    set.epoch = 26001.5;
    set.decayRate = -0.00000135;
    set.elementSet = 123;
    set.inclination = 98.7;
    set.raOfNode = 10.5;
    set.eccentricity = 0.000123;
    set.argOfPerigee = 90;
    set.meanAnomaly = 270;
    set.meanMotion = 2.00612345;
    set.epochRev = 10234;
    return set;
}

TEST(KeplerWriter, WritesTheThirteenLinesWithCrLf) {
    // The mean motion stands left-aligned in 12 characters with one blank after them: 2.00612345
    // takes 10, so three blanks come before its unit. The empty thirteenth line separates this set
    // from the next.
    EXPECT_EQ(FormatKeplerSet(kName, ExampleSet()), "Satellite:      EXAMPLE-1   \r\n"
                                                    "Catalog number: 5\r\n"
                                                    "Epoch time:     26001.50000000\r\n"
                                                    "Element set:    123\r\n"
                                                    "Inclination:    98.700000 deg\r\n"
                                                    "RA of node:     10.500000 deg\r\n"
                                                    "Eccentricity:   0.000123\r\n"
                                                    "Arg of perigee: 90.000000 deg\r\n"
                                                    "Mean anomaly:   270.000000 deg\r\n"
                                                    "Mean motion:    2.00612345   rev/day\r\n"
                                                    "Decay rate:     -1.35000000e-06 rev/day^2\r\n"
                                                    "Epoch rev:      10234\r\n"
                                                    "\r\n");
}

TEST(KeplerWriter, NumberFormatsAtTheirEdges) {
    ElementFileNumbers set = ExampleSet();
    set.catalogNumber = 270002;
    set.epoch = 5.25; // a year 2005 epoch, right-aligned in 14 characters
    set.meanMotion = 15.52012345;
    // Zero keeps the exponent form too, so the decay rate has one format for all values here.
    set.decayRate = 0;
    set.eccentricity = 0.00000005; // below the sixth decimal
    // Each search text below runs from its label to the CR LF, so padding, decimals and unit are
    // all compared. The epoch 5.25000000 has 10 characters and gets four more blanks to fill its
    // 14.
    const std::string text = FormatKeplerSet(kName, set);
    EXPECT_NE(text.find("Catalog number: 270002\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Epoch time:         5.25000000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Mean motion:    15.52012345  rev/day\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Decay rate:     0.00000000e+00 rev/day^2\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Eccentricity:   0.000000\r\n"), std::string::npos) << text;
}

} // namespace
