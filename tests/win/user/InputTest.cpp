// Mouse input: client coordinates and key flags, double clicks only for CS_DBLCLKS classes,
// capture, disabled windows, click activation and dragging a popup by its caption.
#include "LayerFixture.h"

using Input = LayerTest;

TEST_F(Input, ClicksArriveInClientCoordinatesWithTheirFlags) {
    HWND main = Make(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, main, 1);
    ClearLog();
    // The child's corner is at 100 + 10 = 110 on the screen in both directions, so a click at
    // (115, 117) must arrive as (5, 7).
    HeadlessClick(115, 117, 1, MK_SHIFT);
    Pump();
    std::vector<Received> downs;
    // The downs of all windows are gathered, so one that also went to the parent would make the
    // count 2.
    for (const Received& r : log)
        if (r.message == WM_LBUTTONDOWN) downs.push_back(r);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, child);
    POINT p = MAKEPOINT(downs[0].lParam);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 7);
    // The button that went down is part of its own flags, beside the Shift key.
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(Count(child, WM_LBUTTONUP), 1);
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskForThem) {
    HWND plain = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND dbl = Make(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50, 0, 0, kDblClass);
    ClearLog();
    HeadlessDoubleClick(10, 10);
    // The last argument picks the right button, so this double click is looked for among the
    // WM_RBUTTON messages.
    HeadlessDoubleClick(110, 10, 2);
    Pump();
    // Only the mouse range is kept, since activation and painting put messages of their own in the
    // log. The plain class must see two complete clicks.
    std::vector<UINT> mouse;
    for (UINT m : MessagesOf(plain))
        if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) mouse.push_back(m);
    EXPECT_EQ(mouse, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                        WM_LBUTTONUP}));
    EXPECT_EQ(Count(dbl, WM_RBUTTONDOWN), 1) << "the first click's down comes first";
    EXPECT_EQ(Count(dbl, WM_RBUTTONDBLCLK), 1);
}

TEST_F(Input, SlowOrDistantSecondClicksAreNoDoubleClick) {
    HWND dbl = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, kDblClass);
    ClearLog();
    HeadlessClick(10, 10);
    Pump();
    // The second click comes too late to pair with the first. The third follows with no time
    // passed but 30 pixels away in each direction, so it is too far off.
    HeadlessAdvance(600);
    HeadlessClick(10, 10);
    Pump();
    HeadlessClick(40, 40);
    Pump();
    EXPECT_EQ(Count(dbl, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(Count(dbl, WM_LBUTTONDOWN), 3);
}

TEST_F(Input, CaptureTakesTheMouseAndDisabledWindowsGetNone) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND b = Make(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50);
    SetCapture(a);
    ClearLog();
    HeadlessClick(110, 10);
    Pump();
    EXPECT_EQ(Count(a, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Count(b, WM_LBUTTONDOWN), 0);
    // Without this the second click would still go to `a`, and `b` would get nothing whether or
    // not it was disabled.
    ReleaseCapture();
    EnableWindow(b, FALSE);
    ClearLog();
    HeadlessClick(110, 10);
    // Focus is requested for the disabled window on purpose: had it been granted, the key would
    // arrive there.
    SetFocus(b);
    HeadlessKey('A');
    Pump();
    EXPECT_EQ(Count(b, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count(b, WM_KEYDOWN), 0);
}

TEST_F(Input, AClickActivatesItsTopLevelWindow) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND b = Make(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50);
    // The window made last starts out active, so the click on `a` has a change to bring about.
    EXPECT_EQ(GetActiveWindow(), b);
    HeadlessClick(10, 10);
    Pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(Count(b, WM_KILLFOCUS), 1);
}

TEST_F(Input, APopupIsDraggedByItsCaptionAndTold) {
    HWND w = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 120, 60, 0, 0, kClass, "UTC");
    ClearLog();
    // The press at (80, 55) lands in the caption. The pointer then travels 50 right and 40 down,
    // which takes the window from (50, 50) to (100, 90); the move after the release must not add
    // to that.
    HeadlessMouseDown(80, 55);
    HeadlessMouseMove(130, 95);
    HeadlessMouseUp(130, 95);
    HeadlessMouseMove(200, 200);
    Pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 90);
    ASSERT_GE(Count(w, WM_MOVE), 1);
    // A drag may report several moves, and only the last one gives the final place.
    LPARAM last = 0;
    for (const Received& m : log)
        if (m.message == WM_MOVE) last = m.lParam;
    POINT client = MAKEPOINT(last);
    // The window's left edge is at 100 and its border is one pixel wide.
    EXPECT_EQ(client.x, 101) << "WM_MOVE gives the client area's corner on the screen";
    EXPECT_EQ(client.y, 90 + GetSystemMetrics(SM_CYCAPTION));
}
