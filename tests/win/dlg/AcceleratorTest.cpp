// Accelerators: character codes and virtual keys give their commands to the window, marked
// as accelerators; a command whose own item is grayed in the window's menu is not given, and
// one whose popup alone is grayed is.
#include "LayerFixture.h"

namespace {

// An entry without FVIRTKEY is compared with the character a key press yields, and Ctrl with a
// letter yields that letter's place in the alphabet: W is 23, Z is 26. An FVIRTKEY entry names the
// key itself, so it has to spell out Shift.
constexpr ACCEL kEntries[] = {
    {0, 23, 257},                    // Ctrl+W
    {0, 26, 17},                     // Ctrl+Z
    {FVIRTKEY, VK_TAB, 4096},        // Tab
    {FVIRTKEY | FSHIFT, VK_F5, 600}, // Shift+F5
};
constexpr AcceleratorTemplate kTable = AcceleratorsOf(kEntries);

// 257 sits inside a popup, while 17 stands directly on the bar and 4096 and 600 have no item at
// all. The graying test needs the first three cases.
constexpr MenuItemTemplate kMapMenu[] = {MenuItem(257, "&World\t^W")};
constexpr MenuItemTemplate kBar[] = {MenuPopup("&Map", kMapMenu), MenuItem(17, "&Select")};
constexpr MenuTemplate kMenu = MenuBarOf(kBar);

// Global because the window procedure is a free function without access to the fixture. It
// outlives each test, so SetUp empties it.
std::vector<std::pair<UINT, WORD>> commands; // id, HIWORD(lParam)

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        commands.push_back({wParam, HIWORD(static_cast<DWORD>(lParam))});
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class AcceleratorTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        commands.clear();
        // Both resources go in before the window is made, since CreateWindow loads the menu that
        // the class names. They can share a name because the resource type tells them apart.
        RegisterTemplateResource(RT_ACCELERATOR, "PELIK", &kTable);
        RegisterTemplateResource(RT_MENU, "PELIK", &kMenu);
        WNDCLASS wc = {};
        wc.lpfnWndProc = MAINWNDPROC;
        wc.lpszMenuName = "PELIK";
        wc.lpszClassName = "PELIKMain";
        ASSERT_TRUE(RegisterClass(&wc));
        main = CreateWindow("PELIKMain", "PELIK - Satellite Tracking",
                            WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, nullptr);
        ASSERT_NE(GetMenu(main), 0) << "the class's menu was loaded";
        accelerators = LoadAccelerators(0, "PELIK");
        ASSERT_NE(accelerators, 0);
        // Key messages go to the window with the focus.
        SetFocus(main);
    }
    // The program's loop: accelerators first, then translate and dispatch.
    int Loop() {
        // Counts the messages taken as accelerators. PeekMessage returns zero on an empty queue,
        // so the loop ends instead of waiting as GetMessage would.
        int translated = 0;
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (TranslateAccelerator(main, accelerators, &msg)) {
                ++translated;
                continue;
            }
            // Queues the character message for a key press, which then comes round the loop again;
            // character entries such as Ctrl+W match only there.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return translated;
    }
    HWND main = 0;
    HACCEL accelerators = 0;
};

TEST_F(AcceleratorTest, KeysGiveTheirCommandsMarkedAsAccelerators) {
    struct Row {
        int key;
        WPARAM modifiers;
        UINT command;
        const char* why;
    };
    const Row rows[] = {
        {'W', MK_CONTROL, 257, "Ctrl+W arrives as character 23"},
        {'Z', MK_CONTROL, 17, "Ctrl+Z, character 26"},
        {VK_TAB, 0, 4096, "Tab as a virtual key"},
        {VK_F5, MK_SHIFT, 600, "Shift+F5: a virtual key with Shift"},
    };
    for (const Row& row : rows) {
        commands.clear();
        HeadlessKey(row.key, row.modifiers);
        EXPECT_EQ(Loop(), 1) << row.why;
        ASSERT_EQ(commands.size(), 1u) << row.why;
        EXPECT_EQ(commands[0].first, row.command) << row.why;
        EXPECT_EQ(commands[0].second, 1) << "HIWORD(lParam) 1 marks an accelerator: " << row.why;
    }
}

TEST_F(AcceleratorTest, KeysThatAreNoAcceleratorPassThrough) {
    // The F5 entry demands Shift, and a plain w is character 119, not 23.
    HeadlessKey(VK_F5);
    HeadlessText("w");
    EXPECT_EQ(Loop(), 0) << "F5 without Shift, and a plain w";
    EXPECT_TRUE(commands.empty());
}

TEST_F(AcceleratorTest, ACommandGrayedInTheMenuIsNotGiven) {
    HMENU menu = GetMenu(main);
    EnableMenuItem(menu, 17, MF_BYCOMMAND | MF_GRAYED);
    HeadlessKey('Z', MK_CONTROL);
    EXPECT_EQ(Loop(), 1) << "the key is still taken";
    EXPECT_TRUE(commands.empty());
    EnableMenuItem(menu, 17, MF_BYCOMMAND | MF_ENABLED);
    // The popup has no command id, so it is addressed by its place on the bar, 0.
    EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
    HeadlessKey('W', MK_CONTROL);
    Loop();
    ASSERT_EQ(commands.size(), 1u) << "World's own item is enabled: a grayed popup only keeps "
                                      "it from being opened";
    EXPECT_EQ(commands[0].first, 257u);
    EnableMenuItem(menu, 257, MF_BYCOMMAND | MF_GRAYED);
    commands.clear();
    HeadlessKey('W', MK_CONTROL);
    Loop();
    EXPECT_TRUE(commands.empty()) << "World grayed in the grayed popup";
    commands.clear();
    HeadlessKey(VK_TAB);
    Loop();
    EXPECT_EQ(commands.size(), 1u) << "a command without an item always acts";
}

} // namespace
