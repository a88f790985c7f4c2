// The station dialog, from Options, "&New QTH...".
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "data/StationFile.h"
#include "dialogs_Fixture.h"
#include "display/SatWindow.h"
#include "model/Observer.h"
#include "model/SatCatalogue.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "support/TempFiles.h"
#include "win/Windows.h"
#include "win/user/Hooks.h"

// Each test gets a running tracker that has read its station from a file with a comment line and a
// station line. The tests open the dialog through ChooseWithScript, whose steps act on it while it
// is open, and then look at three places: the global station, the file on disk and the log of
// message boxes. Unqualified, `station` is the fixture's file text; `::station` is the program's
// own record.
class StationDialogTest : public DialogsTest {
  protected:
    // The file text must be set before Start, which brings up the program that reads it. 49.1951
    // and 237.25 have digits that a shorter number format would drop, and the comment line shows
    // whether a later write keeps the rest of the file.
    void SetUp() override {
        DialogsTest::SetUp();
        station = "# a station with every digit\nHOME 16.6 49.1951 237.25 kept words\n";
        ASSERT_TRUE(Start());
        // A message box would wait for an answer. The observer answers every one with IDOK, so a
        // refused field does not stop the script, and the text can still be read from the log
        // afterwards.
        SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
    }
    void TearDown() override {
        // The observer is set through a global function and would outlive this test, so it goes
        // before the base fixture is taken down.
        SetMessageBoxObserver(nullptr);
        DialogsTest::TearDown();
    }
    // Reads from disk at each call, so a test can compare the contents before and after a dialog.
    std::string StationFile() const { return ReadTextFile(directory + "/pelik.qth"); }
    // The texts of the boxes shown since the last call.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const MessageBoxInfo& box : MessageBoxLog())
            texts.push_back(box.text);
        // Emptying the log here is what makes each call return only the new boxes. A test that
        // calls it twice must keep the first result if it needs it again.
        ClearMessageBoxLog();
        return texts;
    }
};

// The station's own values to the bit; the terms derived from them are a cache of the views.
bool SameStation(const Station& a, const Station& b) {
    // Bytes are compared because == would take -0.0 and 0.0 for the same height. The whole name
    // array counts, including what stands after the terminator, so code that writes a name must
    // leave the same tail each time for two stations to match.
    return std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
           std::memcmp(&a.latitude, &b.latitude, sizeof a.latitude) == 0 &&
           std::memcmp(&a.longitude, &b.longitude, sizeof a.longitude) == 0 &&
           std::memcmp(&a.height, &b.height, sizeof a.height) == 0;
}

// Opens the dialog twice and accepts it without typing: first with the values from the file, then
// with values chosen to break if they were parsed back from a rounded text.
TEST_F(StationDialogTest, ShowsEveryDigitAndAnUnchangedOkMovesNothing) {
    const Station before = ::station;
    std::string name, longitude, latitude, height, locator;
    // The controls exist only while the dialog is open, so the step copies their texts into locals
    // captured by reference, and the checks follow after it has closed.
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] {
                                                      name = ItemText(IDC_STATION_NAME);
                                                      longitude = ItemText(IDC_STATION_LONGITUDE);
                                                      latitude = ItemText(IDC_STATION_LATITUDE);
                                                      height = ItemText(IDC_STATION_HEIGHT);
                                                      locator = ItemText(IDC_STATION_LOCATOR);
                                                      Shoot(Dialog(), "dialog-station.png");
                                                      Click(IDOK);
                                                  },
                                              }));
    EXPECT_EQ(name, "HOME");
    EXPECT_EQ(longitude, "16.6");
    EXPECT_EQ(latitude, "49.1951") << "not rounded to four digits";
    EXPECT_EQ(height, "237.25");
    EXPECT_EQ(locator, "");
    EXPECT_TRUE(SameStation(before, ::station)) << "OK on an unchanged dialog moves nothing";
    EXPECT_EQ(app.mapDirty, 0) << "the map was rebuilt after the dialog";

    // The same for values that no short decimal holds, and a name of the 19 characters a
    // station file gives.
    std::strcpy(::station.name, "ABCDEFGHIJKLMNOPQRS");
    ::station.longitude = 0.1 + 0.2;
    ::station.latitude = std::nextafter(49.1951, 90.0);
    ::station.height = -0.0;
    // 0.1 + 0.2 is 0.30000000000000004, which needs 17 digits; the latitude is the next double
    // above 49.1951, which prints as 49.1951 in any shorter form; and -0.0 loses its sign if it is
    // taken as plain 0. Any one of them shows up in SameStation if OK stores a rounded value.
    const Station odd = ::station;
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {[&] { Press(VK_RETURN); }}));
    EXPECT_TRUE(SameStation(odd, ::station));
}

// The keep box is checked before Cancel, so both effects of OK are asked for and neither may
// happen: the station must match to the bit and the file must still have its first text.
TEST_F(StationDialogTest, CancelChangesNothing) {
    const Station before = ::station;
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { TypeInto(IDC_STATION_NAME, "ELSEWHERE"); },
                                                  [&] { TypeInto(IDC_STATION_LATITUDE, "12"); },
                                                  [&] { Click(IDC_STATION_KEEP); },
                                                  [&] { Click(IDCANCEL); },
                                              }));
    EXPECT_TRUE(SameStation(before, ::station));
    EXPECT_EQ(StationFile(), "# a station with every digit\nHOME 16.6 49.1951 237.25 kept words\n");
}

// The typed forms test what counts as a number: blanks around it, an exponent (-12.5e-1 is -1.25)
// and a leading plus are all accepted. The name has 30 characters, of which the first 19 stay.
TEST_F(StationDialogTest, OkTakesTheNumbersTyped) {
    ASSERT_TRUE(ChooseWithScript(
        IDM_NEW_QTH, {
                         [&] { TypeInto(IDC_STATION_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"); },
                         [&] { TypeInto(IDC_STATION_LONGITUDE, " 200.123456789012 "); },
                         [&] { TypeInto(IDC_STATION_LATITUDE, "-12.5e-1"); },
                         [&] { TypeInto(IDC_STATION_HEIGHT, "+350"); },
                         [&] { Press(VK_RETURN); },
                     }));
    EXPECT_STREQ(::station.name, "ABCDEFGHIJKLMNOPQRS") << "19 characters are kept";
    // 200.123456789012 lies within the accepted -180 to 360 and is stored as 200.123456789012 -
    // 360, about -159.8765. The subtraction can round in the last place, hence the comparison with
    // a small tolerance; -1.25 and 350 are exact in binary and are compared with ==.
    EXPECT_DOUBLE_EQ(::station.longitude, 200.123456789012 - 360) << "taken round to the west";
    EXPECT_EQ(::station.latitude, -1.25);
    EXPECT_EQ(::station.height, 350);
    EXPECT_TRUE(Boxes().empty());
}

// Each field must hold one number within its range: what does not is named in a box, the
// dialog stays open on that field, and the station stays until the field is mended.
TEST_F(StationDialogTest, AFieldThatIsNoNumberOrOutOfRangeIsRefused) {
    // Each row spoils one field and leaves the others valid, so the single box must name that
    // field. A plain strtod would read "0x10" as 16, and "16,6" and "350m" as the number before
    // the odd character; here the whole text has to be a decimal number. "JO65h" ends in half a
    // pair, which is tolerated while typing but refused at OK.
    const struct {
        int id;
        const char* typed;
        const char* box;
    } rows[] = {
        {IDC_STATION_LONGITUDE, "east16", "The longitude \"east16\" is not a number."},
        {IDC_STATION_LONGITUDE, "16,6", "The longitude \"16,6\" is not a number."},
        {IDC_STATION_LONGITUDE, "0x10", "The longitude \"0x10\" is not a number."},
        {IDC_STATION_LONGITUDE, "400", "The longitude 400 is outside -180 to 360."},
        {IDC_STATION_LATITUDE, "north", "The latitude \"north\" is not a number."},
        {IDC_STATION_LATITUDE, "", "The latitude \"\" is not a number."},
        {IDC_STATION_LATITUDE, "95", "The latitude 95 is outside -90 to 90."},
        {IDC_STATION_HEIGHT, "350m", "The height \"350m\" is not a number."},
        {IDC_STATION_HEIGHT, "-99999999", "The height -99999999 is outside -500 to 10000."},
        {IDC_STATION_HEIGHT, "10001", "The height 10001 is outside -500 to 10000."},
        {IDC_STATION_LOCATOR, "JO65h",
         "\"JO65h\" is no Maidenhead locator: two letters A to R, two digits, then pairs of "
         "letters and digits, 4 to 10 characters, such as JO65hq."},
    };
    // Taken once for all rows: if a refused value got through, the comparison would fail for that
    // row.
    const Station before = ::station;
    for (const auto& row : rows) {
        // The result is dropped on purpose; the call empties the log so that the comparison below
        // sees this row's box alone.
        Boxes();
        bool open = false;
        bool focused = false;
        std::string selected;
        ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                      [&] { TypeInto(row.id, row.typed); },
                                                      [&] { Click(IDOK); },
                                                      [&] {
                                                          // After a refused OK the same control must still be
                                                          // found, which shows that the dialog did not close.
                                                          open = GetDlgItem(Dialog(), row.id) != 0;
                                                          focused = GetFocus() == Item(row.id);
                                                          // Typing one character tests the selection: if the
                                                          // refused text is selected, "x" replaces it; with a
                                                          // bare caret the old text would remain beside it.
                                                          // The next step reads the result.
                                                          HeadlessText("x");
                                                      },
                                                      [&] {
                                                          selected = ItemText(row.id);
                                                          Click(IDCANCEL);
                                                      },
                                                  }))
            << row.typed;
        // Comparing the whole list checks the wording and also that exactly one box came up for
        // the one bad field.
        EXPECT_EQ(Boxes(), std::vector<std::string>{row.box}) << row.typed;
        EXPECT_TRUE(open) << row.typed;
        EXPECT_TRUE(focused) << row.typed;
        EXPECT_EQ(selected, "x") << "the refused text is selected for typing over";
        EXPECT_TRUE(SameStation(before, ::station)) << row.typed;
    }
    // Mended, the same dialog takes it.
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { TypeInto(IDC_STATION_LATITUDE, "95"); },
                                                  [&] { Click(IDOK); },
                                                  [&] { TypeInto(IDC_STATION_LATITUDE, "-90"); },
                                                  [&] { Click(IDOK); },
                                              }));
    // 95 is refused and -90 is then accepted in the same dialog, so the lower end of the range
    // belongs to it. The longitude was not touched and keeps its value.
    EXPECT_EQ(::station.latitude, -90);
    EXPECT_EQ(::station.longitude, before.longitude);
}

// A locator is worked out as it is typed, in pairs. For JO65, J is 9 and O is 14: the longitude is
// 9 x 20 - 180 + 6 x 2 + 1 = 13 and the latitude 14 x 10 - 90 + 5 + 0.5 = 55.5, where the 1 and
// the 0.5 lead to the middle of the square.
TEST_F(StationDialogTest, ALocatorFillsLongitudeAndLatitudeWithItsCentre) {
    std::string afterFour, afterFive, longitude, latitude;
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { TypeInto(IDC_STATION_LOCATOR, "jo65"); },
                                                  [&] {
                                                      afterFour = ItemText(IDC_STATION_LONGITUDE) +
                                                                  " " +
                                                                  ItemText(IDC_STATION_LATITUDE);
                                                      // The letter is added to what is there, giving
                                                      // "jo65h". With five characters there is no complete
                                                      // new pair, so the next step must still find the
                                                      // centre of the four-character square.
                                                      HeadlessText("h");
                                                  },
                                                  [&] {
                                                      afterFive = ItemText(IDC_STATION_LONGITUDE) +
                                                                  " " +
                                                                  ItemText(IDC_STATION_LATITUDE);
                                                      // The last pair mixes cases on purpose. With h as 7
                                                      // and q as 16, the longitude is 12 + 7/12 + 1/24 =
                                                      // 12.625 and the latitude 55 + 16/24 + 1/48 =
                                                      // 55.6875.
                                                      HeadlessText("Q");
                                                  },
                                                  [&] {
                                                      longitude = ItemText(IDC_STATION_LONGITUDE);
                                                      latitude = ItemText(IDC_STATION_LATITUDE);
                                                      Click(IDOK);
                                                  },
                                              }));
    EXPECT_EQ(afterFour, "13 55.5") << "the square's centre, of either case";
    EXPECT_EQ(afterFive, "13 55.5") << "half a pair changes nothing";
    EXPECT_EQ(longitude, "12.625");
    EXPECT_EQ(latitude, "55.6875");
    // Both values are exact in binary (5/8 and 11/16 after the point), so == is fair here and
    // shows that the station gets the same centre the fields showed.
    EXPECT_EQ(::station.longitude, 12.625);
    EXPECT_EQ(::station.latitude, 55.6875);
    EXPECT_EQ(::station.height, 237.25) << "a locator has no height";
    EXPECT_TRUE(Boxes().empty());
}

// Two dialogs in a row: the first keeps its station in the file, the second changes only the
// running one. The longitude and latitude are not typed, so they must reach the file with the
// digits they had.
TEST_F(StationDialogTest, KeepForTheNextStartWritesTheStationFile) {
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { TypeInto(IDC_STATION_NAME, "HILLTOP"); },
                                                  [&] { TypeInto(IDC_STATION_HEIGHT, "-12.5"); },
                                                  [&] { Click(IDC_STATION_KEEP); },
                                                  [&] { Click(IDOK); },
                                              }));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_STREQ(::station.name, "HILLTOP");
    EXPECT_EQ(StationFile(), "# a station with every digit\nHILLTOP 16.6 49.1951 -12.5\n")
        << "the comment kept, the station line replaced";
    const Station kept = ::station;
    Station read{};
    StationProblem problem;
    // Reading the written file back through ReadStationFile closes the circle: the text has to
    // hold enough digits to give the same doubles, and the same name bytes, as the station in
    // memory.
    ASSERT_EQ(ReadStationFile((directory + "/pelik.qth").c_str(), &read, &problem),
              StationFileResult::kRead);
    EXPECT_TRUE(SameStation(read, kept)) << "the next start reads the same station";

    // Not asked, the file stays; the box is unchecked again in a new dialog.
    bool checked = true;
    // `checked` starts as true, so the check below can pass only if the step has run and found the
    // box clear.
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] {
                                                      checked = Checked(IDC_STATION_KEEP);
                                                      TypeInto(IDC_STATION_HEIGHT, "99");
                                                  },
                                                  [&] { Click(IDOK); },
                                              }));
    EXPECT_FALSE(checked);
    EXPECT_EQ(::station.height, 99);
    EXPECT_EQ(StationFile(), "# a station with every digit\nHILLTOP 16.6 49.1951 -12.5\n");
}

// Two reasons why the file cannot be written: a name that does not fit its format, then a file
// that may not be replaced. In both cases the dialog stays open, and the user can go on without
// keeping or cancel.
TEST_F(StationDialogTest, AStationThatCannotBeKeptKeepsTheDialogOpen) {
    const Station before = ::station;
    const std::string file = StationFile();
    bool open = false;
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { TypeInto(IDC_STATION_NAME, "MY HOME"); },
                                                  [&] { Click(IDC_STATION_KEEP); },
                                                  [&] { Click(IDOK); },
                                                  [&] {
                                                      open = GetDlgItem(Dialog(),
                                                                        IDC_STATION_KEEP) != 0;
                                                      Click(IDC_STATION_KEEP); // unchecked
                                                  },
                                                  [&] { Click(IDOK); },
                                              }));
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"MY HOME\" is more than one word"), std::string::npos) << boxes[0];
    EXPECT_TRUE(open);
    EXPECT_STREQ(::station.name, "MY HOME") << "taken for this run without the file";
    EXPECT_EQ(StationFile(), file);

    // A file that cannot be replaced: told, and nothing changes.
    chmod((directory + "/pelik.qth").c_str(), 0444);
    ::station = before;
    // The station was set back to HOME first, so the name passes the one-word rule and the
    // read-only file is the only thing left to stop the keeping. The new height must not be taken
    // either, since the write fails before the dialog is accepted.
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { Click(IDC_STATION_KEEP); },
                                                  [&] { TypeInto(IDC_STATION_HEIGHT, "1"); },
                                                  [&] { Click(IDOK); },
                                                  [&] { Click(IDCANCEL); },
                                              }));
    const std::vector<std::string> told = Boxes();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("pelik.qth: is read-only"), std::string::npos) << told[0];
    EXPECT_TRUE(SameStation(before, ::station));
    EXPECT_EQ(StationFile(), file);
}

TEST_F(StationDialogTest, TheTimezoneFieldIsGrayedWithItsLabels) {
    std::vector<bool> enabled;
    ASSERT_TRUE(ChooseWithScript(
        IDM_NEW_QTH, {
                         [&] {
                             // The three timezone controls come first, then two that must be
                             // enabled. Without those two, a dialog that was disabled as a whole
                             // would pass as well.
                             for (int id : {IDC_STATION_TIMEZONE_LABEL, IDC_STATION_TIMEZONE,
                                            IDC_STATION_TIMEZONE_UNIT, IDC_STATION_LOCATOR,
                                            IDC_STATION_KEEP})
                                 enabled.push_back(IsWindowEnabled(Item(id)) != 0);
                             Press(VK_ESCAPE);
                         },
                     }));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(StationDialogTest, TabMovesThroughTheFieldsAndEscapeCancels) {
    const Station before = ::station;
    ASSERT_TRUE(
        ChooseWithScript(IDM_NEW_QTH, {
                                          [&] {
                                              EXPECT_EQ(GetFocus(), Item(IDC_STATION_NAME))
                                                  << "the first field has the focus";
                                              Press(VK_TAB);
                                          },
                                          [&] {
                                              EXPECT_EQ(GetFocus(), Item(IDC_STATION_LONGITUDE));
                                              HeadlessText("99");
                                          },
                                          [&] {
                                              // The field held 16.6 before. Reading exactly "99"
                                              // means that the typed digits replaced it and were
                                              // not added to it.
                                              EXPECT_EQ(ItemText(IDC_STATION_LONGITUDE), "99")
                                                  << "Tab selected the whole field";
                                              Press(VK_ESCAPE);
                                          },
                                      }));
    EXPECT_TRUE(SameStation(before, ::station));
}

TEST_F(StationDialogTest, OpensFromTheOptionsMenuByKeyboard) {
    bool opened = false;
    // The steps are set up before the key is sent, because the menu and then the dialog handle
    // their own input until they close; the steps have to run from inside them.
    Script({
        [&] { Press('N'); }, // "&New QTH..." in the open Options popup
        [&] {
            opened = GetDlgItem(Dialog(), IDC_STATION_NAME) != 0;
            Press(VK_ESCAPE);
        },
    });
    Key('O', MK_ALT);
    // This test starts the script itself and so removes the idle hook itself. ScriptDone then
    // tells whether both steps ran, which would not be so if the popup or the dialog had never
    // opened.
    HeadlessSetIdleHook({});
    EXPECT_TRUE(ScriptDone());
    EXPECT_TRUE(opened);
    EXPECT_EQ(GetActiveWindow(), app.mainWindow);
}

namespace {

// What the update of a satellite left in its record.
SatState StateOf(HWND window) {
    const SatRecord* record = SatRecordOf(SatIdOf(window));
    // A window without a record gives an all-zero state instead of a null access. The state is
    // returned as a copy, so an earlier result stays as it was when the record is updated.
    SatState state = record != nullptr ? record->state : SatState{};
    return state;
}

} // namespace

TEST_F(StationDialogTest, ANewStationRecomputesTheShownSatellitesAndStartsTheDopplerAfresh) {
    ShowSat("BRAVO");
    shellState.automatic = 0;
    app.realTime = 0;
    app.stepMinutes = 1;
    app.stepSeconds = 0;
    Choose(IDM_STEP); // two range samples from HOME: a Doppler of HOME's view
    const SatState home = StateOf(Sat("BRAVO"));
    // Shows that a sample was really taken, and also rules out the zero state that StateOf gives
    // for a missing record. Without it the later comparisons could pass on empty data.
    ASSERT_NE(home.lastSampleTime, 0);
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { TypeInto(IDC_STATION_LONGITUDE, "-150"); },
                                                  [&] { TypeInto(IDC_STATION_LATITUDE, "-40"); },
                                                  [&] { Press(VK_RETURN); },
                                              }));
    const SatState moved = StateOf(Sat("BRAVO"));
    EXPECT_NE(moved.azimuth, home.azimuth) << "the view from the new station, at once";
    EXPECT_NE(moved.range, home.range);
    // Exact equality is meant: the new range is itself stored as the sample, so the next
    // difference starts at the new place.
    EXPECT_EQ(moved.lastSampleRange, moved.range) << "the range sample is the new station's";
    EXPECT_EQ(moved.doppler, 0) << "no shift from a range to the old station";

    // The next step measures the range rate from the new station alone. A satellite in a low
    // orbit (under 8 km/s) shifts 145.9 MHz by less than 4 kHz; a range jump of thousands of
    // km between two stations over one step would give tens of kHz.
    Choose(IDM_STEP);
    const SatState next = StateOf(Sat("BRAVO"));
    // 8 km/s gives 145,900 kHz x 8 / 299,792, about 3.9 kHz, hence the limit of 4. If the old
    // station's range were still in use, a jump of 3,000 km in a 60-second step would count as 50
    // km/s, about 24 kHz.
    EXPECT_LT(std::fabs(next.doppler), 4.0);

    // A cancelled dialog leaves the sampling as it is.
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {[&] { Press(VK_ESCAPE); }}));
    EXPECT_EQ(StateOf(Sat("BRAVO")).doppler, next.doppler);
}

// A station file that does not give a station, at start-up or loaded from the File menu:
// the tracker names the file and the line in a box and keeps the station it had.
class StationFileTest : public DialogsTest {
  protected:
    // `box` holds only the part from the line number to the end of the complaint. The tests add
    // the file name and the full stop, so one table serves both ways of loading.
    struct Case {
        const char* content;
        const char* box;
    };
    static constexpr Case kCases[] = {
        {"HILLTOP 16,6 49,1 237\n", "line 1: the longitude \"16,6\" is not a number"},
        {"# no height\nHILLTOP 16.6 49.1\n",
         "line 2: the height is missing (a station line is NAME longitude latitude height)"},
        {"HILLTOP abc 49.1 237\n", "line 1: the longitude \"abc\" is not a number"},
        {"HILLTOP 16.6 95 237\n", "line 1: the latitude 95 is outside -90 to 90"},
        {"HILLTOP 400 49.1 237\n", "line 1: the longitude 400 is outside -180 to 360"},
        {"HILLTOP 16.6 49.1 -99,999,999 m\n", "line 1: the height \"-99,999,999\" is not a number"},
        {"HILLTOP 16.6 49.1 -99999999\n", "line 1: the height -99999999 is outside -500 to 10000"},
        {"HILLTOP 0x10 49.1 237\n", "line 1: the longitude \"0x10\" is not a number"},
    };
    void TearDown() override {
        SetMessageBoxObserver(nullptr);
        DialogsTest::TearDown();
    }
};

TEST_F(StationFileTest, AtStartUpTheBoxNamesTheLineAndTheStationStaysAtItsStart) {
    for (const Case& row : kCases) {
        // The framework has already called SetUp once, so each row first takes that down and then
        // starts afresh with its own file text. The calls stay paired: the framework's final
        // TearDown belongs to the last row's SetUp.
        TearDown();
        station = row.content;
        SetUp();
        // Set again for every row, because TearDown has removed it, and before Start, because the
        // box about the file comes up while the program is starting.
        SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
        ASSERT_TRUE(Start()) << row.content;
        std::vector<std::string> boxes;
        // Only boxes with the station caption are collected, so another message at start-up would
        // not upset the count.
        for (const MessageBoxInfo& box : MessageBoxLog())
            if (box.caption == "PELIK: Station") boxes.push_back(box.text);
        ASSERT_EQ(boxes.size(), 1u) << row.content;
        EXPECT_EQ(boxes[0],
                  std::string("pelik.qth, ") + row.box + ".\nThe station stays as it was.");
        // No field of a bad line may be taken, not even those before the error: with "HILLTOP 16.6
        // 95 237" the name and the longitude are fine, yet the name stays empty and the longitude
        // 0.
        EXPECT_EQ(::station.longitude, 0) << row.content;
        EXPECT_EQ(::station.latitude, 0) << row.content;
        EXPECT_EQ(::station.height, 0) << row.content;
        EXPECT_STREQ(::station.name, "") << row.content;
    }
}

// Here a valid station is already loaded, so the bad file must leave HOME as it is, to the bit.
// The same file name is written anew for each row, and the log is cleared so that each row answers
// for its own box.
TEST_F(StationFileTest, LoadedFromTheMenuTheBoxNamesTheFileAndTheStationStays) {
    ASSERT_TRUE(Start());
    const Station before = ::station;
    ASSERT_STREQ(before.name, "HOME");
    SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
    for (const Case& row : kCases) {
        WriteTextFile(directory + "/bad.qth", row.content);
        ClearMessageBoxLog();
        ASSERT_TRUE(ChooseWithScript(IDM_LOAD_QTH, {
                                                       [&] { TypeInto(IDC_FILE_NAME, "bad.qth"); },
                                                       [&] { Press(VK_RETURN); },
                                                   }));
        ASSERT_EQ(MessageBoxLog().size(), 1u) << row.content;
        const std::string& text = MessageBoxLog()[0].text;
        EXPECT_NE(text.find("bad.qth, " + std::string(row.box) + "."), std::string::npos) << text;
        // The message belongs to the main window and not to the file dialog.
        EXPECT_EQ(MessageBoxLog()[0].owner, app.mainWindow);
        EXPECT_TRUE(SameStation(before, ::station)) << row.content;
    }
}

TEST_F(StationFileTest, KeepWritesTheStartFolderFileAfterAFileDialogMovedAway) {
    ASSERT_TRUE(Start());
    WriteTextFile(directory + "/sub/other.qth", "OTHER 1.5 2.5 3\n");
    // Typing a folder name and Return moves the dialog into that folder without closing it; the
    // second name is then looked up there. That leaves the program working away from the folder it
    // started in.
    ASSERT_TRUE(ChooseWithScript(IDM_LOAD_QTH, {
                                                   [&] { TypeInto(IDC_FILE_NAME, "sub"); },
                                                   [&] { Press(VK_RETURN); },
                                                   [&] { TypeInto(IDC_FILE_NAME, "other.qth"); },
                                                   [&] { Press(VK_RETURN); },
                                               }));
    ASSERT_STREQ(::station.name, "OTHER");
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { Click(IDC_STATION_KEEP); },
                                                  [&] { Click(IDOK); },
                                              }));
    // The kept station goes to the pelik.qth of the start folder, with that file's comment line
    // still in place. If the bare name were resolved against the current folder, a new file would
    // turn up in "sub", which the last check rules out.
    EXPECT_EQ(ReadTextFile(directory + "/pelik.qth"), "# test station\nOTHER 1.5 2.5 3\n");
    EXPECT_EQ(ReadTextFile(directory + "/sub/other.qth"), "OTHER 1.5 2.5 3\n");
    EXPECT_FALSE(std::filesystem::exists(directory + "/sub/pelik.qth"));
}
