// Selecting satellites: a click, Tab, hiding the selected one, and the default set written
// back to the profile.
#include "TrackerFixture.h"

#include <fstream>
#include <string>
#include <vector>

#include "data/SatelliteSet.h"
#include "model/SatCatalogue.h"

#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// The flag is kept per satellite, apart from app.selectedSat. The tests read both, since a
// selection that moves has to clear the flag of the satellite it leaves.
bool Selected(HWND window) {
    return (SatFlags(window) & SAT_SELECTED) != 0;
}

} // namespace

// Starts with three of the four loaded satellites shown. The fourth, NOWHERE, has no position and
// stays hidden until a test shows it.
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
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("BRAVO")));
    EXPECT_TRUE(Selected(Sat("BRAVO")));
    EXPECT_FALSE(Selected(Sat("ALPHA")));

    // The name is drawn in the first row of the info strip: some of its pixels are dark.
    const Surface info = WindowSurfaceCopy(app.infoWindow, true);
    // The height of one text row, with the leading between rows, so that the count below stays
    // within the first row.
    const int line = app.systemMetrics.tmHeight + app.systemMetrics.tmExternalLeading;
    int dark = 0;
    // Looks through the first row over the width of 16 of the widest characters. The mask drops
    // the top byte of the pixel, and only pure black counts as dark.
    for (int y = 0; y < line; ++y)
        for (int x = 0; x < 16 * app.systemMetrics.tmMaxCharWidth; ++x)
            if ((info.pixels[static_cast<size_t>(y * info.width + x)] & 0xFFFFFF) == 0) ++dark;
    EXPECT_GT(dark, 20);

    ClickSat("ALPHA");
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA")));
    EXPECT_FALSE(Selected(Sat("BRAVO"))) << "one selection at a time";
}

TEST_F(SelectionTest, ClickingTheSelectedSatelliteKeepsItSelected) {
    ClickSat("CHARLIE");
    // The second click must not act as a toggle that takes the selection away.
    ClickSat("CHARLIE");
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("CHARLIE")));
    EXPECT_TRUE(Selected(Sat("CHARLIE")));
}

TEST_F(SelectionTest, TabCyclesThroughTheShownSatellites) {
    ClickSat("ALPHA");
    // Holds the clicked satellite first, then one entry per Tab: seen[1] and seen[2] must be the
    // other two, and seen[3] the first again.
    std::vector<SatId> seen = {app.selectedSat};
    for (int i = 0; i < 3; ++i) {
        Key(VK_TAB);
        ASSERT_NE(app.selectedSat, kNoSat);
        seen.push_back(app.selectedSat);
    }
    EXPECT_NE(seen[1], seen[0]) << "Tab selects another satellite";
    EXPECT_NE(seen[2], seen[1]);
    EXPECT_NE(seen[2], seen[0]) << "three shown satellites, three selections";
    EXPECT_EQ(seen[3], seen[0]) << "and round again";
}

TEST_F(SelectionTest, TabPassesOverASatelliteWithoutAPosition) {
    ShowSat("NOWHERE");
    ClickSat("ALPHA");
    // One Tab more than a full round of the three placed satellites, so the step at which NOWHERE
    // could come up is passed and the order after it is seen too.
    for (int i = 0; i < 4; ++i) {
        Key(VK_TAB);
        EXPECT_NE(app.selectedSat, SatIdOf(Sat("NOWHERE"))) << "Tab " << i + 1;
    }
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("BRAVO"))) << "ALPHA, BRAVO, CHARLIE, ALPHA, BRAVO";
}

TEST_F(SelectionTest, TheSelectedSatelliteIsDrawnOverTheOtherIcons) {
    // BRAVO's icon laid over ALPHA's name, its picture left free for the click: the selection
    // brings ALPHA to the front of the map.
    RECT alpha;
    // The rectangle is in screen coordinates, but SetWindowPos places a child in its parent's
    // client coordinates, hence the conversion before the move.
    GetWindowRect(Sat("ALPHA"), &alpha);
    POINT corner = {alpha.left, alpha.top};
    ScreenToClient(app.mapWindow, &corner);
    // One character width to the right leaves ALPHA's picture uncovered, where ClickSat clicks at
    // half that width. SWP_NOSIZE makes the two zeros for the size count for nothing.
    SetWindowPos(Sat("BRAVO"), HWND_TOP, corner.x + app.charExtent.cx, corner.y, 0, 0, SWP_NOSIZE);
    Pump();
    ClickSat("ALPHA");
    ASSERT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA")));
    // GW_CHILD gives the topmost child of the map window.
    EXPECT_EQ(GetWindow(app.mapWindow, GW_CHILD), Sat("ALPHA")) << "first in the z-order";
    Key(VK_TAB);
    EXPECT_EQ(GetWindow(app.mapWindow, GW_CHILD), SatIcon(app.selectedSat)) << "and after Tab";
}

TEST_F(SelectionTest, TabWithOneShownSatelliteDoesNothing) {
    HideSat("BRAVO");
    HideSat("CHARLIE");
    Key(VK_TAB);
    // ALPHA is still shown but was not selected before, and Tab does not select it either.
    EXPECT_EQ(app.selectedSat, kNoSat);
}

TEST_F(SelectionTest, HidingTheSelectedSatelliteLeavesNoSelection) {
    ClickSat("BRAVO");
    HideSat("BRAVO");
    Pump();
    EXPECT_EQ(app.selectedSat, kNoSat);
    EXPECT_FALSE(Selected(Sat("BRAVO")));
    EXPECT_EQ(SatFlags(Sat("BRAVO")) & SAT_SHOWN, 0);
}

// The icons on the map, from the top.
std::vector<std::string> IconsFromTheTop() {
    std::vector<std::string> names;
    // GW_CHILD starts at the top and GW_HWNDNEXT goes down the z-order. A child without a
    // satellite record is listed as "?", so that it shows up in a comparison instead of being
    // passed over.
    for (HWND child = GetWindow(app.mapWindow, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const SatRecord* sat = SatRecordOf(SatIdOf(child));
        names.push_back(sat != nullptr ? sat->elements.name : "?");
    }
    return names;
}

// Only a shown satellite has an icon: hiding destroys it, showing makes it anew, placed for
// the program time and stacked as the file orders them (a later one above an earlier one,
// the selected one above all), whatever order they are shown in.
TEST_F(SelectionTest, ShowingMakesTheIconAndHidingDestroysIt) {
    // The file's order is ALPHA, BRAVO, CHARLIE, and later ones lie above earlier ones, so from
    // the top it reads backwards.
    const std::vector<std::string> all = {"CHARLIE", "BRAVO", "ALPHA"};
    EXPECT_EQ(IconsFromTheTop(), all);
    // Noted now, because hiding destroys the window from which the place is read.
    const POINT bravoAt = SatIconPoint(Sat("BRAVO"));
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"})
        HideSat(name);
    EXPECT_EQ(Sat("BRAVO"), 0);
    EXPECT_TRUE(IconsFromTheTop().empty());
    EXPECT_NE(FindSat("BRAVO"), kNoSat) << "the satellite stays loaded";

    // Neither the file's order nor its reverse, so a stack built simply by the order of showing
    // would come out as ALPHA, CHARLIE, BRAVO and fail.
    for (const char* name : {"BRAVO", "CHARLIE", "ALPHA"})
        ShowSat(name);
    EXPECT_EQ(IconsFromTheTop(), all);
    EXPECT_EQ(SatIconPoint(Sat("BRAVO")).x, bravoAt.x);
    EXPECT_EQ(SatIconPoint(Sat("BRAVO")).y, bravoAt.y);

    ClickSat("ALPHA");
    HideSat("BRAVO");
    ShowSat("BRAVO");
    // ALPHA is on top because it is selected. BRAVO was made last but goes beneath CHARLIE, which
    // follows it in the file.
    EXPECT_EQ(IconsFromTheTop(), (std::vector<std::string>{"ALPHA", "CHARLIE", "BRAVO"}));
    EXPECT_EQ(app.selectedSat, FindSat("ALPHA")) << "showing another keeps the selection";
}

TEST_F(SelectionTest, SaveAsDefaultSetWritesTheShownNamesInTableOrder) {
    HideSat("BRAVO");
    // Shown last and also last in the table; the missing BRAVO leaves no gap in the list.
    ShowSat("NOWHERE");
    Choose(IDM_SAVE_DEFAULT);
    char value[128];
    // The default "?" tells a missing entry from an empty one: the last check of this test gets ""
    // only if the entry was written with no names.
    GetProfileString("PELIK", "SatDefault", "?", value, sizeof value);
    EXPECT_STREQ(value, "ALPHA;CHARLIE;NOWHERE;");
    // The file's text is read as well, so the names are known to have reached the profile on disk.
    // Each name ends in a semicolon, the form in which SetUp gives the set.
    EXPECT_NE(ReadProfile().find("SatDefault=ALPHA;CHARLIE;NOWHERE;"), std::string::npos);

    for (const char* name : {"ALPHA", "CHARLIE", "NOWHERE"})
        HideSat(name);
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
    // Both rectangles are in screen coordinates. An icon whose right edge is at or before the
    // map's left edge, or whose bottom is at or above its top, has no pixel on the map.
    EXPECT_TRUE(box.right <= map.left || box.bottom <= map.top)
        << "kept off the map, not drawn at a garbage place";
    // It still takes part in the updates.
    shellState.automatic = 0;
    Choose(IDM_STEP);
    EXPECT_NE(SatFlags(nowhere) & SAT_SHOWN, 0);
}

namespace {

// The records' mode tables, by satellite name: whether each has one.
bool HasModes(const char* name) {
    // A name without a record reads as having no modes, so the record pointer is tested before its
    // elements are read.
    const SatRecord* record = SatRecordOf(FindSat(name));
    const bool has = record != nullptr && record->elements.modeTable != 0;
    return has;
}

// Builds `count` element sets with names numbered from `first`: Sets(0, 3) gives SAT-0, SAT-1 and
// SAT-2. The elements are the same in all of them, and a blank line ends each set.
std::string Sets(int first, int count) {
    std::string sets;
    for (int i = first; i < first + count; ++i)
        sets += "Satellite: SAT-" + std::to_string(i) +
                "\nEpoch time: 26350.0\nInclination: 50.0 deg\nMean motion: 15.0 rev/day\n\n";
    return sets;
}

} // namespace

TEST_F(SelectionTest, ReloadingKeepsTheModesAndTheShownAndSelectedSatellites) {
    ClickSat("CHARLIE");
    {
        // The same satellites in another order, BRAVO gone and DELTA new.
        std::ofstream other("other.sat", std::ios::binary);
        other << "Satellite: DELTA\nEpoch time: 26350.0\nInclination: 50.0 deg\n"
                 "Mean motion: 15.0 rev/day\n\n"
              << "Satellite: CHARLIE\nEpoch time: 26350.0\nInclination: 60.0 deg\n"
                 "Mean motion: 12.0 rev/day\n\n"
              << "Satellite: ALPHA\nEpoch time: 26350.0\nInclination: 51.6 deg\n"
                 "Mean motion: 15.5 rev/day\n\n";
    }
    // The block above has closed the stream, so the whole text is on disk before it is read here.
    EXPECT_EQ(ReloadSatelliteFile("other.sat"), 1);
    Pump();
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(SatCount(), 3);
    EXPECT_EQ(Sat("BRAVO"), 0);
    // Three were shown before; BRAVO went with the old file, and DELTA does not take its place.
    EXPECT_EQ(app.shownCount, 2) << "ALPHA and CHARLIE stay shown";
    EXPECT_TRUE(IsWindowVisible(Sat("ALPHA")));
    EXPECT_TRUE(IsWindowVisible(Sat("CHARLIE")));
    EXPECT_FALSE(IsWindowVisible(Sat("DELTA"))) << "a new satellite comes hidden";
    // Looked up again by name after the reload. The file puts CHARLIE second instead of third, so
    // a selection kept by position would land on another satellite.
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("CHARLIE"))) << "the selection stays on the same name";
    EXPECT_TRUE(Selected(Sat("CHARLIE")));
    EXPECT_TRUE(HasModes("ALPHA")) << "the mode file is read again for the new set";
    EXPECT_TRUE(HasModes("CHARLIE"));
    // DELTA was not in the set before and gets no mode table, which shows that tables are matched
    // by name and not by place in the file.
    EXPECT_FALSE(HasModes("DELTA"));
}

// Today's element sets come as two-line files: loading one keeps what was shown and selected,
// and its satellites are placed by SGP4.
TEST_F(SelectionTest, ReloadingATwoLineFileKeepsTheShownAndSelectedSatellites) {
    ClickSat("CHARLIE");
    // The stream is a temporary that closes at the end of this statement, before the file is
    // loaded. Each satellite has a name line and two element lines, with CR LF line ends.
    std::ofstream("current.tle", std::ios::binary)
        << "CHARLIE\r\n"
           "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\r\n"
           "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n"
           "ECHO\r\n"
           "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236\r\n"
           "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342\r\n";
    EXPECT_EQ(ReloadSatelliteFile("current.tle"), 1);
    Pump();
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(SatCount(), 2);
    // Of the three shown before, only CHARLIE is in the new file. ECHO is new and comes hidden.
    EXPECT_EQ(app.shownCount, 1) << "CHARLIE stays shown";
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("CHARLIE")));
    const SatRecord* record = SatRecordOf(SatIdOf(Sat("CHARLIE")));
    ASSERT_NE(record, nullptr);
    // The model is noted in each record; it is read here through CHARLIE's, which had the same
    // name under the old file.
    EXPECT_EQ(record->model, SAT_MODEL_SGP4);
    EXPECT_FALSE(IsWindowVisible(Sat("ECHO")));
}

TEST_F(SelectionTest, AFileWithoutSatellitesIsRefusedAndTheSetKept) {
    ClickSat("ALPHA");
    std::ofstream("empty.sat", std::ios::binary) << "no element sets here\n";
    // A file without element sets and a file that does not exist give the same message and leave
    // the same state.
    for (const char* path : {"empty.sat", "missing.sat"}) {
        // Emptied on each round, so the single message expected below belongs to this path.
        ClearMessageBoxLog();
        EXPECT_EQ(ReloadSatelliteFile(path), 0) << path;
        Pump();
        ASSERT_EQ(MessageBoxLog().size(), 1u) << path;
        EXPECT_EQ(MessageBoxLog()[0].text, "No satellites found in " + std::string(path) +
                                               " - the satellites loaded before are kept.");
        // Four are loaded, NOWHERE among them, while three are shown.
        EXPECT_EQ(SatCount(), 4) << path;
        EXPECT_EQ(app.shownCount, 3) << path;
        EXPECT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA"))) << path;
    }
}

TEST_F(SelectionTest, AFileWithMoreSatellitesThanTheSetHoldsSaysHowManyWereLeftOut) {
    std::ofstream("many.sat", std::ios::binary) << Sets(0, kMaxSatellites + 7);
    // Leaving satellites out still counts as success: the result is 1, and the message alone tells
    // of the seven.
    EXPECT_EQ(ReloadSatelliteFile("many.sat"), 1);
    EXPECT_EQ(SatCount(), kMaxSatellites);
    // Names count from 0, so the last one that fits has the number kMaxSatellites - 1.
    const std::string last = "SAT-" + std::to_string(kMaxSatellites - 1);
    EXPECT_NE(FindSat(last.c_str()), kNoSat) << "the first ones are kept";
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    const std::string limit = std::to_string(kMaxSatellites);
    EXPECT_EQ(MessageBoxLog()[0].text, "many.sat holds more than " + limit +
                                           " satellites - the first " + limit +
                                           " are loaded, 7 left out.");

    // Exactly as many as the set holds: nothing to say.
    ClearMessageBoxLog();
    // The names start at 100 instead of 0, and the count is right at the limit, where a comparison
    // that is off by one would bring up the message.
    std::ofstream("full.sat", std::ios::binary) << Sets(100, kMaxSatellites);
    EXPECT_EQ(ReloadSatelliteFile("full.sat"), 1);
    EXPECT_EQ(SatCount(), kMaxSatellites);
    EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(SelectionTest, ADoubleClickOpensTheTrackingDialogOnThatSatellite) {
    const HWND charlie = Sat("CHARLIE");
    // The same spot on the icon that ClickSat uses, turned into screen coordinates, in which the
    // double click is given.
    POINT point = {static_cast<int16_t>(app.charExtent.cx / 2), 2};
    ClientToScreen(charlie, &point);
    HeadlessDoubleClick(point.x, point.y);
    Pump();
    EXPECT_EQ(app.selectedSat, SatIdOf(charlie));
    ASSERT_NE(app.trackDialog, 0);
    char caption[64];
    GetWindowText(app.trackDialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tracking CHARLIE") << "the dialog follows the satellite at once";

    // Hiding the followed satellite tells the dialog that nothing is selected.
    HideSat("CHARLIE");
    Pump();
    EXPECT_EQ(app.selectedSat, kNoSat);
    GetWindowText(app.trackDialog, caption, sizeof caption);
    // Any other caption will do; the check is that CHARLIE is no longer named.
    EXPECT_STRNE(caption, "Tracking CHARLIE");
}

// Uses TrackerTest itself, because SelectionTest has already started the program in SetUp and
// `elements` has to be filled before Start.
TEST_F(TrackerTest, AStartWithMoreSatellitesThanTheSetHoldsSaysHowManyWereLeftOut) {
    elements = Sets(0, kMaxSatellites + 1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(SatCount(), kMaxSatellites);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    // Only parts of the message are compared: the name of the file loaded at the start and the
    // count of one left out.
    EXPECT_NE(MessageBoxLog()[0].text.find("pelik.sat holds more than"), std::string::npos);
    EXPECT_NE(MessageBoxLog()[0].text.find(", 1 left out."), std::string::npos);
}
