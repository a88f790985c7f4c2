// The main window's keys while the clock runs, while a modeless dialog has the focus, and the
// keys and the menu item that end the program.
#include "TrackerFixture.h"

#include <functional>
#include <vector>

#include "resources/program/CommandIds.h"
#include "resources/program/TrackDialogIds.h"
#include "shell/PassesDialog.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "state/AppState.h"
#include "support/IdleScript.h"
#include "win/Windows.h"

namespace {

bool Checked(int command) {
    return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
}

// A popup has no command id of its own and is found by its place on the bar. For such an item
// GetMenuState puts the number of entries in the high byte, which the MF_GRAYED bit does not
// touch.
bool PopupGrayed(int position) {
    return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(position), MF_BYPOSITION) &
            MF_GRAYED) != 0;
}

} // namespace

class KeysTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;\n";
        ASSERT_TRUE(Start());
    }

    // Installs a script that notes every modal dialog the keys open and ends it with Escape.
    void WatchForDialogs() {
        // Steps run while the message loop is idle, also inside a modal dialog's loop, which is
        // how a key press that opens a dialog can come back to the test. There are eight because
        // idle moments without a dialog use up steps too.
        std::vector<std::function<void()>> steps;
        for (int i = 0; i < 8; ++i)
            steps.push_back([this] {
                // A modal dialog is what disables the main window.
                if (IsWindowEnabled(app.mainWindow)) return;
                // Counted before Escape is queued. The dialog closes later, when its own loop
                // reads the key.
                ++dialogsOpened;
                HeadlessKey(VK_ESCAPE);
            });
        script.Start(steps, IdleScript::WhenUsedUp::kLetTheLoopWait);
    }

    // Takes the waiting messages until the quit message; returns whether it came, its code
    // in `code`.
    bool PumpUntilQuit(WPARAM* code) {
        // PeekMessage returns at once on an empty queue, so a quit that never comes gives false
        // instead of a test that hangs. The limit of 10000 ends the loop if messages keep
        // arriving. `code` is written only when the quit message was found.
        MSG message;
        for (int i = 0; i < 10000 && PeekMessage(&message, 0, 0, 0, PM_REMOVE); ++i) {
            if (message.message == WM_QUIT) {
                *code = message.wParam;
                return true;
            }
            HandleLoopMessage(&message);
        }
        return false;
    }

    // The steps hold `this`, so the script is a member and lasts no longer than the test object
    // whose counter they raise.
    IdleScript script;
    int dialogsOpened = 0;
};

TEST_F(KeysTest, WhileRunningTheViewKeysActAndTheClockAndSetKeysWaitForStop) {
    app.realTime = 0; // a step every 200 ms
    Choose(IDM_STEP);
    ASSERT_EQ(app.running, 1);
    // Installed after Step!, so that the zeros checked below cover the keys pressed while the
    // clock runs.
    WatchForDialogs();

    Key('E', MK_CONTROL);
    EXPECT_EQ(app.mapChoice, IDM_EUROPE) << "Ctrl+E";
    EXPECT_TRUE(Checked(IDM_EUROPE));
    Key('R', MK_CONTROL);
    EXPECT_EQ(app.showRangeCircle, 1) << "Ctrl+R";
    Key('L', MK_CONTROL);
    EXPECT_EQ(shellState.clockShown, 1) << "Ctrl+L opens the clock window";
    EXPECT_TRUE(Checked(IDM_CLOCK));
    Key('O', MK_CONTROL);
    EXPECT_EQ(app.mapDirty, 1) << "Ctrl+O drew the orbit and left the picture stale";
    Key('P', MK_CONTROL);
    EXPECT_NE(PassesDialogWindow(), HWND(0)) << "Ctrl+P opens the Passes window";
    EXPECT_EQ(dialogsOpened, 0);

    // Read after the view keys and before the refused ones, so the comparison below covers the
    // time in which the refused keys were pressed.
    const int32_t before = ClockTime();
    for (int key : {'S', 'Z', 'F'}) {
        Key(key, MK_CONTROL);
        EXPECT_EQ(dialogsOpened, 0) << "Ctrl+" << char(key) << " waits for Stop!";
    }
    EXPECT_EQ(app.running, 1);
    for (int position = kFirstPopupPosition; position <= kLastPopupPosition; ++position)
        EXPECT_TRUE(PopupGrayed(position)) << "the popups stay grayed, " << position;
    // At a step every 200 ms, about five steps fall due in this second; the check asks only that
    // the clock moved on.
    RunFor(1000);
    EXPECT_GT(ClockTime(), before) << "the clock ran on through the keys";

    Choose(IDM_STOP);
    Key('L', MK_CONTROL);
    EXPECT_EQ(shellState.clockShown, 0) << "Ctrl+L closes the clock window again";
    DestroyWindow(PassesDialogWindow());
    Pump();
    for (int position = kFirstPopupPosition; position <= kLastPopupPosition; ++position)
        EXPECT_FALSE(PopupGrayed(position)) << position;
    // These presses also prove the zeros above: the same keys with the same script now do count,
    // so the script was able to see a dialog. The counter is not reset, hence 1 and then 2.
    Key('S', MK_CONTROL);
    EXPECT_EQ(dialogsOpened, 1) << "after Stop! Ctrl+S opens the step dialog";
    Key('Z', MK_CONTROL);
    EXPECT_EQ(dialogsOpened, 2) << "and Ctrl+Z the selection";
}

TEST_F(KeysTest, ControlTInTheTrackingDialogTurnsFollowingOffAndOnAgain) {
    Key(VK_TAB);
    const SatId selected = app.selectedSat;
    ASSERT_NE(selected, HWND(0));
    Key('T', MK_CONTROL);
    ASSERT_NE(app.trackDialog, HWND(0));
    EXPECT_EQ(app.trackedSat, selected) << "Ctrl+T follows the selected satellite";

    // The focus is put into a child control because keys go to the focus window: the accelerators
    // must work from inside the dialog, not just from the main window.
    const HWND edit = GetDlgItem(app.trackDialog, IDC_TRACK_AZIMUTH);
    ASSERT_NE(edit, HWND(0));
    SetFocus(edit);
    Key('T', MK_CONTROL);
    EXPECT_EQ(app.trackedSat, kNoSat) << "Ctrl+T in the dialog stops following";
    EXPECT_EQ(GetFocus(), edit) << "the focus stays in the dialog";
    Key('T', MK_CONTROL);
    EXPECT_EQ(app.trackedSat, selected) << "and follows again";

    Key('N', MK_CONTROL);
    EXPECT_EQ(app.mapChoice, IDM_NAMERICA) << "the map keys act from the dialog too";
    Key(VK_TAB);
    EXPECT_EQ(app.selectedSat, selected) << "Tab in the dialog moves its focus, not the selection";
    // Together these two checks say that the focus went to another control of the same dialog,
    // neither staying in the edit field nor going back to the main window.
    EXPECT_NE(GetFocus(), edit);
    EXPECT_EQ(GetParent(GetFocus()), app.trackDialog);
}

TEST_F(KeysTest, TheMainWindowsKeysActFromThePassesWindow) {
    Key('P', MK_CONTROL);
    const HWND passes = PassesDialogWindow();
    ASSERT_NE(passes, HWND(0));
    SetFocus(passes);
    Key('U', MK_CONTROL);
    EXPECT_EQ(app.mapChoice, IDM_USA);
    Key('R', MK_CONTROL);
    EXPECT_EQ(app.showRangeCircle, 1);
    EXPECT_EQ(PassesDialogWindow(), passes) << "the window stays open";
}

TEST_F(KeysTest, ExitControlQAndAltF4EndTheProgramAsTheCloseButtonDoes) {
    // A key of 0 marks the row that uses the menu command instead of a key.
    const struct {
        int key;
        WPARAM modifiers;
        bool running;
        const char* why;
    } rows[] = {
        {0, 0, false, "File, E&xit"},
        {'Q', MK_CONTROL, false, "Ctrl+Q"},
        {'Q', MK_CONTROL, true, "Ctrl+Q while the clock runs"},
        {VK_F4, MK_ALT, false, "Alt+F4"},
    };
    bool first = true;
    for (const auto& row : rows) {
        // googletest has already called SetUp for the first row. Each row ends the program, so
        // every later one tears the fixture down and starts it afresh; the last row is left to the
        // framework's own TearDown.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        if (row.running) Choose(IDM_STEP);
        ASSERT_EQ(app.running, row.running ? 1 : 0) << row.why;
        // Both branches only queue the input, so that PumpUntilQuit is the loop that handles it
        // and meets WM_QUIT.
        if (row.key == 0)
            PostMessage(app.mainWindow, WM_COMMAND, IDM_EXIT, 0);
        else
            HeadlessKey(row.key, row.modifiers);
        // Starts at 1, so the 0 expected below must have come from the quit message.
        WPARAM code = 1;
        EXPECT_TRUE(PumpUntilQuit(&code)) << row.why;
        EXPECT_EQ(code, 0u) << row.why;
        EXPECT_FALSE(IsWindow(app.mainWindow)) << row.why;
        EXPECT_EQ(SatCount(), 0) << "the set was freed: " << row.why;
    }
}
