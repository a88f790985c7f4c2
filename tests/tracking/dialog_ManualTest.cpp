// The tracking dialog in manual mode: opening it where the antenna stands, the edits and OK,
// the scroll bars and their wrapping, "TILTED", End, and a rotator that is not connected.
#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "PeerHelpers.h"

#include "dialog_Fixture.h"
#include "resources/program/CommandIds.h"
#include "resources/program/TrackDialogIds.h"
#include "state/AppState.h"
#include "tracking/RecordingPort.h"
#include "tracking/RotatorPort.h"
#include "tracking/SimRotator.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

namespace {

// Milliseconds read by SimClock. It moves only when a test changes it, so how far the simulated
// rotator has turned doesn't depend on how fast the test runs.
uint32_t simMilliseconds = 0;

// OpenSimRotator is handed this function by name, with no object to go with it, so the time has to
// live in a variable at namespace scope.
uint32_t SimClock() {
    return simMilliseconds;
}

} // namespace

// The profile names two satellites and no rotator, so a test has an antenna only if it supplies
// one through UseInterface or UseDouble, or puts a Rotator entry in the profile. A double has to
// be in place before the dialog opens, because opening reads the antenna's position.
class ManualTrackingTest : public TrackDialogTest {
  protected:
    // The profile is set after the base class's SetUp, so nothing done there can replace it.
    // Start() is left to each test, which can still change the profile or install a rotator first.
    void SetUp() override {
        TrackDialogTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;\n";
    }
    // Opens the dialog from the menu bar, as a person does: Alt and the underlined T.
    void OpenFromMenu() {
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on
        // without a dialog.
        Key('T', MK_ALT);
        ASSERT_NE(app.trackDialog, 0);
    }
};

TEST_F(ManualTrackingTest, WithoutARotatorItOpensAtZeroAndShowsNoAntenna) {
    ASSERT_TRUE(Start());
    OpenFromMenu();
    EXPECT_EQ(Caption(), "Tracking ");
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "0");
    EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), "0");
    EXPECT_FALSE(Checked(IDC_TRACK_TILTED));
    // No RunFor comes before this check, so the text must be there from the opening and not from a
    // later refresh.
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: No ant.\nEl: No ant.") << "shown at once";
    EXPECT_EQ(ItemText(IDC_TRACK_AZ_OFFSET), "");
    EXPECT_EQ(ItemText(IDC_TRACK_EL_OFFSET), "");
    EXPECT_TRUE(MessageBoxLog().empty()) << "no rotator is no error";
    int low = 0, high = 0;
    GetScrollRange(Item(IDC_TRACK_AZIMUTH_BAR), SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 359);
    GetScrollRange(Item(IDC_TRACK_ELEVATION_BAR), SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 90);
    // The bar counts down from the zenith: its position is 90 minus the elevation, so elevation 0
    // puts it at 90.
    EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_ELEVATION_BAR), SB_CTL), 90) << "horizon at the bottom";

    Choose(IDM_TRACK);
    EXPECT_TRUE(IsWindow(app.trackDialog)) << "Track! again leaves the open dialog";
}

// A printer-port interface on which no rotator answers (status bit 7 clear): whatever the
// user does, no target byte is written.
TEST_F(ManualTrackingTest, MovesWriteNothingWhenNoRotatorIsConnected) {
    RecordingPort port;
    port.statusAfterScript = 0;
    UseInterface(RecordingRotator(&port));
    ASSERT_TRUE(Start());
    OpenFromMenu();
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: No ant.\nEl: No ant.");
    TypeInto(IDC_TRACK_AZIMUTH, "120");
    TypeAndEnter(IDC_TRACK_ELEVATION, "45");
    EXPECT_EQ(TrackedSettings().azimuth, 120) << "the dialog takes the values all the same";
    EXPECT_EQ(TrackedSettings().elevation, 45);
    ClickBar(IDC_TRACK_AZIMUTH_BAR, BarPart::LINE_DOWN);
    ClickBar(IDC_TRACK_ELEVATION_BAR, BarPart::PAGE_UP);
    Click(IDC_TRACK_TILTED);
    RunFor(4000);
    for (const PortRecord& record : port.records)
        EXPECT_FALSE(record.access == PortAccess::WRITE && record.offset == PORT_DATA)
            << "byte " << int{record.value} << " written";
}

// The simulated interface left standing at azimuth byte 28 (219 degrees) and elevation byte
// 171 (120 degrees, over the zenith): the antenna points at azimuth 39, elevation 60, tilted.
TEST_F(ManualTrackingTest, AnAntennaTiltedOverTheZenithOpensTilted) {
    simMilliseconds = 0;
    const Rotator sim = OpenSimRotator(SimClock);
    ASSERT_NE(sim.backend, nullptr);
    UseRotator(sim);
    WritePosition(AXIS_AZIMUTH, 28);
    WritePosition(AXIS_ELEVATION, 171);
    simMilliseconds += 120000; // both axes arrive
    ASSERT_EQ(ByteToAzimuth(28), 219);
    ASSERT_EQ(ByteToElevation(171), 120);
    UseInterface(sim);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    EXPECT_TRUE(Checked(IDC_TRACK_TILTED));
    EXPECT_TRUE(TrackedSettings().tilted);
    EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), "60");
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "39") << "219 turned by 180";
    EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_AZIMUTH_BAR), SB_CTL), 39);
    EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_ELEVATION_BAR), SB_CTL), 30);
}

TEST_F(ManualTrackingTest, TheAzimuthBarWrapsAroundTheTurn) {
    struct Row {
        const char* typed;
        BarPart part;
        int16_t expected;
        const char* why;
    };
    const Row rows[] = {
        {"355", BarPart::PAGE_DOWN, 5, "ten on from 355 is 5"},
        {"0", BarPart::LINE_UP, 359, "one back from 0 is 359"},
        {"359", BarPart::LINE_DOWN, 0, "one on from 359 is 0"},
        {"4", BarPart::PAGE_UP, 354, "ten back from 4 is 354"},
        {"100", BarPart::PAGE_DOWN, 110, "a page is ten degrees"},
        {"100", BarPart::LINE_UP, 99, "a line is one degree"},
    };
    AxisDouble& rotator = NewDouble();
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        TypeAndEnter(IDC_TRACK_AZIMUTH, row.typed);
        EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), std::stoi(row.typed));
        ClickBar(IDC_TRACK_AZIMUTH_BAR, row.part);
        EXPECT_EQ(TrackedSettings().azimuth, row.expected);
        EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), std::to_string(row.expected));
        EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_AZIMUTH_BAR), SB_CTL), row.expected);
        EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), row.expected);
    }
}

// The vertical bar's top is the zenith; at either end it stops instead of wrapping.
TEST_F(ManualTrackingTest, TheElevationBarStopsAtTheHorizonAndTheZenith) {
    struct Row {
        const char* typed;
        BarPart part;
        int16_t expected;
        const char* why;
    };
    const Row rows[] = {
        {"0", BarPart::LINE_UP, 1, "the upper arrow raises the antenna"},
        {"30", BarPart::LINE_DOWN, 29, "the lower arrow lowers it"},
        {"90", BarPart::LINE_UP, 90, "no higher than the zenith"},
        {"0", BarPart::LINE_DOWN, 0, "no lower than the horizon"},
        {"85", BarPart::PAGE_UP, 90, "a page up near the zenith stops there"},
        {"5", BarPart::PAGE_DOWN, 0, "a page down near the horizon stops there"},
        {"40", BarPart::PAGE_UP, 50, "a page is ten degrees"},
    };
    AxisDouble& rotator = NewDouble();
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        TypeAndEnter(IDC_TRACK_ELEVATION, row.typed);
        ClickBar(IDC_TRACK_ELEVATION_BAR, row.part);
        EXPECT_EQ(TrackedSettings().elevation, row.expected);
        EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), std::to_string(row.expected));
        EXPECT_EQ(GetScrollPos(Item(IDC_TRACK_ELEVATION_BAR), SB_CTL), 90 - row.expected);
        EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), row.expected);
    }
}

// A typed value is taken on OK only when it reads and lies within its axis's range; the
// other edit is taken or left on its own.
TEST_F(ManualTrackingTest, OKTakesOnlyValuesThatReadAndLieWithinRange) {
    struct Row {
        const char* azimuth;
        const char* elevation;
        int16_t expectedAzimuth;
        int16_t expectedElevation;
        bool elevationTaken;
        const char* why;
    };
    const Row rows[] = {
        {"200", "95", 200, 30, false, "95 is above the zenith"},
        {"360", "45", 200, 45, true, "360 is past the last azimuth"},
        {"-1", "-1", 200, 45, false, "negative degrees"},
        {"1o", "", 200, 45, false, "text that does not read"},
        {"0", "90", 0, 90, true, "both ends of the ranges are taken"},
    };
    AxisDouble& rotator = NewDouble();
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    TypeInto(IDC_TRACK_AZIMUTH, "10");
    TypeAndEnter(IDC_TRACK_ELEVATION, "30");
    ASSERT_EQ(TrackedSettings().elevation, 30);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const size_t elevationCommands = rotator.commands[AXIS_ELEVATION].size();
        TypeInto(IDC_TRACK_AZIMUTH, row.azimuth);
        TypeInto(IDC_TRACK_ELEVATION, row.elevation);
        Click(IDOK);
        EXPECT_EQ(TrackedSettings().azimuth, row.expectedAzimuth);
        EXPECT_EQ(TrackedSettings().elevation, row.expectedElevation);
        EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), row.expectedAzimuth);
        EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), row.expectedElevation);
        EXPECT_EQ(rotator.commands[AXIS_ELEVATION].size(),
                  elevationCommands + (row.elevationTaken ? 1 : 0));
    }
}

// Degrees typed to the tenth: the edits keep the tenth and the rotator is commanded it (rotctld
// is sent it); what is not a tenth is rounded to one, what rounds out of range is not taken,
// and a bar moves on from the whole degree.
struct TypedTenths {
    const char* azimuth;
    const char* elevation;
    const char* shownAzimuth;
    const char* shownElevation;
    // Azimuth first, then elevation.
    double commanded[2]; // degrees
    // Here one decimal is written even for whole degrees, while the edits drop it: 0.96 is shown
    // as "1" and sent as "1.0".
    const char* sent;    // the rotctld command
};
// Rounding comes before the range check: 89.95 becomes 90.0, which is still allowed. Blanks around
// a number don't stop it from being read.
const TypedTenths kTypedTenths[] = {
    {"167.5", "12.34", "167.5", "12.3", {167.5, 12.3}, "P 167.5 12.3"},
    {"0.96", "89.95", "1", "90", {1, 90}, "P 1.0 90.0"},
    {"359.9", " 0.0 ", "359.9", "0", {359.9, 0}, "P 359.9 0.0"},
};

TEST_F(ManualTrackingTest, TenthsTypedByHandAreShownAndCommanded) {
    AxisDouble& rotator = NewDouble();
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    for (const auto& row : kTypedTenths) {
        SCOPED_TRACE(row.sent);
        TypeInto(IDC_TRACK_AZIMUTH, row.azimuth);
        TypeInto(IDC_TRACK_ELEVATION, row.elevation);
        Click(IDOK);
        EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), row.shownAzimuth);
        EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), row.shownElevation);
        EXPECT_DOUBLE_EQ(LastCommand(rotator, AXIS_AZIMUTH), row.commanded[0]);
        EXPECT_DOUBLE_EQ(LastCommand(rotator, AXIS_ELEVATION), row.commanded[1]);
    }
    // The refused values below are checked against what the table's last row left commanded, 359.9
    // and 0, so a change to that row changes these expectations too.
    TypeAndEnter(IDC_TRACK_AZIMUTH, "359.97"); // 360.0: past the last azimuth
    EXPECT_DOUBLE_EQ(LastCommand(rotator, AXIS_AZIMUTH), 359.9);
    TypeAndEnter(IDC_TRACK_ELEVATION, "90.07"); // 90.1: past the zenith
    EXPECT_DOUBLE_EQ(LastCommand(rotator, AXIS_ELEVATION), 0);
    TypeAndEnter(IDC_TRACK_AZIMUTH, "100.5");
    // The step starts from 100, the whole degrees of 100.5, and gives 101. Starting from the value
    // rounded up would give 102.
    ClickBar(IDC_TRACK_AZIMUTH_BAR, BarPart::LINE_DOWN);
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "101");
}

// With the simulated rotator of the profile, "Set:" shows the target the interface latched
// and "Is:" where it stands, in degrees of its byte scales, turning on the layer's clock
// until the two agree and the status says "Ready".
TEST_F(ManualTrackingTest, TheSimulatedRotatorShowsWhereItWasSentAndWhereItStands) {
    profile = "[PELIK]\nRotator=sim\n";
    ASSERT_TRUE(Start());
    OpenFromMenu();
    // The scan found 358; commanded again, 358 is the byte of 357, a step away.
    EXPECT_EQ(ItemText(IDC_TRACK_SET), "Set: 357.0   0.0");
    EXPECT_EQ(ItemText(IDC_TRACK_IS), "Is:  358.0   0.0");
    RunFor(kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_IS), "Is:  357.0   0.0");
    TypeInto(IDC_TRACK_AZIMUTH, "90");
    TypeInto(IDC_TRACK_ELEVATION, "45");
    Click(IDOK);
    RunFor(kLinkPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_SET), "Set:  88.0  44.0") << "the steps of 90 and 45";
    RunFor(5 * kStatusPeriodMs); // 10 s at 6 and 4 degrees a second: on the way
    const std::string halfWay = ItemText(IDC_TRACK_IS);
    EXPECT_NE(halfWay, "Is:  357.0   0.0");
    EXPECT_NE(halfWay, "Is:   88.0  44.0");
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Moving\nEl: Moving");
    Shoot(Dialog(), "dialog-track-sim.png");
    RunFor(5 * kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_IS), "Is:   88.0  44.0");
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Ready\nEl: Ready");
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), "");
}

TEST_F(ManualTrackingTest, TenthsTypedByHandGoToRotctld) {
    FakeRotctld peer;
    ASSERT_NE(peer.Port(), 0);
    // This replaces the fixture's whole profile. The peer has to exist first, since its port goes
    // into the setting, and the setting has to be written before Start().
    profile = "[PELIK]\nRotator=rotctld:127.0.0.1:" + std::to_string(peer.Port()) + "\n";
    ASSERT_TRUE(Start());
    OpenFromMenu();
    for (const auto& row : kTypedTenths) {
        SCOPED_TRACE(row.sent);
        TypeInto(IDC_TRACK_AZIMUTH, row.azimuth);
        TypeInto(IDC_TRACK_ELEVATION, row.elevation);
        Click(IDOK);
        bool sent = false;
        const int64_t end = MonotonicMs() + 3000;
        // Two clocks are at work: RunFor advances the program's own time, which drives the link,
        // while the peer answers in real time. The limit is therefore real time, and the short
        // sleep gives the peer a chance to run.
        while (!sent && MonotonicMs() < end) {
            RunFor(kLinkPeriodMs);
            const std::vector<std::string> commands = peer.Commands();
            // The whole list is searched, as other commands may stand before or after this one.
            // The three rows send different texts, so an earlier row's command can't satisfy a
            // later row.
            sent = std::find(commands.begin(), commands.end(), row.sent) != commands.end();
            usleep(5000);
        }
        EXPECT_TRUE(sent) << "rotctld was not sent " << row.sent;
    }
}

// Tilted, the same direction is reached by the opposite azimuth and the mirrored elevation;
// the dialog goes on showing the direction itself.
TEST_F(ManualTrackingTest, TiltedCommandsTheOppositeAzimuthAndTheMirroredElevation) {
    AxisDouble& rotator = NewDouble();
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    TypeInto(IDC_TRACK_AZIMUTH, "100");
    TypeAndEnter(IDC_TRACK_ELEVATION, "30");
    Click(IDC_TRACK_TILTED);
    EXPECT_TRUE(Checked(IDC_TRACK_TILTED));
    // 100 + 180 = 280 for the azimuth and 180 - 30 = 150 for the elevation.
    EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), 280);
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 150);
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "100");
    EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), "30");

    TypeAndEnter(IDC_TRACK_AZIMUTH, "350");
    // 350 + 180 = 530, which wraps to 170.
    EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), 170);
    ClickBar(IDC_TRACK_ELEVATION_BAR, BarPart::LINE_UP); // 31: nearer the zenith
    // 180 - 31: with TILTED on, raising the direction lowers the angle commanded.
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 149);

    Click(IDC_TRACK_TILTED);
    EXPECT_FALSE(Checked(IDC_TRACK_TILTED));
    // Clearing TILTED commands the direction itself at once, without OK, and keeps the changes
    // made while it was on.
    EXPECT_EQ(LastCommand(rotator, AXIS_AZIMUTH), 350);
    EXPECT_EQ(LastCommand(rotator, AXIS_ELEVATION), 31);
}

TEST_F(ManualTrackingTest, EndAndEscapeCloseTheDialogAndItsInterface) {
    AxisDouble& first = NewDouble();
    UseDouble(&first);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    // Kept because app.trackDialog is 0 after the close, and IsWindow needs the old handle.
    const HWND dialog = app.trackDialog;
    Click(IDCANCEL);
    EXPECT_EQ(app.trackDialog, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(first.closed);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "") << "no dialog";

    // Opening again reads the antenna's position anew.
    AxisDouble& second = NewDouble();
    // Values other than 0 and different on each axis, so the edits can't match by default or with
    // the axes exchanged.
    second.readBack[AXIS_AZIMUTH] = 77;
    second.readBack[AXIS_ELEVATION] = 12;
    UseDouble(&second);
    Key('T', MK_CONTROL); // nothing selected: Ctrl+T does nothing
    EXPECT_EQ(app.trackDialog, 0);
    OpenFromMenu();
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "77");
    EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), "12");
    EXPECT_FALSE(second.closed);
    Key(VK_ESCAPE);
    EXPECT_EQ(app.trackDialog, 0);
    EXPECT_TRUE(second.closed);
}

TEST_F(ManualTrackingTest, ClosingTheProgramClosesTheInterface) {
    AxisDouble& rotator = NewDouble();
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    OpenFromMenu();
    // The main window is destroyed with the dialog still open, so the dialog and its interface
    // must be closed along the way, without End being pressed.
    DestroyWindow(app.mainWindow);
    Pump();
    EXPECT_TRUE(rotator.closed);
    EXPECT_EQ(app.trackDialog, 0);
}

TEST_F(ManualTrackingTest, WithoutAFreeTimerTheDialogDoesNotStay) {
    AxisDouble& rotator = NewDouble();
    UseDouble(&rotator);
    ASSERT_TRUE(Start());
    // Take every timer of the window system.
    UINT taken = 100;
    // SetTimer returns 0 when no timer is left. The loop ends with `taken` at the first id
    // refused, so the ids from 100 to taken - 1 are held. Their long period keeps them from firing
    // during the test.
    while (SetTimer(app.infoWindow, taken, 100000) != 0)
        ++taken;
    ClearMessageBoxLog();
    // The command is chosen directly because OpenFromMenu asserts that the dialog is open
    // afterwards.
    Choose(IDM_TRACK);
    EXPECT_EQ(app.trackDialog, 0);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    const MessageBoxInfo& box = MessageBoxLog()[0];
    EXPECT_EQ(box.text, "No more timers available");
    EXPECT_EQ(box.owner, 0);
    EXPECT_EQ(box.caption, kMessageBoxDefaultCaption) << "a box without a caption of its own";
    EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONHAND);
    // The interface is not left open when the dialog fails to open.
    EXPECT_TRUE(rotator.closed);

    // `taken` itself was never granted, so the last two timers held are taken - 1 and taken - 2.
    // If 130 was refused, 129 and 128 are released.
    KillTimer(app.infoWindow, taken - 1); // the dialog's two timers
    KillTimer(app.infoWindow, taken - 2);
    AxisDouble& next = NewDouble();
    UseDouble(&next);
    // With two timers free the dialog opens, so the earlier failure leaves nothing behind that
    // prevents another try.
    OpenFromMenu();
    EXPECT_FALSE(next.closed);
}

// The azimuth and elevation edits are wide enough for the widest directions they show or
// take, the sign and the tenth included, in the font the edits draw with.
TEST_F(ManualTrackingTest, TheEditsHoldTheWidestDirections) {
    ASSERT_TRUE(Start());
    OpenFromMenu();
    for (const int id : {IDC_TRACK_AZIMUTH, IDC_TRACK_ELEVATION}) {
        RECT client{};
        GetClientRect(Item(id), &client);
        const HDC dc = GetDC(Item(id));
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (const char* text : {"-179.9", "359.9"}) {
            const int width = LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
            constexpr int kMargins = 2 * 2 + 1; // pixels: the edit's margins and the caret
            EXPECT_LE(width + kMargins, client.right - client.left)
                << id << ": " << text << " is " << width << " pixels wide";
        }
        ReleaseDC(Item(id), dc);
    }
    TypeAndEnter(IDC_TRACK_AZIMUTH, "359.9");
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "359.9");
    Shoot(app.trackDialog, "dialog-track-wide-edits.png");
}
