// The records that controls keep per window: one of each type, freed with the window (and
// with its parent's tree), none found again on a handle that comes back for a new window.
#include "LayerFixture.h"

#include "support/HandleReuse.h"
#include "win/user/WindowSlots.h"

namespace {

int alive = 0; // Counted records not yet freed

struct Counted {
    int value = 0;
    Counted() { ++alive; }
    Counted(const Counted& other) : value(other.value) { ++alive; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --alive; }
};

struct Other {
    int value = 0;
};

} // namespace

using WindowSlots = LayerTest;

TEST_F(WindowSlots, EachTypeHasItsOwnRecordWhichResetKeepsInPlace) {
    alive = 0;
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(FindSlot<Other>(w), nullptr) << "a new window holds no record";
    SlotOf<Other>(w).value = 7;
    SlotOf<Counted>(w).value = 9;
    EXPECT_EQ(FindSlot<Other>(w)->value, 7);
    EXPECT_EQ(FindSlot<Counted>(w)->value, 9);
    Counted* before = FindSlot<Counted>(w);
    Counted& fresh = ResetSlot<Counted>(w);
    EXPECT_EQ(&fresh, before) << "a reference taken before the reset stays good";
    EXPECT_EQ(fresh.value, 0);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(LiveWindowSlots(), 2u);
    DestroyWindow(w);
    EXPECT_EQ(alive, 0);
}

TEST_F(WindowSlots, RecordsGoWithTheirWindowAndItsChildren) {
    alive = 0;
    HWND parent = Make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, 1);
    SlotOf<Counted>(parent);
    SlotOf<Counted>(child);
    SlotOf<Other>(child);
    ASSERT_EQ(alive, 2);
    // Even a procedure that keeps WM_NCDESTROY from DefWindowProc cannot keep a record alive.
    handlers[child] = [](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
        *result = 0;
        return message == WM_NCDESTROY;
    };
    DestroyWindow(parent);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(LiveWindowSlots(), 0u);
}

TEST_F(WindowSlots, AHandleWithNoWindowGetsABlankRecordThatNothingKeeps) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(w);
    SlotOf<Other>(w).value = 5;
    EXPECT_EQ(SlotOf<Other>(w).value, 0);
    EXPECT_EQ(FindSlot<Other>(w), nullptr);
    EXPECT_EQ(LiveWindowSlots(), 0u);
}

TEST_F(WindowSlots, AHandleThatComesBackStartsWithNoRecord) {
    HWND first = Make(WS_POPUP, 0, 0, 10, 10);
    SlotOf<Other>(first).value = 3;
    DestroyWindow(first);
    HWND again = MakeAtHandle(first, kClass, WS_POPUP);
    ASSERT_EQ(again, first);
    EXPECT_EQ(FindSlot<Other>(again), nullptr);
    EXPECT_EQ(SlotOf<Other>(again).value, 0);
}
