// Stacking and hit testing: new windows on top, HWND_BOTTOM, GetWindow's walk, the window
// under a point, and enumeration order.
#include "LayerFixture.h"

using ZOrder = LayerTest;

namespace {
std::vector<HWND> enumerated;
// The enumeration takes a plain function, so the handles are gathered in a global that the test
// clears first. Returning TRUE keeps the walk going, and FALSE would end it.
BOOL Collect(HWND w, LPARAM) {
    enumerated.push_back(w);
    return TRUE;
}
} // namespace

TEST_F(ZOrder, NewChildrenGoOnTopAndBottomMovesOneToTheEnd) {
    HWND map = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND a = Make(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, map, 1);
    HWND b = Make(WS_CHILD | WS_VISIBLE, 15, 15, 20, 20, map, 2);
    HWND c = Make(WS_CHILD, 50, 50, 20, 20, map, 3);
    // Made in the order a, b, c, they are stacked c, b, a. The hidden window c has its place in
    // the chain like the others.
    EXPECT_EQ(GetWindow(map, GW_CHILD), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), 0);
    EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDLAST), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), c);

    // The point is inside a, which covers 10 to 29, and inside b, which covers 15 to 34.
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), b) << "the topmost of the two overlapping";
    // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE. Without those
    // flags b would shrink to nothing at the corner and the hit test would prove nothing about
    // order.
    SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    // The order is now c, a, b.
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), a);
    // The point is within c, which covers 50 to 69 but was made without WS_VISIBLE.
    EXPECT_EQ(WindowFromPoint(POINT{55, 55}), map) << "hidden windows are not hit";
    EXPECT_EQ(WindowFromPoint(POINT{300, 300}), 0);
}

TEST_F(ZOrder, DisabledChildrenLeaveThePointToTheirParent) {
    HWND main = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 50, 50, main, 1);
    // A disabled child is passed over as if it were not there, and the search settles on the
    // enabled parent.
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), main);
    EnableWindow(child, TRUE);
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), child);
    EXPECT_EQ(Count(child, WM_ENABLE), 1);
}

TEST_F(ZOrder, EnumerationVisitsNestedChildrenTopFirst) {
    HWND main = Make(WS_POPUP, 0, 0, 100, 100);
    HWND a = Make(WS_CHILD, 0, 0, 10, 10, main, 1);
    HWND a1 = Make(WS_CHILD, 0, 0, 5, 5, a, 2);
    HWND b = Make(WS_CHILD, 0, 0, 10, 10, main, 3);
    enumerated.clear();
    EXPECT_TRUE(EnumChildWindows(main, Collect, 0));
    // The newer sibling b comes first. Then a is followed at once by its own child a1, so each
    // branch is finished before the next begins.
    EXPECT_EQ(enumerated, (std::vector<HWND>{b, a, a1}));
}

TEST_F(ZOrder, ActivationRaisesAWindowWithTheWindowsItOwns) {
    HWND main = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    HWND clock = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 40, main);
    HWND other = Make(WS_POPUP | WS_VISIBLE, 40, 40, 100, 100);
    // The point lies in all three windows, and the one made last is on top.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), other);
    SetActiveWindow(main);
    // Raising only main would leave clock beneath it. Both have to pass other, keeping their
    // order.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), clock) << "owned windows stay above the owner";
    EXPECT_EQ(GetFocus(), main);
}

TEST_F(ZOrder, CoordinatesConvertThroughParents) {
    HWND main = Make(WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 50, 200, 200);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 20, 50, 50, main, 1);
    POINT p{1, 2};
    ClientToScreen(child, &p);
    // Parent position, one border pixel, child position and the point itself add up to 112 across
    // and 73 down.
    EXPECT_EQ(p.x, 100 + 1 + 10 + 1);
    EXPECT_EQ(p.y, 50 + 1 + 20 + 2);
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    RECT r{0, 0, 100, 50};
    AdjustWindowRect(&r, WS_POPUP | WS_CAPTION, FALSE);
    // The caption metric covers the top border line as well, so the top grows by that metric
    // alone, while the left side grows by the one-pixel border.
    EXPECT_EQ(r.top, -GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(r.left, -1);
}

TEST_F(ZOrder, HidingOrDestroyingTheActiveWindowActivatesTheNext) {
    HWND main = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 40, main);
    HWND lone = Make(WS_POPUP | WS_VISIBLE, 200, 200, 50, 50);
    // The window made visible last is the active one, so the test starts from lone.
    EXPECT_EQ(GetActiveWindow(), lone);
    ShowWindow(lone, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), dialog) << "no owner: the topmost shown window";
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), main) << "the owner takes over";
    // The focus must move along with the activation and not stay with the destroyed dialog.
    EXPECT_EQ(GetFocus(), main);
}
