// The menu bar and its popups, driven by mouse and keyboard as a person would, and the menu
// calls the program makes on its items.
#include "LayerFixture.h"
#include "win/dlg/MenuLayout.h"

namespace {

using namespace dlg;

// The tests hang one menu, loaded from a template, on the owner window and drive it with simulated
// clicks and keys. Input given outside a script waits in the queue until Run pumps it; once a menu
// opens, its own loop takes over, and the scripted steps act from inside that loop. Tracking()
// shows the live state of the menu, and ownerCommands collects the commands that reach the owner.
// A step therefore has to look at the popup before it sends the input that closes it.
constexpr MenuItemTemplate kFileMenu[] = {
    MenuItem(1, "&Load satellites ..."),
    MenuItem(2, "Load new &QTH ..."),
    MenuSeparator(),
    MenuItem(15, "A&bout PELIK ..."),
};
// The separator takes a position like any other entry: World is 0, North America 2, the separator
// 3 and Filled 5, so the popup counts six items. The tests by position and by index depend on this
// order.
constexpr MenuItemTemplate kMapMenu[] = {
    MenuItem(257, "&World\t^W", MF_CHECKED), MenuItem(258, "&Europe\t^E"),
    MenuItem(259, "&North America\t^N"),     MenuSeparator(),
    MenuItem(272, "&Simple", MF_CHECKED),    MenuItem(273, "&Filled"),
};
// Positions on the bar run from File at 0 to Track! at 4. The last three entries are commands
// without a popup, and Stop! starts out grayed.
constexpr MenuItemTemplate kBar[] = {
    MenuPopup("&File", kFileMenu),       MenuPopup("&Map", kMapMenu), MenuItem(769, "St&ep!"),
    MenuItem(1025, "Sto&p!", MF_GRAYED), MenuItem(1281, "&Track!"),
};
constexpr MenuTemplate kMenu = MenuBarOf(kBar);

// Each test gets a freshly loaded menu on the owner, so checks, graying and added items in one
// test do not reach the next.
class MenuTest : public LayerTest {
  protected:
    // The base SetUp runs first, because the owner window used below belongs to it.
    void SetUp() override {
        LayerTest::SetUp();
        // The template has to be registered before LoadMenu can find it by name.
        RegisterTemplateResource(RT_MENU, "TestMenu", &kMenu);
        menu = LoadMenu(0, "TestMenu");
        ASSERT_NE(menu, 0);
        ASSERT_TRUE(SetMenu(owner, menu));
        // Drains what setting the menu left in the queue, so that a test starts with its own
        // input.
        HeadlessPump();
    }
    // Clicks the middle of a bar entry. The cast turns a negative index into a huge one, so the
    // range check catches it too. A failed ASSERT leaves this helper but not the test that called
    // it.
    void ClickBar(int index) {
        std::vector<RECT> rects = MenuBarItemRects(owner);
        ASSERT_LT(static_cast<std::size_t>(index), rects.size());
        const RECT& r = rects[static_cast<std::size_t>(index)];
        HeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Clicks entry `index` of the popup that is open.
    static void ClickPopupItem(int index) {
        // Works from a scripted step alone, since the popup window exists just while the menu loop
        // runs.
        const MenuTracking& t = Tracking();
        ASSERT_NE(t.popupWindow, 0) << "no popup is open";
        RECT frame;
        GetWindowRect(t.popupWindow, &frame);
        // Item rectangles are relative to the popup, hence the frame's corner is added for the
        // click. The index counts separators and is not checked against the layout.
        const RECT& r = t.layout.items[static_cast<std::size_t>(index)];
        HeadlessClick(frame.left + (r.left + r.right) / 2, frame.top + (r.top + r.bottom) / 2);
    }
    // Runs the queue, with the menu loop's steps scripted, and gives the commands it posted.
    std::vector<UINT> Run(std::vector<std::function<void()>> steps) {
        // Commands of an earlier run are dropped, so the result holds what this run posted. Clicks
        // queued before Run still count, as they are handled in the pump below.
        ownerCommands.clear();
        // The steps must be in place before the pump, which may not return until the menu they
        // drive has closed.
        Script(std::move(steps));
        HeadlessPump();
        return ownerCommands;
    }
    HMENU menu = 0;
};

using Commands = std::vector<UINT>;

TEST_F(MenuTest, AClickOpensAPopupAndAClickOnAnItemChoosesIt) {
    bool popupShown = false;
    // With no popup open this step would fail the assertion in ClickPopupItem, so the run also
    // shows that a step waits for a menu loop.
    Commands got = Run({[&] {
        popupShown = Tracking().popupWindow != 0 && IsWindowVisible(Tracking().popupWindow);
        ClickPopupItem(1);
    }});
    EXPECT_TRUE(got.empty()) << "nothing before the bar is clicked";
    // Entry 0 of the bar is File, and entry 1 of its popup is the QTH item with command 2.
    ClickBar(0);
    got = Run({[&] {
        popupShown = Tracking().popupWindow != 0 && IsWindowVisible(Tracking().popupWindow);
        ClickPopupItem(1);
    }});
    EXPECT_TRUE(popupShown);
    EXPECT_EQ(got, Commands{2});
    EXPECT_FALSE(Tracking().active) << "the menu closed after the choice";
}

TEST_F(MenuTest, PressOnTheBarDragDownAndReleaseOnAnItem) {
    std::vector<RECT> rects = MenuBarItemRects(owner);
    const RECT& map = rects[1];
    // The button goes down here and comes up inside the step, so the popup has to open on the
    // press and not on the release.
    HeadlessMouseDown((map.left + map.right) / 2, (map.top + map.bottom) / 2);
    Commands got = Run({[] {
        const MenuTracking& t = Tracking();
        RECT frame;
        GetWindowRect(t.popupWindow, &frame);
        // Index 1 of the Map popup is Europe, whose command is 258.
        const RECT& europe = t.layout.items[1];
        int x = frame.left + (europe.left + europe.right) / 2;
        int y = frame.top + (europe.top + europe.bottom) / 2;
        HeadlessMouseMove(x, y);
        HeadlessMouseUp(x, y);
    }});
    EXPECT_EQ(got, Commands{258});
}

TEST_F(MenuTest, AGrayedItemDoesNothingAndAClickElsewhereCloses) {
    // The return value is the state before the change. The item sits in the File popup, although
    // the call is made on the bar's handle.
    EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    ClickBar(0);
    bool stillOpen = false;
    Commands got = Run({
        [] { ClickPopupItem(1); },
        [&] {
            // Read before the click at (600, 400), which is outside the menu and closes it.
            stillOpen = Tracking().popupWindow != 0;
            HeadlessClick(600, 400);
        },
    });
    EXPECT_TRUE(got.empty()) << "a grayed item gives no command";
    EXPECT_TRUE(stillOpen) << "the menu stays open after a click on a grayed item";
    EXPECT_FALSE(Tracking().active);
}

TEST_F(MenuTest, AltWithAMnemonicOpensThePopupAndALetterChooses) {
    // Lower-case e has to match &Europe and upper-case Q has to match &QTH, so letters of both
    // cases are tried.
    HeadlessKey('M', MK_ALT);
    EXPECT_EQ(Run({[] { HeadlessText("e"); }}), Commands{258});
    HeadlessKey('F', MK_ALT);
    EXPECT_EQ(Run({[] { HeadlessText("Q"); }}), Commands{2}) << "mnemonics ignore case";
}

TEST_F(MenuTest, TheAltLetterThatOpensAPopupIsNotAlsoItsMnemonic) {
    // A real window delivers Alt+M as the key and again as the typed text "m"; the popup that
    // key opened has its own "M" item, which only a second press chooses.
    ASSERT_TRUE(AppendMenu(GetSubMenu(menu, 1), MF_STRING, 274, "&Med-res"));
    // Key and text are queued together, before the popup exists. Were the text taken as a
    // mnemonic, Med-res would be chosen at once and the step would not find the popup open.
    HeadlessKey('M', MK_ALT);
    HeadlessText("m");
    bool open = false;
    Commands got = Run({[&] {
        open = Tracking().popupWindow != 0 && Tracking().barItem == 1;
        HeadlessKey('M');
    }});
    EXPECT_TRUE(open) << "Alt+M opens the Map popup";
    EXPECT_EQ(got, Commands{274}) << "only the second M chooses Med-res";
}

TEST_F(MenuTest, AltAloneEntersTheBarForTheArrowsAndEnter) {
    // The beep count keeps running, so the checks compare with this starting value.
    unsigned beeps = MessageBeepCount();
    // Alt alone selects File without opening it, which is why a single Right reaches Map.
    HeadlessKey(VK_MENU, MK_ALT);
    Commands got = Run({
        [] { HeadlessKey(VK_RIGHT); }, // to Map
        [] { HeadlessKey(VK_DOWN); },  // opens it on World
        [] { HeadlessKey(VK_DOWN); },  // Europe
        [] { HeadlessKey(VK_DOWN); },  // North America
        [] { HeadlessKey(VK_RETURN); },
    });
    EXPECT_EQ(got, Commands{259});
    // F10 enters the bar as Alt does. No popup is open, so one Escape is enough to leave.
    HeadlessKey(VK_F10);
    got = Run({[] { HeadlessKey(VK_ESCAPE); }});
    EXPECT_TRUE(got.empty()) << "Escape leaves the bar";
    EXPECT_FALSE(Tracking().active);
    EXPECT_EQ(MessageBeepCount(), beeps) << "walking the menu by keys is silent";
    // No entry of the Map popup has Z as its mnemonic. The first Escape then closes the popup and
    // the second leaves the bar.
    HeadlessKey('M', MK_ALT);
    got = Run({[] { HeadlessText("z"); }, [] { HeadlessKey(VK_ESCAPE); },
               [] { HeadlessKey(VK_ESCAPE); }});
    EXPECT_EQ(MessageBeepCount(), beeps + 1) << "a letter that is no mnemonic beeps";
}

TEST_F(MenuTest, CommandsOnTheBarAndGrayedOnes) {
    // No step is scripted in this test, so every choice has to finish from the queued input alone.
    ClickBar(2);
    EXPECT_EQ(Run({}), Commands{769}) << "Step! on the bar";
    ClickBar(3);
    EXPECT_TRUE(Run({}).empty()) << "the grayed Stop! gives nothing";
    HeadlessKey('P', MK_ALT);
    EXPECT_TRUE(Run({}).empty()) << "nor by its mnemonic";
    HeadlessKey('T', MK_ALT);
    EXPECT_EQ(Run({}), Commands{1281});
}

TEST_F(MenuTest, AGrayedPopupDoesNotOpen) {
    EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
    // A change to an entry on the bar itself shows after the bar is redrawn.
    DrawMenuBar(owner);
    // Starts as true so that the check below fails if the step never runs.
    bool opened = true;
    ClickBar(0);
    Commands got = Run({[&] {
        opened = Tracking().popupWindow != 0;
        HeadlessClick(600, 400);
    }});
    EXPECT_FALSE(opened);
    HeadlessKey('F', MK_ALT);
    // The letter l would choose Load satellites, command 1, if the popup had opened; the empty
    // result shows it did not.
    got = Run({[&] {
                   opened = Tracking().popupWindow != 0;
                   HeadlessText("l");
               },
               [] { HeadlessKey(VK_ESCAPE); }});
    EXPECT_FALSE(opened) << "Alt+F reaches the grayed popup on the bar but does not open it";
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(Tracking().active);
}

TEST_F(MenuTest, CheckMarksAndStatesByCommandAndPosition) {
    HMENU map = GetSubMenu(menu, 1);
    ASSERT_NE(map, 0);
    EXPECT_EQ(GetSubMenu(menu, 2), 0) << "a command on the bar has no popup";
    // CheckMenuItem gives back the earlier state: World was checked by the template, Europe was
    // not.
    EXPECT_EQ(CheckMenuItem(menu, 257, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED)
        << "by command the popups are searched";
    EXPECT_EQ(CheckMenuItem(menu, 258, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(map, 1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(map, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(menu, 1025, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), MENU_NOT_FOUND);
    // The bar has five entries, so position 9 does not exist.
    EXPECT_EQ(EnableMenuItem(menu, 9, MF_BYPOSITION | MF_GRAYED), MENU_NOT_FOUND);
    // For a popup the high byte of the state holds its number of items; the separator is included.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) >> 8, 6u) << "a popup's count of items";
    EXPECT_TRUE(AppendMenu(map, MF_STRING, 514, "&Clock"));
    // Six items become seven with Clock at the end and eight with Home in front, which moves Clock
    // from position 6 to 7.
    EXPECT_TRUE(InsertMenu(map, 0, MF_BYPOSITION, 256, "&Home"));
    EXPECT_EQ(GetMenuItemID(map, 0), 256u);
    EXPECT_EQ(GetMenuItemID(map, 7), 514u);
    char text[32];
    // The length leaves out the final zero but counts the ampersand and the tab: 7 for &Europe, 1
    // for the tab and 2 for ^E make 10.
    EXPECT_EQ(GetMenuString(menu, 258, text, sizeof text, MF_BYCOMMAND), 10);
    EXPECT_STREQ(text, "&Europe\t^E");
    EXPECT_EQ(GetMenu(owner), menu);
}

TEST_F(MenuTest, TheCheckMarkIsDrawnBeforeACheckedItem) {
    HeadlessKey('M', MK_ALT);
    uint32_t worldMark = 0;
    uint32_t europeMark = 0;
    Run({[&] {
        const MenuTracking& t = Tracking();
        RECT frame;
        GetWindowRect(t.popupWindow, &frame);
        auto blackIn = [&](const RECT& item) {
            uint32_t black = 0;
            for (int y = item.top; y < item.bottom; ++y) {
                // The strip stops two pixels short of the check column's width, so the label is
                // not counted.
                for (int x = item.left; x < item.left + t.layout.checkColumn - 2; ++x) {
                    black += ScreenPixel(frame.left + x, frame.top + y) == 0;
                }
            }
            return black;
        };
        // The pixels are read from the screen, so both counts are taken before the Escapes remove
        // the popup.
        worldMark = blackIn(t.layout.items[0]);
        europeMark = blackIn(t.layout.items[1]);
        HeadlessKey(VK_ESCAPE);
        HeadlessKey(VK_ESCAPE);
    }});
    EXPECT_GT(worldMark, 5u) << "World carries the check mark";
    EXPECT_EQ(europeMark, 0u);
}

} // namespace
