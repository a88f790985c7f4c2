// ELCONV's output read back by the tracker's element reader: every set arrives with the values
// of its two-line source. Angles come back in radians; the eccentricity only to the six
// decimals that the element file format writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "model/ElementReader.h"
#include "model/Propagation.h"

namespace {

// Reads every block of an element file held in `text`.
std::vector<ElementSet> ReadBlocks(const std::string& text) {
    // The reader takes a FILE, so the text goes through a temporary one. One ElementSet is reused
    // for all blocks and copied into the list after each read; a result of -1 ends the loop.
    std::vector<ElementSet> sets;
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    // Without the rewind the reader would start at the end of the text just written and find no
    // block.
    std::rewind(file);
    ElementSet elements{};
    while (ReadElementBlock(file, &elements) != -1)
        sets.push_back(elements);
    std::fclose(file);
    return sets;
}

// The values expected from one block. Catalog number and element set are strings because the
// tracker's reader keeps them as text, and the angles are in degrees and become radians only in
// the comparison.
struct ExpectedSet {
    const char* name;
    const char* catalogNumber;
    const char* elementSet;
    int32_t epochRev;
    // The largest epoch in the table, 1797415199, still lies below the 32-bit limit of 2147483647.
    int32_t epochTime;                                                     // s since 1970 UTC
    double inclination, raOfNode, eccentricity, argOfPerigee, meanAnomaly; // deg, deg, -, deg, deg
    double meanMotion;                                                     // rev/day
    double decayRate;                                                      // rev/day^2
    const char* why;
};

// The sets of the fixture sets.nasa, as their two lines give them.
const ExpectedSet kFixtureSets[] = {
    {"OSPREY-2", "61234", "412", 11342, 1797415199, 51.6412, 123.4567, 0.0004821, 85.3021, 274.8934,
     15.52012345, 0.00012345,
     "epoch 26350.41666667 is 16 Dec 2026 10:00:00, but the reader keeps the fraction digits "
     "4166666 only (it stops at 1677720) and so gets 09:59:59; the name's trailing blanks go"},
    {"HERON-3", "38654", "123", 10234, 1796955840, 63.4210, 211.8042, 0.6985123, 270.1543, 12.3456,
     2.00612345, -0.00000135,
     "epoch 26345.1 is 11 Dec 2026 02:24:00; slow mean motion, five-digit revolution"},
    {"SMALL-1", "5", "123", 99999, 1767225600, 34.25, 5.0, 0.0001234, 0.0001, 359.9999, 10.84567890,
     0.0, "epoch 26001.0 is 1 Jan 2026 00:00:00; catalog 00005"},
    {"BIG-CAT", "270002", "1", 1, 1777517866, 97.0, 0.0, 0.0, 0.0, 0.0, 15.0, 0.00123456,
     "epoch 26120.12345678 is 30 Apr 2026 02:57:46; the reader keeps the whole catalog number "
     "270002 of the Alpha-5 form T0002"},
};

TEST(RoundTrip, ConvertedFixtureReadsBackWithItsValues) {
    const ConversionResult result = ConvertText(ReadWholeFile(ELCONV_TEST_DATA "/sets.nasa"));
    // A fatal check, since the output of a run that skipped a set or stopped early would only
    // cause misleading failures further down.
    ASSERT_EQ(result.status, 0);
    const std::vector<ElementSet> sets = ReadBlocks(result.output);
    // This must be fatal too: the loop uses the index of sets for kFixtureSets, and a surplus set
    // would read past the table.
    ASSERT_EQ(sets.size(), std::size(kFixtureSets)) << "the last set is ended by its empty line";
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const ElementSet& got = sets[i];
        const ExpectedSet& want = kFixtureSets[i];
        // The trace adds the row's explanation to every failure in this pass of the loop, which
        // would otherwise not tell the set.
        SCOPED_TRACE(want.why);
        EXPECT_STREQ(got.name, want.name);
        EXPECT_STREQ(got.catalogNumber, want.catalogNumber);
        EXPECT_STREQ(got.elementSet, want.elementSet);
        EXPECT_EQ(got.epochRev, want.epochRev);
        EXPECT_EQ(got.epochTime, want.epochTime);
        // EXPECT_DOUBLE_EQ allows four units in the last place, which leaves room for the reader
        // converting to radians in another order of steps.
        EXPECT_DOUBLE_EQ(got.inclination, want.inclination * kDegToRad);
        EXPECT_DOUBLE_EQ(got.raOfNode, want.raOfNode * kDegToRad);
        EXPECT_DOUBLE_EQ(got.argOfPerigee, want.argOfPerigee * kDegToRad);
        EXPECT_DOUBLE_EQ(got.meanAnomaly, want.meanAnomaly * kDegToRad);
        // Six decimals are written: the seventh is rounded away.
        EXPECT_NEAR(got.eccentricity, want.eccentricity, 0.5e-6);
        // The source has eight decimals here and the file writes eight, so nothing is lost, unlike
        // with the eccentricity.
        EXPECT_DOUBLE_EQ(got.meanMotion, want.meanMotion);
        // The exponent form has nine significant digits, enough for the source: 0.00123456 is
        // written as 1.23456000e-03.
        EXPECT_DOUBLE_EQ(got.decayRate, want.decayRate);
        // The converter writes no line for this or for the mode count. As ReadBlocks starts from a
        // zeroed ElementSet, the 256 has to come from the reader itself.
        EXPECT_EQ(got.maxPhase, 256);
        EXPECT_EQ(got.modeCount, 0);
    }
}

// Both files go through the same reader and are compared set by set, so they must list the same
// satellites in the same order.
TEST(RoundTrip, ExampleNasaDatGivesTheSatellitesOfTheExampleElementFile) {
    const ConversionResult result = ConvertText(ReadWholeFile(PELIK_EXAMPLES "/nasa.dat"));
    ASSERT_EQ(result.status, 0);
    const std::vector<ElementSet> converted = ReadBlocks(result.output);
    const std::vector<ElementSet> shipped = ReadBlocks(ReadWholeFile(PELIK_EXAMPLES "/pelik.sat"));
    // Equal sizes keep the index valid for both lists.
    ASSERT_EQ(converted.size(), shipped.size());
    // Two empty lists would also be equal in size and pass without a single comparison; the
    // minimum rules that out.
    ASSERT_GE(shipped.size(), 5u);
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        SCOPED_TRACE(shipped[i].name);
        EXPECT_STREQ(converted[i].name, shipped[i].name);
        EXPECT_STREQ(converted[i].catalogNumber, shipped[i].catalogNumber);
        EXPECT_STREQ(converted[i].elementSet, shipped[i].elementSet);
        EXPECT_EQ(converted[i].epochRev, shipped[i].epochRev);
        // An exact match is possible although the reader cuts the fraction of the day, because it
        // cuts both sides alike.
        EXPECT_EQ(converted[i].epochTime, shipped[i].epochTime);
        EXPECT_DOUBLE_EQ(converted[i].inclination, shipped[i].inclination);
        EXPECT_DOUBLE_EQ(converted[i].raOfNode, shipped[i].raOfNode);
        // The converted side has only six decimals: 0.6985123 would arrive as 0.698512, off by
        // 0.0000003. Rounding moves a value by at most half a unit of the sixth decimal, hence the
        // bound.
        EXPECT_NEAR(converted[i].eccentricity, shipped[i].eccentricity, 0.5e-6);
        EXPECT_DOUBLE_EQ(converted[i].argOfPerigee, shipped[i].argOfPerigee);
        EXPECT_DOUBLE_EQ(converted[i].meanAnomaly, shipped[i].meanAnomaly);
        EXPECT_DOUBLE_EQ(converted[i].meanMotion, shipped[i].meanMotion);
        EXPECT_DOUBLE_EQ(converted[i].decayRate, shipped[i].decayRate);
    }
}

} // namespace
