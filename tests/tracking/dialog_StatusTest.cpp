// The rotator the profile names and its status in the dialog: the simulated interface on the
// layer's virtual clock, the status refreshed every 2 seconds, and a setting that cannot be
// used, which is shown once and leaves the dialog working without a rotator.
#include <string>

#include "PeerHelpers.h"
#include "dialog_Fixture.h"
#include "resources/program/CommandIds.h"
#include "resources/program/TrackDialogIds.h"
#include "state/AppState.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

class TrackStatusTest : public TrackDialogTest {};

// The simulated interface starts with the antenna north (byte 127, read back as 358 degrees)
// at the horizon. Reading back leaves each axis at its byte, and commanding 358 degrees is
// byte 126, so the azimuth moves a moment when the dialog opens.
TEST_F(TrackStatusTest, TheStatusIsRefreshedEveryTwoSeconds) {
    profile = "[PELIK]\nRotator=sim\nSatDefault=ALPHA;\n";
    ASSERT_TRUE(Start());
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "358");
    EXPECT_EQ(ItemText(IDC_TRACK_ELEVATION), "0");
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Moving\nEl: Ready") << "shown at opening";
    RunFor(kStatusPeriodMs - 1);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Moving\nEl: Ready") << "not yet refreshed";
    RunFor(1);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Ready\nEl: Ready");
    Shoot(app.trackDialog, "dialog-track-manual.png");

    // 90 degrees east is 92 degrees on through south, about 15 s at 6 degrees a second.
    TypeInto(IDC_TRACK_AZIMUTH, "90");
    TypeAndEnter(IDC_TRACK_ELEVATION, "20");
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Ready\nEl: Ready") << "until the next refresh";
    RunFor(kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Moving\nEl: Moving");
    RunFor(5 * kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Moving\nEl: Ready") << "20 degrees in 5 s";
    RunFor(5 * kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: Ready\nEl: Ready");

    Click(IDCANCEL);
    EXPECT_EQ(app.trackDialog, 0);
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.") << "the interface is closed";
}

TEST_F(TrackStatusTest, ASettingThatCannotBeUsedIsShownOnceAndTrackingGoesOnWithout) {
    const uint16_t closedPort = UnusedLoopbackPort();
    ASSERT_NE(closedPort, 0);
    struct Row {
        std::string value;
        std::string reason;
        const char* why;
    };
    const Row rows[] = {
        {"serial:/dev/ttyS0", "bad syntax", "an interface the program does not know"},
        {"rotctld:", "bad syntax", "no host"},
        {"ppdev:/dev/pelik-no-such-port", "no such device", "a device that is not there"},
        {"rotctld:127.0.0.1:" + std::to_string(closedPort), "RotatorAzimuth=0-1000",
         "a rotctld range beyond two turns"},
    };
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        WriteProfileString(kRotatorSection, kRotatorKey, row.value.c_str());
        WriteProfileString(kRotatorSection, kRotatorAzimuthKey,
                           row.value.rfind("rotctld:1", 0) == 0 ? "0-1000" : "");
        ClearMessageBoxLog();
        Choose(IDM_TRACK);
        ASSERT_NE(app.trackDialog, 0) << "the dialog opens all the same";
        ASSERT_EQ(MessageBoxLog().size(), 1u);
        const MessageBoxInfo& box = MessageBoxLog()[0];
        EXPECT_EQ(box.caption, "PELIK: Error");
        EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_NE(box.text.find("\"" + row.value + "\""), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(row.reason), std::string::npos) << box.text;
        EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: No ant.\nEl: No ant.");
        EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), "0");
        TypeAndEnter(IDC_TRACK_AZIMUTH, "45");
        EXPECT_EQ(TrackedSettings().azimuth, 45) << "the dialog works as with no rotator";
        RunFor(kStatusPeriodMs);
        EXPECT_EQ(MessageBoxLog().size(), 1u) << "one box, at the opening only";
        Click(IDCANCEL);
        ASSERT_EQ(app.trackDialog, 0);
    }
}

TEST_F(TrackStatusTest, NoneAndAnAbsentSettingAreNoError) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    ASSERT_TRUE(Start());
    for (const char* value : {"none", " none ", ""}) {
        SCOPED_TRACE(value);
        WriteProfileString(kRotatorSection, kRotatorKey, value);
        ClearMessageBoxLog();
        Choose(IDM_TRACK);
        ASSERT_NE(app.trackDialog, 0);
        EXPECT_TRUE(MessageBoxLog().empty());
        EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: No ant.\nEl: No ant.");
        Click(IDCANCEL);
    }
}

// An interface that failed to open is tried again at every status refresh while the dialog
// is open, with the reason on the fault line meanwhile: here the device appears to come
// (the setting now names the simulated interface) and the next refresh finds it.
TEST_F(TrackStatusTest, AnInterfaceThatFailedToOpenIsTriedAgain) {
    profile = "[PELIK]\nSatDefault=ALPHA;\nRotator=ppdev:/dev/pelik-no-such-port\n";
    ASSERT_TRUE(Start());
    ClearMessageBoxLog();
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    EXPECT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), "no such device");
    RunFor(kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), "Az: No ant.\nEl: No ant.");
    WriteProfileString(kRotatorSection, kRotatorKey, "sim");
    RunFor(kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), "");
    EXPECT_NE(ItemText(IDC_TRACK_STATUS), "Az: No ant.\nEl: No ant.");
    EXPECT_EQ(MessageBoxLog().size(), 1u) << "tried again without another box";
}
