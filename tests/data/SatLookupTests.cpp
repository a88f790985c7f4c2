// Finding a loaded satellite by name.
#include <gtest/gtest.h>

#include "SatTable.h"

namespace {

// Looks satellites up by name in the one catalogue that all callers share, so TearDown empties it
// after each test and no name or id is left for the next to find.
class SatLookup : public testing::Test {
  protected:
    void TearDown() override { ClearTestSatellites(); }
};

TEST_F(SatLookup, FindsTheFirstExactName) {
    SatId ao10 = AddTestSatellite("AO-10");
    SatId uo11 = AddTestSatellite("UO-11");
    SatId twin = AddTestSatellite("AO-10");
    EXPECT_EQ(FindSat("AO-10"), ao10) << "the first loaded of two equal names";
    EXPECT_NE(FindSat("AO-10"), twin);
    EXPECT_EQ(FindSat("UO-11"), uo11);
    EXPECT_EQ(FindSat("ao-10"), kNoSat) << "names compare exactly";
    EXPECT_EQ(FindSat("AO-1"), kNoSat);
    EXPECT_EQ(FindSat(""), kNoSat);
    EXPECT_EQ(FindSat(nullptr), kNoSat);
}

TEST_F(SatLookup, SearchesOnlyTheLoadedSatellites) {
    SatId a = AddTestSatellite("A");
    SatId b = AddTestSatellite("B");
    // B goes before its name is added again, so the last lookup can match only the new entry.
    RemoveSatellite(b);
    EXPECT_EQ(FindSat("B"), kNoSat);
    EXPECT_EQ(FindSat("A"), a);
    SatId again = AddTestSatellite("B");
    EXPECT_EQ(FindSat("B"), again);
    EXPECT_NE(again, b) << "an id is not given twice";
}

} // namespace
