// The mode active at an orbit phase.
#include <gtest/gtest.h>

#include "ModeTable.h"
#include "model/Observer.h"

namespace {

// Builds small mode tables in global memory with SetModes, asks FindModeForPhase for the mode at
// given phases and frees the tables with FreeModes. The three tests cover a range that wraps past
// the end of the orbit, overlapping ranges with gaps, and tables whose count or handle does not
// match the memory behind them.
TEST(FindModeForPhase, RangeThroughTheEndOfTheOrbit) {
    ElementSet e = {};
    e.maxPhase = 256;
    SetModes(&e, {Mode("B", 200, 20, 435.1, 145.9, MODE_KIND_R)});
    // Goes on past maxPhase on purpose. The range 200 to 20 wraps, so 230 and 10 are inside and
    // 100 is not; 256 to 299 must find nothing, although they are above 200.
    for (int phase = 0; phase < 300; ++phase) {
        bool expected = phase <= 20 || (phase >= 200 && phase <= 255);
        ModeEntry found = {};
        EXPECT_EQ(FindModeForPhase(&found, &e, static_cast<uint16_t>(phase)), expected ? 1 : 0)
            << "phase " << phase;
        if (expected) {
            EXPECT_STREQ(found.name, "B");
        }
    }
    EXPECT_EQ(GlobalLockedBlocks(), 0) << "the table is unlocked again";
    FreeModes(&e);
}

TEST(FindModeForPhase, FirstEntryWinsAndGapsFindNothing) {
    ElementSet e = {};
    e.maxPhase = 256;
    SetModes(&e, {Mode("B", 0, 120, 435.15, 145.95, MODE_KIND_R),
                  Mode("JL", 100, 200, 145.9, 435.8, MODE_KIND_PLAIN),
                  Mode("Off", 230, 255, 0, 0, MODE_KIND_OFF)});
    const struct {
        // Both ends of a range belong to it: 120 is still B, and 121 is the first phase that only
        // JL covers.
        uint16_t phase;
        const char* mode; // null: none
        const char* why;
    } rows[] = {
        {0, "B", "start of the first range"},
        {110, "B", "overlap: the earlier line wins"},
        {121, "JL", "second range"},
        {200, "JL", "its last phase is inclusive"},
        {201, nullptr, "a gap between ranges"},
        {255, "Off", "the last phase"},
    };
    for (const auto& row : rows) {
        ModeEntry found = {};
        int result = FindModeForPhase(&found, &e, row.phase);
        if (row.mode == nullptr) {
            EXPECT_EQ(result, 0) << row.why;
        } else {
            EXPECT_EQ(result, 1) << row.why;
            EXPECT_STREQ(found.name, row.mode) << row.why;
        }
    }
    FreeModes(&e);
}

TEST(FindModeForPhase, NeverReadsPastTheTable) {
    ElementSet e = {};
    e.maxPhase = 256;
    SetModes(&e, {Mode("A", 0, 10, 0, 0, MODE_KIND_PLAIN)});
    // Phase 50 misses the only entry, so a search that went by the count alone would read on
    // behind the block.
    e.modeCount = 40; // more than the block holds
    ModeEntry found = {};
    EXPECT_EQ(FindModeForPhase(&found, &e, 50), 0);
    FreeModes(&e);
    EXPECT_EQ(FindModeForPhase(&found, &e, 5), 0) << "no table";
    // The count says 1, so the search must stop because the handle gives no memory, not because
    // the table is empty.
    e.modeTable = HGLOBAL(12345); // a handle that was never given out
    e.modeCount = 1;
    EXPECT_EQ(FindModeForPhase(&found, &e, 5), 0);
}

} // namespace
