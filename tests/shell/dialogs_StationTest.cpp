// The station dialog, from Options, "&New QTH...".
#include <cmath>
#include <cstring>
#include <string>

#include "dialogs_Fixture.h"
#include "model/Observer.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "state/SatRecords.h"
#include "win/Windows.h"

// The tests open the dialog from the menu, type into its fields and compare the global ::station
// with a copy taken before or with the values expected. Inside the class the plain name station is
// the fixture's text, from which the program starts, so the program's own record is always written
// with the leading colons. The last test goes on to the satellites and checks that a new station
// also renews what was computed from the old one.
class StationDialogTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The values after the name are longitude 24, latitude 0 and height 120, as the first test
        // reads them back from the fields.
        station = "# a station with round numbers\nHOME 24 0 120\n";
        ASSERT_TRUE(Start());
    }
};

TEST_F(StationDialogTest, ShowsTheStationInTheGcvtMannerAndCancelChangesNothing) {
    const Station before = ::station;
    std::string name, longitude, latitude, height, timezone;
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] {
                                                      name = ItemText(IDC_STATION_NAME);
                                                      longitude = ItemText(IDC_STATION_LONGITUDE);
                                                      latitude = ItemText(IDC_STATION_LATITUDE);
                                                      height = ItemText(IDC_STATION_HEIGHT);
                                                      Shoot(Dialog(), "dialog-station.png");
                                                      // The name and latitude are changed before Cancel;
                                                      // without that, an unchanged station would prove
                                                      // nothing.
                                                      TypeInto(IDC_STATION_NAME, "ELSEWHERE");
                                                  },
                                                  [&] { TypeInto(IDC_STATION_LATITUDE, "12"); },
                                                  [&] { Click(IDCANCEL); },
                                              }));
    EXPECT_EQ(name, "HOME");
    // A whole number keeps its decimal point but gets no digits after it.
    EXPECT_EQ(longitude, "24.");
    EXPECT_EQ(latitude, "0.");
    EXPECT_EQ(height, "120.");
    // Compares every byte of the record, so a change in a field that the dialog does not show
    // would be found too.
    EXPECT_EQ(std::memcmp(&before, &::station, sizeof before), 0);
    // Dialog() may still return a window after closing, so the main window is accepted here and
    // any other living window is not.
    EXPECT_FALSE(IsWindow(Dialog()) && Dialog() != app.mainWindow);
    EXPECT_EQ(app.mapDirty, 0) << "the map was rebuilt after the dialog";
}

TEST_F(StationDialogTest, OkTakesWhatWasTypedAsAtofReadsIt) {
    ASSERT_TRUE(ChooseWithScript(
        IDM_NEW_QTH, {
                         [&] { TypeInto(IDC_STATION_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"); },
                         [&] { TypeInto(IDC_STATION_LONGITUDE, "123.456789012"); },
                         [&] { TypeInto(IDC_STATION_LATITUDE, "north"); },
                         [&] { TypeInto(IDC_STATION_HEIGHT, "350m"); },
                         [&] { Press(VK_RETURN); },
                     }));
    // Thirty characters were typed; the 18th is R, and the rest is cut off.
    EXPECT_STREQ(::station.name, "ABCDEFGHIJKLMNOPQR") << "18 characters are kept";
    // The first nine characters of the typed text are "123.45678", with the point counted as one
    // of them.
    EXPECT_DOUBLE_EQ(::station.longitude, 123.45678) << "read from its first 9 characters";
    EXPECT_DOUBLE_EQ(::station.latitude, 0) << "letters alone";
    EXPECT_DOUBLE_EQ(::station.height, 350) << "the number before the letters";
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
                                              // The text is sent to whatever has the focus without
                                              // clearing the field first. If Tab had not selected
                                              // the old "24.", the field would now hold both texts
                                              // instead of just "99".
                                              HeadlessText("99");
                                          },
                                          [&] {
                                              EXPECT_EQ(ItemText(IDC_STATION_LONGITUDE), "99")
                                                  << "Tab selected the whole field";
                                              Press(VK_ESCAPE);
                                          },
                                      }));
    EXPECT_EQ(std::memcmp(&before, &::station, sizeof before), 0);
}

TEST_F(StationDialogTest, OpensFromTheOptionsMenuByKeyboard) {
    bool opened = false;
    // The script is set before Alt+O because its first step already runs while the popup is open,
    // and only that step opens the dialog.
    Script({
        [&] { Press('N'); }, // "&New QTH..." in the open Options popup
        [&] {
            opened = GetDlgItem(Dialog(), IDC_STATION_NAME) != 0;
            Press(VK_ESCAPE);
        },
    });
    Key('O', MK_ALT);
    HeadlessSetIdleHook({});
    EXPECT_TRUE(ScriptDone());
    EXPECT_TRUE(opened);
    // After Escape both the dialog and the popup are gone, and the main window is active again.
    EXPECT_EQ(GetActiveWindow(), app.mainWindow);
}

namespace {

// What the update of a satellite left in its record.
SatState StateOf(HWND window) {
    // The state is copied while the record is locked, so the caller can use it after the unlock. A
    // null record gives an empty SatState, and the unlock is called in that case too.
    const SatRecord* record = LockSatRecord(window);
    SatState state = record != nullptr ? record->state : SatState{};
    UnlockSatRecord(window);
    return state;
}

} // namespace

TEST_F(StationDialogTest, ANewStationRecomputesTheShownSatellitesAndStartsTheDopplerAfresh) {
    ShowSat("BRAVO");
    // With automatic running and real time off, the time moves only by the step commands below,
    // one minute each.
    app.automatic = 0;
    app.realTime = 0;
    app.stepMinutes = 1;
    app.stepSeconds = 0;
    Choose(IDM_STEP); // two range samples from HOME: a Doppler of HOME's view
    const SatState home = StateOf(Sat("BRAVO"));
    // A precondition: without an earlier sample from HOME, the Doppler of 0 expected after the
    // move would not show that anything was reset.
    ASSERT_NE(home.lastSampleTime, 0);
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {
                                                  [&] { TypeInto(IDC_STATION_LONGITUDE, "-150"); },
                                                  [&] { TypeInto(IDC_STATION_LATITUDE, "-40"); },
                                                  [&] { Press(VK_RETURN); },
                                              }));
    // No step lies between OK and this reading, so the new azimuth and range come from accepting
    // the dialog itself.
    const SatState moved = StateOf(Sat("BRAVO"));
    EXPECT_NE(moved.azimuth, home.azimuth) << "the view from the new station, at once";
    EXPECT_NE(moved.range, home.range);
    EXPECT_EQ(moved.lastSampleRange, moved.range) << "the range sample is the new station's";
    EXPECT_EQ(moved.doppler, 0) << "no shift from a range to the old station";

    // The next step measures the range rate from the new station alone. A satellite in a low
    // orbit (under 8 km/s) shifts 145.9 MHz by less than 4 kHz; a range jump of thousands of
    // km between two stations over one step would give tens of kHz.
    Choose(IDM_STEP);
    const SatState next = StateOf(Sat("BRAVO"));
    // At 8 km/s the shift is 145.9 MHz * 8 / 300000, about 3.9 kHz. A jump of 6000 km within the
    // 60 seconds of a step would look like 100 km/s and give about 49 kHz. The sign depends on
    // whether the satellite approaches or recedes, hence fabs.
    EXPECT_LT(std::fabs(next.doppler), 4.0);

    // A cancelled dialog leaves the sampling as it is.
    ASSERT_TRUE(ChooseWithScript(IDM_NEW_QTH, {[&] { Press(VK_ESCAPE); }}));
    // Had the cancelled dialog started the sampling afresh, the Doppler would be 0 here, as it was
    // after OK.
    EXPECT_EQ(StateOf(Sat("BRAVO")).doppler, next.doppler);
}
