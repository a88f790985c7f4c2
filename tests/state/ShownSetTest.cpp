// The shown set: ids kept rising whatever order they come in, each once, at most
// kMaxShownSatellites, and emptied by the program's reset.
#include <gtest/gtest.h>

#include <vector>

#include "state/AppState.h"
#include "state/ShownSet.h"

namespace {

std::vector<SatId> Shown() {
    return std::vector<SatId>(app.shownSats, app.shownSats + app.shownCount);
}

class ShownSetTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

TEST_F(ShownSetTest, KeepsEachIdOnceInRisingOrder) {
    for (const SatId id : {SatId{7}, SatId{3}, SatId{9}, SatId{3}, SatId{1}})
        EXPECT_TRUE(AddShown(id)) << id;
    EXPECT_EQ(Shown(), (std::vector<SatId>{1, 3, 7, 9})) << "an id given twice is shown once";
    EXPECT_TRUE(IsShown(7));
    EXPECT_FALSE(IsShown(8));
    EXPECT_FALSE(AddShown(kNoSat));
    EXPECT_FALSE(IsShown(kNoSat));

    RemoveShown(3);
    RemoveShown(4); // not in the set
    EXPECT_EQ(Shown(), (std::vector<SatId>{1, 7, 9}));
    EXPECT_EQ(app.shownSats[3], kNoSat) << "the freed place holds no id";
    ClearShown();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ShownSetTest, HoldsAtMostTheMapsCapacity) {
    // Backwards, so that every addition moves what is there.
    for (int i = kMaxShownSatellites; i >= 1; --i)
        ASSERT_TRUE(AddShown(static_cast<SatId>(2 * i))) << i;
    EXPECT_FALSE(AddShown(1)) << "the set is full";
    EXPECT_TRUE(AddShown(2)) << "one that is in it stays in it";
    EXPECT_EQ(app.shownCount, kMaxShownSatellites);
    for (int i = 0; i < kMaxShownSatellites; ++i)
        ASSERT_EQ(app.shownSats[i], static_cast<SatId>(2 * (i + 1))) << i;
    RemoveShown(2);
    EXPECT_TRUE(AddShown(1)) << "room again after a removal";
    ResetProgramState();
    EXPECT_EQ(app.shownCount, 0);
}

} // namespace
