// Timers on the virtual clock: the one-shot pattern neither piles up nor loses ticks, a
// waiting tick that PeekMessage removed never arrives, and the table has a limit.
#include "LayerFixture.h"

using Timers = LayerTest;

TEST_F(Timers, TheOneShotPatternTicksOncePerIntervalAsTheClockRuns) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    int ticks = 0;
    // As the main window's advance does: kill on entry, remove a waiting tick, work, re-arm.
    handlers[w] = [&](HWND h, UINT m, WPARAM id, LPARAM, LRESULT*) {
        if (m != WM_TIMER || id != 1) return false;
        KillTimer(h, 1);
        MSG waiting;
        PeekMessage(&waiting, h, WM_TIMER, WM_TIMER, PM_REMOVE);
        ++ticks;
        HeadlessAdvance(50); // the work takes a while
        SetTimer(h, 1, 200);
        return true;
    };
    SetTimer(w, 1, 200);
    EXPECT_TRUE(HeadlessRunFor(1000));
    // Ticks at 200, 450, 700, 950: each next one 200 ms after the previous work ended.
    EXPECT_EQ(ticks, 4);
    HeadlessAdvance(5000);
    Pump();
    EXPECT_EQ(ticks, 5) << "a long gap gives one tick, not a burst";
}

TEST_F(Timers, AWaitingTickRemovedByPeekNeverArrives) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 3, 100);
    HeadlessAdvance(100);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3);
    KillTimer(w, 3);
    ClearLog();
    HeadlessRunFor(1000);
    EXPECT_EQ(Count(w, WM_TIMER), 0);
}

TEST_F(Timers, ADueTickIsNotDuplicated) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 1, 100);
    HeadlessAdvance(1000);
    ClearLog();
    Pump();
    EXPECT_EQ(Count(w, WM_TIMER), 1);
}

TEST_F(Timers, SetTimerFailsWhenTheTableIsFull) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    for (UINT id = 1; id <= static_cast<UINT>(kTimerLimit); ++id)
        ASSERT_NE(SetTimer(w, id, 100), 0u);
    EXPECT_EQ(SetTimer(w, 1000, 100), 0u);
    EXPECT_NE(SetTimer(w, 1, 300), 0u) << "re-arming an existing timer needs no new entry";
    EXPECT_TRUE(KillTimer(w, 2));
    EXPECT_NE(SetTimer(w, 1000, 100), 0u);
    EXPECT_FALSE(KillTimer(w, 12345));
}

TEST_F(Timers, LongIntervalsAreThirtyTwoBits) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 1, 72000u * 1000u); // a 1200-minute step in real time
    HeadlessRunFor(72000u * 1000u - 1);
    EXPECT_EQ(Count(w, WM_TIMER), 0);
    HeadlessRunFor(1);
    EXPECT_EQ(Count(w, WM_TIMER), 1);
}

TEST_F(Timers, TheLayerClockIsTheVirtualClock) {
    HeadlessSetEpoch(610200000); // an arbitrary moment of 1989
    int64_t start = LayerTime();
    EXPECT_EQ(start, 610200000);
    HeadlessAdvance(2500);
    EXPECT_EQ(LayerTime(), start + 2);
    EXPECT_EQ(GetTickCount(), 2500u);
}
