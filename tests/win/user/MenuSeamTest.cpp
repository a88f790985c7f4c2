// The seam to the menu manager: a top-level window with a menu reserves the menu bar row,
// has it painted by the hook, and hands clicks there and the Alt/F10 keys to the hooks.
#include "LayerFixture.h"
#include "win/user/Hooks.h"

namespace {

// The hooks are lambdas without captures, so they report through one object at namespace scope.
// lastKey starts at 0xFFFF because 0 is a value the key hook really gets.
struct Seen {
    int loads = 0, paints = 0, clicks = 0, keys = 0, destroyed = 0;
    WPARAM lastKey = 0xFFFF;
    RECT bar{};
};
Seen seen;

class MenuSeam : public LayerTest {
  protected:
    // The base class goes first: it starts the layer and registers kClass, which is copied below.
    // The counters are reset before any hook can run.
    void SetUp() override {
        LayerTest::SetUp();
        seen = Seen{};
        MenuHooks hooks;
        hooks.loadMenu = [](HINSTANCE, const char*) -> HMENU {
            seen.loads++;
            return HMENU(7);
        };
        hooks.destroyMenu = [](HMENU) { seen.destroyed++; };
        hooks.paintMenuBar = [](HWND, HDC, RECT bar) {
            seen.paints++;
            seen.bar = bar;
        };
        hooks.menuBarMouseDown = [](HWND, POINT) { seen.clicks++; };
        hooks.menuKey = [](HWND, WPARAM key) {
            seen.keys++;
            seen.lastKey = key;
        };
        SetMenuHooks(hooks);
        WNDCLASS wc{};
        // The copy brings the recording procedure along, so windows with a menu are logged like
        // the others.
        GetClassInfo(0, kClass, &wc);
        wc.lpszClassName = "WithMenu";
        wc.lpszMenuName = "PELIK";
        ASSERT_TRUE(RegisterClass(&wc));
    }
    void TearDown() override {
        // The hooks are taken out before the layer restarts, so that nothing the restart does
        // reaches these counters.
        SetMenuHooks(MenuHooks{});
        LayerTest::TearDown();
    }
};

} // namespace

TEST_F(MenuSeam, AClassMenuReservesTheRowAndTheHooksServeIt) {
    HWND main = CreateWindow("WithMenu", "PELIK", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                             CW_USEDEFAULT, 0, 0, 0, 0, nullptr);
    ASSERT_NE(main, 0);
    EXPECT_EQ(seen.loads, 1);
    EXPECT_EQ(GetWindowMenu(main), 7);
    RECT window, client;
    GetWindowRect(main, &window);
    GetClientRect(main, &client);
    EXPECT_EQ(window.right, 640) << "an overlapped window with default size fills the screen";
    int frame = GetSystemMetrics(SM_CXFRAME);
    // Starting from the screen's 480 rows, the client area loses the frame at top and bottom, the
    // caption less one pixel, and the menu row.
    EXPECT_EQ(client.bottom,
              480 - 2 * frame - (GetSystemMetrics(SM_CYCAPTION) - 1) - GetSystemMetrics(SM_CYMENU));
    ShowWindow(main, SW_SHOWNORMAL);
    Pump();
    EXPECT_GE(seen.paints, 1);
    RECT bar = MenuBarRect(main);
    EXPECT_EQ(seen.bar.top, bar.top);

    // Three pixels below the bar's top edge is inside the menu row, so the click goes to the hook.
    HeadlessClick(30, bar.top + 3);
    Pump();
    EXPECT_EQ(seen.clicks, 1);
    HeadlessKey(VK_F10);
    Pump();
    EXPECT_EQ(seen.keys, 1);
    // F10 names no letter and is passed on as 0, which the starting value 0xFFFF keeps apart from
    // a hook that was never called.
    EXPECT_EQ(seen.lastKey, 0);
    // The key goes in as the capital 'F' and must reach the hook in lower case.
    HeadlessKey('F', MK_ALT);
    Pump();
    EXPECT_EQ(seen.lastKey, static_cast<WPARAM>('f')) << "Alt+letter gives the mnemonic";
    // The menu loaded for the class goes with its window, exactly once.
    DestroyWindow(main);
    EXPECT_EQ(seen.destroyed, 1);
}

TEST_F(MenuSeam, SetWindowMenuLaysTheFrameOutAgain) {
    HWND w = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100);
    RECT before, after;
    GetClientRect(w, &before);
    ClearLog();
    // The window is already laid out without a menu, so its client area must now shrink by one
    // menu row, and a single WM_SIZE must tell it so.
    SetWindowMenu(w, HMENU(9));
    GetClientRect(w, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(Count(w, WM_SIZE), 1);
}
