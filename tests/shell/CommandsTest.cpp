// The menu and accelerator commands that act without a dialog, and those whose dialog is not
// there: they change nothing.
#include "TrackerFixture.h"

#include <cmath>

#include "display/Projection.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// MF_BYCOMMAND finds the item by its id in whichever popup holds it, so a caller need not know its
// place.
bool Checked(int command) {
    return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
}

// The pixel on which the satellite's point falls in the view of `choice`.
POINT ExpectedPixel(HWND window, int16_t choice) {
    POINT map = {0, 0};
    SatMapPoint(*SatRecordOf(SatIdOf(window)), &map);
    const MapView view = MapViewFor(choice);
    // The layer rounds to the nearest pixel, a half upwards.
    const double px = double(map.x - view.originX) * app.mapSize.cx / view.extentX;
    // Map y grows upwards and pixel y downwards, so the operands stand the other way round than
    // for px.
    const double py = double(view.originY - map.y) * app.mapSize.cy / view.extentY;
    // floor(x + 0.5) takes a half upwards for negative values too: -12.5 gives -12, where
    // std::round would give -13.
    return POINT{static_cast<int16_t>(std::floor(px + 0.5)),
                 static_cast<int16_t>(std::floor(py + 0.5))};
}

// GetWindowRect gives screen coordinates; ScreenToClient turns the corner into the map window's
// own, in which ExpectedPixel counts, so the two can be compared.
POINT WindowOrigin(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    POINT corner = {box.left, box.top};
    ScreenToClient(app.mapWindow, &corner);
    return corner;
}

} // namespace

class CommandsTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;\n";
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // rely on a started program with ALPHA and BRAVO shown.
        ASSERT_TRUE(Start());
    }
};

TEST_F(CommandsTest, ControlEMovesTheCheckMarkAndPlacesTheIconsForEurope) {
    Key('E', MK_CONTROL);
    EXPECT_EQ(app.mapChoice, IDM_EUROPE);
    EXPECT_TRUE(Checked(IDM_EUROPE));
    EXPECT_FALSE(Checked(IDM_WORLD));
    EXPECT_EQ(app.mapDirty, 0) << "the map was painted anew";
    for (const char* name : {"ALPHA", "BRAVO"}) {
        const HWND window = Sat(name);
        const POINT expected = ExpectedPixel(window, IDM_EUROPE);
        const POINT corner = WindowOrigin(window);
        // The window's corner lies half a character cell left of and above the point, which
        // centres the cell on it: with a cell of 8 by 16 and a point at (100, 50) the corner is
        // (96, 42).
        EXPECT_EQ(corner.x, expected.x - app.charExtent.cx / 2) << name;
        EXPECT_EQ(corner.y, expected.y - app.charExtent.cy / 2) << name;
    }
}

TEST_F(CommandsTest, EveryMapStyleAndResolutionCommandKeepsOneCheckMarkPerGroup) {
    // Shorter groups are filled up with 0, which the loops below skip.
    const int groups[][4] = {{IDM_WORLD, IDM_EUROPE, IDM_NAMERICA, IDM_USA},
                             {IDM_SIMPLE, IDM_FILLED, 0, 0},
                             {IDM_LORES, IDM_MEDRES, 0, 0}};
    for (const auto& group : groups) {
        for (int chosen : group) {
            if (chosen == 0) continue;
            Choose(chosen);
            // The whole group is read after each choice, so a mark left behind on the item chosen
            // before fails as well as a missing new one.
            for (int id : group) {
                if (id != 0) {
                    EXPECT_EQ(Checked(id), id == chosen) << chosen << " " << id;
                }
            }
        }
    }
    // The loops choose in table order, so the last item of each group is what remains.
    EXPECT_EQ(app.mapChoice, IDM_USA);
    EXPECT_EQ(app.mapStyle, IDM_FILLED);
    EXPECT_EQ(app.mapResolution, IDM_MEDRES);
    Choose(IDM_MEDRES);
    EXPECT_TRUE(Checked(IDM_MEDRES)) << "choosing the checked item keeps its mark";
}

TEST_F(CommandsTest, RangeCircleTogglesItsCheckMarkAndTheMapStaysShownAfterAnUpdate) {
    Key('R', MK_CONTROL);
    EXPECT_EQ(app.showRangeCircle, 1);
    EXPECT_TRUE(Checked(IDM_RANGE_CIRCLE));
    shellState.automatic = 0;
    Choose(IDM_STEP);
    EXPECT_TRUE(IsWindowVisible(app.mapWindow));
    Key('R', MK_CONTROL);
    EXPECT_EQ(app.showRangeCircle, 0);
    EXPECT_FALSE(Checked(IDM_RANGE_CIRCLE));
}

TEST_F(CommandsTest, OrbitRebuildsOnceAndLeavesThePictureStale) {
    Key('O', MK_CONTROL);
    EXPECT_EQ(app.drawOrbit, 0);
    // Ctrl+E leaves mapDirty at 0 because the map is painted at once; here the flag stays set
    // after the key.
    EXPECT_EQ(app.mapDirty, 1) << "the next paint draws the map without the track";
}

TEST_F(CommandsTest, ClockCommandTogglesItsCheckMark) {
    Choose(IDM_CLOCK);
    EXPECT_TRUE(Checked(IDM_CLOCK));
    EXPECT_EQ(shellState.clockShown, 1);
    Choose(IDM_CLOCK);
    EXPECT_FALSE(Checked(IDM_CLOCK));
    EXPECT_EQ(shellState.clockShown, 0);
}

TEST_F(CommandsTest, WhileRunningTabStillSelects) {
    Choose(IDM_STEP);
    ASSERT_EQ(app.running, 1);
    Key(VK_TAB);
    EXPECT_NE(app.selectedSat, kNoSat);
    Choose(IDM_STOP);
}

TEST_F(CommandsTest, ControlTOpensTheTrackingDialogOnlyWithASelection) {
    Key('T', MK_CONTROL);
    EXPECT_EQ(app.trackDialog, 0) << "no satellite selected";
    Key(VK_TAB);
    ASSERT_NE(app.selectedSat, kNoSat);
    Key('T', MK_CONTROL);
    const HWND dialog = app.trackDialog;
    EXPECT_NE(dialog, 0);
    Choose(IDM_TRACK);
    // Comparing the handles tells the dialog that was left open from one closed and opened again.
    EXPECT_EQ(app.trackDialog, dialog) << "Track! leaves the open dialog as it is";
}

TEST_F(CommandsTest, TheMenuIsWorkedByItsMnemonics) {
    // Alt+M opens the Map popup, E chooses Europe.
    HeadlessKey('M', MK_ALT);
    // E is queued before Pump runs, so that it is already waiting when Alt+M has opened the popup
    // and the menu asks for its next key.
    HeadlessKey('E');
    Pump();
    EXPECT_EQ(app.mapChoice, IDM_EUROPE);
    EXPECT_TRUE(Checked(IDM_EUROPE));

    // St&ep! and Sto&p! sit on the bar itself.
    HeadlessKey('E', MK_ALT);
    Pump();
    // The letter that chose Europe inside the popup means Step! when pressed with Alt at the bar.
    EXPECT_EQ(app.running, 1);
    HeadlessKey('P', MK_ALT);
    Pump();
    EXPECT_EQ(app.running, 0);
}

TEST_F(CommandsTest, ChoosingTheShownMapOrOrbitWithoutSelectionStillRebuildsThePicture) {
    for (int command : {IDM_WORLD, IDM_ORBIT, IDM_SIMPLE}) {
        // A mark in the picture that only a rebuild wipes out.
        PatBlt(app.memoryDC, 100, 100, 4, 4, BLACKNESS);
        ASSERT_EQ(app.selectedSat, kNoSat);
        Choose(command);
        // The marked square covers 100 to 103 both ways, so this pixel is inside it. It reads
        // black if the command skipped the rebuild and white once the picture has been drawn anew.
        EXPECT_EQ(GetPixel(app.memoryDC, 101, 101), RGB(255, 255, 255)) << command;
    }
}
