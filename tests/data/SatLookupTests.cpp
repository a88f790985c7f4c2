// Finding a loaded satellite by name.
#include <gtest/gtest.h>

#include "SatTable.h"
#include "state/AppState.h"
#include "state/SatRecords.h"
#include "win/Memory.h"

namespace {

class SatLookup : public testing::Test {
  protected:
    void TearDown() override {
        // Checked before the table is cleared, because clearing frees the blocks whose locks are
        // counted here.
        EXPECT_EQ(GlobalLockedBlocks(), 0) << "every candidate is unlocked again";
        ClearTestSatellites();
    }
};

// The slots hold AO-10, no record, UO-11 and AO-10 again. Finding UO-11 takes the search past the
// empty slot, and a prefix such as AO-1 must not match.
TEST_F(SatLookup, FindsTheFirstExactName) {
    HWND ao10 = AddTestSatellite("AO-10");
    HWND noRecord = AddTestSatelliteWithoutRecord();
    HWND uo11 = AddTestSatellite("UO-11");
    HWND twin = AddTestSatellite("AO-10");
    EXPECT_NE(noRecord, 0);
    EXPECT_EQ(FindSatWindow("AO-10"), ao10) << "the lowest slot of two equal names";
    EXPECT_NE(FindSatWindow("AO-10"), twin);
    EXPECT_EQ(FindSatWindow("UO-11"), uo11) << "a slot without a record is passed over";
    EXPECT_EQ(FindSatWindow("ao-10"), 0) << "names compare exactly";
    EXPECT_EQ(FindSatWindow("AO-1"), 0);
    EXPECT_EQ(FindSatWindow(""), 0);
    EXPECT_EQ(FindSatWindow(nullptr), 0);
}

TEST_F(SatLookup, SearchesOnlyTheLoadedSlots) {
    AddTestSatellite("A");
    HWND b = AddTestSatellite("B");
    app.satCount = 1;
    EXPECT_EQ(FindSatWindow("B"), 0);
    // Restored for TearDown too: ClearTestSatellites visits only the first satCount slots and
    // would leave B's record allocated.
    app.satCount = 2;
    EXPECT_EQ(FindSatWindow("B"), b);
}

} // namespace
