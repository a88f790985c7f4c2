// Movable global memory: handles, lock counts, reallocation and the refusal of bad handles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win/Memory.h"

namespace {

// Every test leaves no block behind and none locked.
class GlobalMemory : public testing::Test {
  protected:
    // The count is taken afresh for each test, so blocks that were there before it started are not
    // held against it.
    void SetUp() override { blocksBefore = GlobalAllocatedBlocks(); }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT has left a test early, so a block whose
        // GlobalFree was skipped that way is reported here as well.
        EXPECT_EQ(GlobalAllocatedBlocks(), blocksBefore);
        EXPECT_EQ(GlobalLockedBlocks(), 0);
    }
    int blocksBefore = 0;
};

TEST_F(GlobalMemory, ZeroInitBlockReadsZeroAndKeepsItsSize) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalSize(block), 100u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // ASSERT ends the test at the first wrong byte and names its index, where EXPECT could report
    // up to 100 failures.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(GlobalMemory, LocksNestAndAreCounted) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 16);
    void* first = GlobalLock(block);
    void* second = GlobalLock(block);
    EXPECT_EQ(first, second) << "a locked block stays where it is";
    // GlobalFlags returns the lock count and the flags in one word, so the count has to be masked
    // out before it is compared; the two flag checks below read the other bits of the same word.
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 2u);
    EXPECT_NE(GlobalFlags(block) & GMEM_DISCARDABLE, 0u);
    EXPECT_NE(GlobalFlags(block) & GMEM_MOVEABLE, 0u);
    EXPECT_EQ(GlobalLockedBlocks(), 1) << "one block, however many locks";
    // The result tells whether the block is still locked, not whether the call worked: going from
    // 2 locks to 1 gives TRUE, from 1 to 0 gives FALSE.
    EXPECT_EQ(GlobalUnlock(block), TRUE) << "still locked once";
    EXPECT_EQ(GlobalUnlock(block), FALSE) << "now unlocked";
    // The count must stop at 0. If it went below, the masked count read next would not be 0 and a
    // later lock would be miscounted.
    EXPECT_EQ(GlobalUnlock(block), FALSE) << "unlocking an unlocked block changes nothing";
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(GlobalLockedBlocks(), 0);
    GlobalFree(block);
}

TEST_F(GlobalMemory, LockedBlockIsNotFreed) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    GlobalLock(block);
    // GlobalFree returns 0 when the block is gone and the handle itself when it refuses, so
    // getting `block` back means that it still exists and still has to be freed.
    EXPECT_EQ(GlobalFree(block), block) << "refused: a pointer into it is still in use";
    EXPECT_NE(GlobalSize(block), 0u);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(GlobalMemory, ReAllocKeepsContentAndZeroFillsGrowth) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    ASSERT_NE(block, 0) << "an empty block is a block";
    EXPECT_EQ(GlobalSize(block), 0u);
    // Each pass grows the block by one byte and stores the new size in it. After size 3 the bytes
    // are 1, 2, 3; at size 4 those three must still be there and bytes[3] must be 0 until it is
    // set to 4.
    for (DWORD size = 1; size <= 64; ++size) {
        ASSERT_EQ(GlobalReAlloc(block, size, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
        auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
        // The bound leaves out the last byte, which is the new one; at size 1 there is nothing
        // older and the loop does not run.
        for (DWORD i = 0; i + 1 < size; ++i)
            ASSERT_EQ(bytes[i], i + 1) << "kept, size " << size;
        ASSERT_EQ(bytes[size - 1], 0) << "new byte zero-filled, size " << size;
        bytes[size - 1] = static_cast<unsigned char>(size);
        // The lock has to go before the next pass, because a locked block cannot grow if it would
        // have to move. The pointer is fetched again each time for the same reason: the block may
        // have moved.
        GlobalUnlock(block);
    }
    ASSERT_EQ(GlobalReAlloc(block, 10, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 10u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    // Byte 9 was written in the pass for size 10, so it holds 10.
    EXPECT_EQ(bytes[9], 10) << "shrinking keeps the bytes that remain";
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(GlobalMemory, LockedOrFixedBlockDoesNotMove) {
    HGLOBAL movable = GlobalAlloc(GMEM_MOVEABLE, 32);
    void* at = GlobalLock(movable);
    // A refused reallocation returns 0 while the old handle stays valid, so a caller must not
    // overwrite its only copy of the handle with the result.
    EXPECT_EQ(GlobalReAlloc(movable, 4096, GMEM_MOVEABLE), 0) << "it would have to move";
    EXPECT_EQ(GlobalSize(movable), 32u) << "left as it was";
    EXPECT_EQ(GlobalReAlloc(movable, 16, GMEM_MOVEABLE), movable) << "shrinks in place";
    // This check takes a second lock of its own, which is why two unlocks follow.
    EXPECT_EQ(GlobalLock(movable), at);
    GlobalUnlock(movable);
    GlobalUnlock(movable);
    GlobalFree(movable);

    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 32);
    // A fixed block is never locked here, yet growing it is refused just like growing a locked
    // one; shrinking it from 32 to 8 bytes keeps the handle.
    EXPECT_EQ(GlobalReAlloc(fixed, 4096, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalReAlloc(fixed, 8, 0), fixed);
    GlobalFree(fixed);
}

#ifdef PELIK_DEBUG_MEMORY
TEST_F(GlobalMemory, DebugBuildMovesEveryUnlockedReallocation) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    void* before = GlobalLock(block);
    GlobalUnlock(block);
    // The block must be unlocked by now, or it could not move. `before` is only compared
    // afterwards and never read through, since it no longer points into the block.
    ASSERT_EQ(GlobalReAlloc(block, 64, GMEM_MOVEABLE), block);
    void* after = GlobalLock(block);
    EXPECT_NE(before, after) << "the same size still moves";
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(GlobalMemory, DebugBuildPoisonsBytesNotAskedToBeZero) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    // Without GMEM_ZEROINIT the content is not promised; the debug fill makes code that relies on
    // zeros show itself.
    EXPECT_EQ(bytes[0], 0xCD);
    GlobalUnlock(block);
    GlobalFree(block);
}
#endif

TEST_F(GlobalMemory, BadHandlesAreRefused) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_EQ(GlobalFree(block), 0);
    // Three ways to be bad: the null handle, one that was valid until the free above, and the
    // largest value 16 bits can hold. Each call has to answer with its own failure value and leave
    // the block count alone.
    for (HGLOBAL bad : {HGLOBAL{0}, block, HGLOBAL{0xFFFF}}) {
        EXPECT_EQ(GlobalLock(bad), nullptr) << bad;
        EXPECT_EQ(GlobalUnlock(bad), FALSE) << bad;
        EXPECT_EQ(GlobalReAlloc(bad, 16, GMEM_MOVEABLE), 0) << bad;
        EXPECT_EQ(GlobalSize(bad), 0u) << bad;
        EXPECT_EQ(GlobalFlags(bad), 0u) << bad;
    }
    // Only the freed handle can show this refusal: for handle 0, the handle returned and the 0 of
    // success would look the same.
    EXPECT_EQ(GlobalFree(block), block) << "freeing twice is refused";
}

TEST_F(GlobalMemory, FreedHandleIsNotHandedOutAgainAtOnce) {
    HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 8);
    GlobalFree(first);
    // This allocation follows the free directly, when reusing the slot would be most tempting. If
    // it got the same value, the GlobalLock(first) below would return the second block's bytes.
    HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(second, first) << "a stale copy of the first handle must not reach the second";
    EXPECT_EQ(GlobalLock(first), nullptr);
    GlobalFree(second);
}

TEST_F(GlobalMemory, HandleTableWrapsAndFillsUp) {
    // Allocate until the table is full: every handle is distinct and nonzero, then 0.
    std::vector<HGLOBAL> blocks;
    // Only a 0 from GlobalAlloc ends the loop. The blocks are one byte each, so that the handles
    // run out before the memory does.
    for (;;) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
        if (block == 0) break;
        blocks.push_back(block);
    }
    // Handles have 16 bits and 0 means none, which leaves at most 65535 values; the lower bound
    // leaves room for slots that are not available to the test.
    EXPECT_GE(blocks.size(), 65000u);
    EXPECT_LE(blocks.size(), 65535u);
    for (HGLOBAL block : blocks)
        GlobalFree(block);
    // By now the table has been full, so this handle can only come from a slot that was freed. A
    // table that only counted upwards would return 0.
    HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 1);
    EXPECT_NE(again, 0) << "freed slots serve again once the table wrapped";
    GlobalFree(again);
}

TEST_F(GlobalMemory, SizeLimitIsWhatCompactPromises) {
    DWORD largest = GlobalCompact(0);
    EXPECT_EQ(largest, kGlobalLargestBlock);
    // The limit is inclusive, so one byte more is the smallest request that must fail, for a new
    // block and for a reallocation alike.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, largest + 1), 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_EQ(GlobalReAlloc(block, largest + 1, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalSize(block), 16u);
    GlobalFree(block);
}

TEST_F(GlobalMemory, ABlockLockUnlocksOnEveryPathOutOfItsScope) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, 0);
    // A reader that leaves early, as the table lookups do when they find their entry.
    auto firstNonZero = [](HGLOBAL from) -> int {
        // The lock lasts as long as this object, so each of the three returns below releases it
        // without a GlobalUnlock of its own.
        const BlockLock<const unsigned char> bytes(from);
        if (!bytes) return -1;
        EXPECT_EQ(GlobalFlags(from) & GMEM_LOCKCOUNT, 1u);
        for (DWORD i = 0; i < 16; ++i)
            if (bytes[i] != 0) return static_cast<int>(i);
        return 16;
    };
    {
        // The braces around this lock end it before firstNonZero runs; otherwise the count seen
        // there would be 2 instead of 1. The const applies to the lock object, not to the bytes,
        // which can still be written.
        const BlockLock<unsigned char> bytes(block);
        ASSERT_TRUE(bytes);
        bytes[3] = 7;
    }
    EXPECT_EQ(firstNonZero(block), 3);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(GlobalLockedBlocks(), 0);
    // This object lives until the test returns, so its destructor runs with nothing locked, and
    // TearDown then checks that the number of locked blocks is still 0.
    const BlockLock<unsigned char> none(HGLOBAL(12345));
    EXPECT_FALSE(none) << "a handle never given out locks nothing";
    GlobalFree(block);
}

} // namespace
