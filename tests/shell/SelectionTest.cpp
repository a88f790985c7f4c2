// Selecting satellites: a click, Tab, hiding the selected one, and the default set written
// back to the profile.
#include "TrackerFixture.h"

#include <fstream>

#include "data/SatLookup.h"
#include "data/SatelliteSet.h"

#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "shell/AppState.h"
#include "win/Windows.h"

namespace {

bool Selected(HWND window) {
    return (SatFlags(window) & SAT_SELECTED) != 0;
}

} // namespace

class SelectionTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;CHARLIE;\n";
        ASSERT_TRUE(Start());
    }
    // A click on the picture of the satellite's icon.
    void ClickSat(const char* name) { ClickWindow(Sat(name), app.charExtent.cx / 2, 2); }
};

TEST_F(SelectionTest, AClickSelectsTheSatelliteAndTheInfoStripShowsIt) {
    ClickSat("BRAVO");
    EXPECT_EQ(app.selectedSat, Sat("BRAVO"));
    EXPECT_TRUE(Selected(Sat("BRAVO")));
    EXPECT_FALSE(Selected(Sat("ALPHA")));

    // The name is drawn in the first row of the info strip: some of its pixels are dark.
    const Surface info = WindowSurfaceCopy(app.infoWindow, true);
    const int line = app.systemMetrics.tmHeight + app.systemMetrics.tmExternalLeading;
    int dark = 0;
    for (int y = 0; y < line; ++y)
        for (int x = 0; x < 16 * app.systemMetrics.tmMaxCharWidth; ++x)
            if ((info.pixels[static_cast<size_t>(y * info.width + x)] & 0xFFFFFF) == 0) ++dark;
    EXPECT_GT(dark, 20);

    ClickSat("ALPHA");
    EXPECT_EQ(app.selectedSat, Sat("ALPHA"));
    EXPECT_FALSE(Selected(Sat("BRAVO"))) << "one selection at a time";
}

TEST_F(SelectionTest, ClickingTheSelectedSatelliteKeepsItSelected) {
    ClickSat("CHARLIE");
    ClickSat("CHARLIE");
    EXPECT_EQ(app.selectedSat, Sat("CHARLIE"));
    EXPECT_TRUE(Selected(Sat("CHARLIE")));
}

TEST_F(SelectionTest, TabCyclesThroughTheShownSatellites) {
    ClickSat("ALPHA");
    std::vector<HWND> seen = {app.selectedSat};
    for (int i = 0; i < 3; ++i) {
        Key(VK_TAB);
        ASSERT_NE(app.selectedSat, 0);
        seen.push_back(app.selectedSat);
    }
    EXPECT_NE(seen[1], seen[0]) << "Tab selects another satellite";
    EXPECT_NE(seen[2], seen[1]);
    EXPECT_NE(seen[2], seen[0]) << "three shown satellites, three selections";
    EXPECT_EQ(seen[3], seen[0]) << "and round again";
}

TEST_F(SelectionTest, TabWithOneShownSatelliteDoesNothing) {
    ShowWindow(Sat("BRAVO"), SW_HIDE);
    ShowWindow(Sat("CHARLIE"), SW_HIDE);
    app.shownCount = 1;
    Key(VK_TAB);
    EXPECT_EQ(app.selectedSat, 0);
}

TEST_F(SelectionTest, HidingTheSelectedSatelliteLeavesNoSelection) {
    ClickSat("BRAVO");
    ShowWindow(Sat("BRAVO"), SW_HIDE);
    Pump();
    EXPECT_EQ(app.selectedSat, 0);
    EXPECT_FALSE(Selected(Sat("BRAVO")));
    EXPECT_EQ(SatFlags(Sat("BRAVO")) & SAT_SHOWN, 0);
}

TEST_F(SelectionTest, SaveAsDefaultSetWritesTheShownNamesInTableOrder) {
    ShowWindow(Sat("BRAVO"), SW_HIDE);
    ShowSat("NOWHERE");
    Choose(IDM_SAVE_DEFAULT);
    char value[128];
    GetProfileString("PELIK", "SatDefault", "?", value, sizeof value);
    EXPECT_STREQ(value, "ALPHA;CHARLIE;NOWHERE;");
    EXPECT_NE(ReadProfile().find("SatDefault=ALPHA;CHARLIE;NOWHERE;"), std::string::npos);

    for (const char* name : {"ALPHA", "CHARLIE", "NOWHERE"})
        ShowWindow(Sat(name), SW_HIDE);
    Choose(IDM_SAVE_DEFAULT);
    GetProfileString("PELIK", "SatDefault", "?", value, sizeof value);
    EXPECT_STREQ(value, "") << "an empty selection writes an empty value";
}

TEST_F(SelectionTest, ASatelliteWithoutAPositionStaysInTheSetButOffTheMap) {
    ShowSat("NOWHERE");
    const HWND nowhere = Sat("NOWHERE");
    EXPECT_NE(SatFlags(nowhere) & SAT_SHOWN, 0);
    RECT box;
    GetWindowRect(nowhere, &box);
    RECT map;
    GetWindowRect(app.mapWindow, &map);
    EXPECT_TRUE(box.right <= map.left || box.bottom <= map.top)
        << "kept off the map, not drawn at a garbage place";
    // It still takes part in the updates.
    app.automatic = 0;
    Choose(IDM_STEP);
    EXPECT_NE(SatFlags(nowhere) & SAT_SHOWN, 0);
}

TEST_F(SelectionTest, LoadingAnotherElementFileHidesEverythingAndClearsTheSelection) {
    ClickSat("ALPHA");
    {
        std::ofstream other("other.sat", std::ios::binary);
        other << "Satellite: DELTA\nEpoch time: 26350.0\nInclination: 50.0 deg\n"
                 "Mean motion: 15.0 rev/day\n\n";
    }
    LoadSatelliteFile("other.sat");
    Pump();
    EXPECT_EQ(app.selectedSat, 0);
    EXPECT_EQ(app.satCount, 1);
    EXPECT_EQ(app.shownCount, 0);
    EXPECT_EQ(Sat("ALPHA"), 0);
    const HWND delta = Sat("DELTA");
    ASSERT_NE(delta, 0);
    EXPECT_FALSE(IsWindowVisible(delta));
    const SatRecord* record = LockSatRecord(delta);
    EXPECT_EQ(record->elements.modeTable, 0) << "the mode file is read at start-up only";
    EXPECT_EQ(record->elements.maxPhase, 256);
    UnlockSatRecord(delta);

    LoadSatelliteFile("missing.sat");
    EXPECT_EQ(app.satCount, 0) << "a file that cannot be opened leaves the set empty";
}

TEST_F(SelectionTest, ADoubleClickOpensTheTrackingDialogOnThatSatellite) {
    const HWND charlie = Sat("CHARLIE");
    POINT point = {static_cast<int16_t>(app.charExtent.cx / 2), 2};
    ClientToScreen(charlie, &point);
    HeadlessDoubleClick(point.x, point.y);
    Pump();
    EXPECT_EQ(app.selectedSat, charlie);
    ASSERT_NE(app.trackDialog, 0);
    char caption[64];
    GetWindowText(app.trackDialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tracking CHARLIE") << "the dialog follows the satellite at once";

    // Hiding the followed satellite tells the dialog that nothing is selected.
    ShowWindow(charlie, SW_HIDE);
    Pump();
    EXPECT_EQ(app.selectedSat, 0);
    GetWindowText(app.trackDialog, caption, sizeof caption);
    EXPECT_STRNE(caption, "Tracking CHARLIE");
}
