// The clock window, from Options, "&Clock", and the About dialog, from File, "A&bout PELIK
// ...".
#include <string>

#include "dialogs_Fixture.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/ClockWindow.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// 3 May 1989 12:00:00 UTC.
constexpr int64_t kMay1989Noon = 610200000;

// The item is looked up by command id, so the submenu it sits in does not matter.
bool MenuChecked(int command) {
    return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
}

// The box is in screen coordinates for every kind of window, so the map, the clock and the main
// window can be compared directly. Right and bottom lie one past the last pixel, so right - left
// is the width.
RECT WindowBox(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    return box;
}

// The client area of the clock as drawn, and the same line drawn by the test into a memory
// picture of the same size in the clock's default font and colours.
struct ClockPictures {
    Surface shown;
    Surface expected;
};

// Copies the clock first and makes the reference window in the size of that copy, so the two pixel
// arrays can be compared whole. The clock must be open, and `text` must hold at least
// kClockTextLength characters.
ClockPictures DrawnAndExpected(const char* text) {
    ClockPictures pictures;
    pictures.shown = WindowSurfaceCopy(shellState.clockWindow, true);
    WNDCLASS reference = {};
    reference.lpfnWndProc = DefWindowProc;
    reference.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    reference.lpszClassName = "ClockReference";
    WNDCLASS existing;
    // The class outlives the window, so a second call in the same process finds it registered and
    // must not register it again.
    if (!GetClassInfo(0, reference.lpszClassName, &existing)) RegisterClass(&reference);
    // A popup without caption or border is all client area, so its copy has exactly the size asked
    // for.
    const HWND window = CreateWindow(reference.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                     pictures.shown.width, pictures.shown.height, 0, 0, 0, nullptr);
    // Lets the window erase its background before the text goes in; an erase that came later would
    // wipe the text out.
    HeadlessPump();
    const HDC dc = GetDC(window);
    // The length is passed as a constant, not measured: "Wed May 03 12:00:00 1989" is 24
    // characters, the fixed length of the clock's line.
    TextOut(dc, 0, 0, text, kClockTextLength);
    ReleaseDC(window, dc);
    pictures.expected = WindowSurfaceCopy(window, true);
    DestroyWindow(window);
    return pictures;
}

} // namespace

class ClockWindowTest : public DialogsTest {
  protected:
    // The profile is filled in before Start, so that ALPHA is already the default satellite when
    // the program comes up.
    void SetUp() override {
        DialogsTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
        ASSERT_TRUE(Start());
    }
};

// Opens the clock at a fixed time and checks its state, place, title and finally its pixels, which
// also catch a wrong font, colour or text position.
TEST_F(ClockWindowTest, ShowsTheProgramTimeAtFiftyFifty) {
    // Out of real time, so that the time set next stays put while the window opens and paints.
    app.realTime = 0;
    programClock.clockSeconds = static_cast<int32_t>(kMay1989Noon + TimeZoneOffset());
    // The broken-down time is kept beside the seconds and has to be derived again whenever a test
    // sets them directly.
    ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
    Choose(IDM_CLOCK);
    ASSERT_NE(shellState.clockWindow, 0);
    EXPECT_TRUE(MenuChecked(IDM_CLOCK));
    EXPECT_EQ(shellState.clockShown, 1);
    const RECT box = WindowBox(shellState.clockWindow);
    EXPECT_EQ(box.left, 50);
    EXPECT_EQ(box.top, 50);
    char title[16];
    GetWindowText(shellState.clockWindow, title, sizeof title);
    EXPECT_STREQ(title, "UTC");
    Pump();
    Shoot(shellState.clockWindow, "dialog-clock.png");
    const ClockPictures pictures = DrawnAndExpected("Wed May 03 12:00:00 1989");
    EXPECT_EQ(pictures.shown.pixels, pictures.expected.pixels);
}

// Two single steps of one minute take the line from 12:00:00 to 12:01:00 and 12:02:00. Checking
// both shows that the window is repainted each time and not just after the first step.
TEST_F(ClockWindowTest, EveryStepShowsTheNextMinute) {
    app.realTime = 0;
    // With automatic stepping off, one Step command is to move the clock by one step.
    shellState.automatic = 0;
    app.stepMinutes = 1;
    app.stepSeconds = 0;
    programClock.clockSeconds = static_cast<int32_t>(kMay1989Noon + TimeZoneOffset());
    ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
    Choose(IDM_CLOCK);
    Choose(IDM_STEP);
    ClockPictures pictures = DrawnAndExpected("Wed May 03 12:01:00 1989");
    EXPECT_EQ(pictures.shown.pixels, pictures.expected.pixels);
    Choose(IDM_STEP);
    pictures = DrawnAndExpected("Wed May 03 12:02:00 1989");
    EXPECT_EQ(pictures.shown.pixels, pictures.expected.pixels);
}

// IDM_CLOCK is a toggle: the first choice opens the window, the second closes it, and the third
// opens it again at the position it was last moved to.
TEST_F(ClockWindowTest, ReopensWhereItWasMoved) {
    Choose(IDM_CLOCK);
    ASSERT_NE(shellState.clockWindow, 0);
    const RECT first = WindowBox(shellState.clockWindow);
    // The two zeros for the size are ignored because of SWP_NOSIZE, so this is a pure move.
    SetWindowPos(shellState.clockWindow, 0, 200, 120, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    Choose(IDM_CLOCK);
    EXPECT_EQ(shellState.clockWindow, 0);
    EXPECT_EQ(shellState.clockShown, 0);
    EXPECT_FALSE(MenuChecked(IDM_CLOCK));
    RefreshClock(); // nothing to repaint
    Choose(IDM_CLOCK);
    ASSERT_NE(shellState.clockWindow, 0);
    const RECT again = WindowBox(shellState.clockWindow);
    EXPECT_EQ(again.left, 200);
    EXPECT_EQ(again.top, 120);
    EXPECT_EQ(again.right - again.left, first.right - first.left) << "the same size";
    EXPECT_EQ(again.bottom - again.top, first.bottom - first.top);
}

// The clock starts flush with the map's right and bottom edges, so any shrinking of the main
// window would leave it outside unless it is moved along.
TEST_F(ClockWindowTest, StaysOnTheMapWhenTheMainWindowShrinks) {
    Choose(IDM_CLOCK);
    ASSERT_NE(shellState.clockWindow, 0);
    // Moved to the map's bottom right corner, just above the info strip.
    const RECT map = WindowBox(app.mapWindow);
    const RECT clock = WindowBox(shellState.clockWindow);
    const int width = clock.right - clock.left;
    const int height = clock.bottom - clock.top;
    SetWindowPos(shellState.clockWindow, 0, map.right - width, map.bottom - height, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    // Measured once before the loop, so both sizes are taken from the original frame and not from
    // the one already shrunk.
    const RECT frame = WindowBox(app.mainWindow);
    struct Size {
        int width;
        int height;
        const char* why;
    };
    const Size sizes[] = {
        {frame.right - frame.left - 200, frame.bottom - frame.top - 150, "smaller"},
        {frame.right - frame.left - 200, 120, "a map lower than the clock"},
    };
    for (const Size& size : sizes) {
        // The top left corner of the main window stays, so the size change comes from the right
        // and bottom.
        SetWindowPos(app.mainWindow, 0, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        const RECT shrunk = WindowBox(app.mapWindow);
        const RECT now = WindowBox(shellState.clockWindow);
        EXPECT_EQ(now.right - now.left, width) << size.why;
        EXPECT_GE(now.left, shrunk.left) << size.why;
        EXPECT_GE(now.top, shrunk.top) << size.why;
        // A clock that fits the map's height must lie wholly inside it. One that does not fit is
        // aligned with the map's top instead, and may stick out below.
        if (shrunk.bottom - shrunk.top >= height) {
            EXPECT_LE(now.right, shrunk.right) << size.why;
            EXPECT_LE(now.bottom, shrunk.bottom) << "not over the info strip: " << size.why;
            // Equality, not just a limit: a clock that was flush right must end flush right, so
            // one thrown back to the left edge would fail here.
            EXPECT_EQ(now.right, shrunk.right) << "moved no further than needed: " << size.why;
        } else {
            EXPECT_EQ(now.top, shrunk.top) << "its caption within reach: " << size.why;
        }
        EXPECT_EQ(shellState.clockPosition.x, now.left) << "and it reopens there";
    }
}

TEST_F(ClockWindowTest, GoesWithTheMainWindow) {
    Choose(IDM_CLOCK);
    // The handle is copied because shellState.clockWindow is expected to be 0 once the window has
    // gone.
    const HWND clock = shellState.clockWindow;
    ASSERT_NE(clock, 0);
    DestroyWindow(app.mainWindow);
    Pump();
    EXPECT_FALSE(IsWindow(clock));
    EXPECT_EQ(shellState.clockWindow, 0);
    EXPECT_EQ(shellState.clockShown, 0);
    // The test has ended the program itself, so the fixture's flag is set to match.
    started = false;
}

class AboutDialogTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_TRUE(Start());
    }
};

// The first run reads the controls' texts and clicks Ok; the later two open the dialog afresh and
// close it by a key.
TEST_F(AboutDialogTest, ShowsTheProgramAndEndsOnOkEnterOrEscape) {
    // Collected inside the script, since the controls exist just while the dialog is open, and
    // checked after it has closed.
    std::vector<std::string> texts;
    ASSERT_TRUE(ChooseWithScript(IDM_ABOUT, {
                                                [&] {
                                                    for (HWND child = GetWindow(Dialog(), GW_CHILD);
                                                         child != 0;
                                                         child = GetWindow(child, GW_HWNDNEXT)) {
                                                        // Longer texts are cut to 63 characters, which is
                                                        // ample for the two that are looked for.
                                                        char text[64];
                                                        GetWindowText(child, text, sizeof text);
                                                        texts.push_back(text);
                                                    }
                                                    Shoot(Dialog(), "dialog-about.png");
                                                    Click(IDOK);
                                                },
                                            }));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "PELIK"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ok"), texts.end());
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        EXPECT_TRUE(ChooseWithScript(IDM_ABOUT, {[&] { Press(key); }})) << key;
        // Closing the modal dialog has to hand activation back to the main window.
        EXPECT_EQ(GetActiveWindow(), app.mainWindow) << key;
    }
}
