// Moving and sizing: WM_SIZE and WM_MOVE on the first show and on every change, repainting
// after a resize by the class's redraw styles, and the z-order flags of SetWindowPos.
#include "LayerFixture.h"

using Placement = LayerTest;

TEST_F(Placement, TheFirstShowSendsSizeAndMoveThenOnlyChangesDo) {
    // The border takes one pixel on each side, so a window of 100 x 50 has a client area of 98 x
    // 48, the size that WM_SIZE reports.
    HWND w = Make(WS_POPUP | WS_BORDER, 10, 10, 100, 50);
    EXPECT_EQ(Count(w, WM_SIZE), 0) << "nothing before the window is shown";
    ShowWindow(w, SW_SHOWNA);
    ASSERT_EQ(Count(w, WM_SIZE), 1);
    for (const Received& r : log)
        if (r.message == WM_SIZE) {
            EXPECT_EQ(LOWORD(static_cast<DWORD>(r.lParam)), 98) << "the client width";
            EXPECT_EQ(HIWORD(static_cast<DWORD>(r.lParam)), 48);
        }
    ClearLog();
    // The same place and size as before: the values are compared, and the call alone is no reason
    // for a message.
    SetWindowPos(w, 0, 10, 10, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Count(w, WM_SIZE) + Count(w, WM_MOVE), 0) << "no change, no message";
    // Only the left edge changes here, and only the width in the next call, so each message is
    // tied to its own kind of change.
    MoveWindow(w, 20, 10, 100, 50, TRUE);
    EXPECT_EQ(Count(w, WM_MOVE), 1);
    EXPECT_EQ(Count(w, WM_SIZE), 0);
    MoveWindow(w, 20, 10, 120, 50, TRUE);
    EXPECT_EQ(Count(w, WM_SIZE), 1);
}

TEST_F(Placement, AResizeRepaintsWhollyOnlyWithTheRedrawStyles) {
    WNDCLASS wc{};
    GetClassInfo(0, kClass, &wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpszClassName = "Redrawn";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND plain = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND redrawn = Make(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50, 0, 0, "Redrawn");
    // Both windows must be fully valid before the resize, or the update rectangles would still
    // include the first paint.
    Pump();
    // Growing from 50 to 60 uncovers columns 50 to 59. Without the redraw styles only these become
    // invalid.
    MoveWindow(plain, 0, 0, 60, 50, TRUE);
    MoveWindow(redrawn, 100, 0, 60, 50, TRUE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(plain, &update, FALSE));
    EXPECT_EQ(update.left, 50) << "only the new strip";
    ASSERT_TRUE(GetUpdateRect(redrawn, &update, FALSE));
    EXPECT_EQ(update.left, 0) << "the whole client area";
    MoveWindow(plain, 0, 0, 40, 40, TRUE);
    Pump();
    EXPECT_FALSE(GetUpdateRect(plain, &update, FALSE)) << "shrinking shows nothing new";
}

TEST_F(Placement, TopAndAfterPlaceAWindowAmongItsSiblings) {
    HWND parent = Make(WS_POPUP, 0, 0, 100, 100);
    HWND a = Make(WS_CHILD, 0, 0, 10, 10, parent, 1);
    HWND b = Make(WS_CHILD, 0, 0, 10, 10, parent, 2);
    HWND c = Make(WS_CHILD, 0, 0, 10, 10, parent, 3); // order now c, b, a
    // The order becomes a, c, b. The zero position and size are ignored because of the two flags.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    // The second argument names the window to be placed behind, so the order becomes c, b, a.
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(r.right - r.left, 10) << "SWP_NOSIZE kept the size";
}

TEST_F(Placement, ShowAndHideThroughSetWindowPos) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    SetWindowPos(w, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(w));
    SetWindowPos(w, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(w));
    // One message for the show and one for the hide, as with ShowWindow.
    EXPECT_EQ(Count(w, WM_SHOWWINDOW), 2);
}

namespace {
// A timer procedure is a plain function and cannot capture, so its count lives outside the test,
// which sets it back to zero first.
int procTicks = 0;
void TickProc(HWND, UINT, UINT, DWORD) {
    ++procTicks;
}
} // namespace

TEST_F(Placement, ThreadTimersCallTheirProcedure) {
    procTicks = 0;
    // With no window the id passed in is not used. The system picks one and returns it, and
    // KillTimer needs that value.
    UINT id = SetTimer(0, 0, 100, TickProc);
    ASSERT_NE(id, 0u);
    // The timer falls due at 100, 200 and 300; the fourth tick at 400 lies beyond the run.
    HeadlessRunFor(350);
    EXPECT_EQ(procTicks, 3);
    EXPECT_TRUE(KillTimer(0, id));
}

TEST_F(Placement, PostingToNoWindowFails) {
    // The handle names no window, so there is nowhere to queue the message and the post reports
    // failure.
    EXPECT_FALSE(PostMessage(HWND(0x7777), WM_USER, 0, 0));
    // A queue needs room for at least something: 70 messages are accepted, a size of 0 is refused.
    EXPECT_TRUE(SetMessageQueue(70));
    EXPECT_FALSE(SetMessageQueue(0));
}
