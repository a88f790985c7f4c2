// The tracking dialog against hamlib's own rotctld with its dummy rotator (model 1) on a free
// loopback port: following a satellite, the position commanded is what a second client of
// rotctld reads; rotctld stopped while the tracker runs shows "No ant." and costs the tracker
// nothing; started again, it is sent the position again and reports "Ready".
//
// The station stands south of CHARLIE, which is then low in the north-north-east, so that
// the dummy (about 6 degrees a second) arrives within a few seconds. The status is polled in
// real time with a generous limit, advancing the tracker's virtual clock on the way.
#include <unistd.h>

#include <cmath>

#include <string>

#include "PeerHelpers.h"
#include "StandInResolver.h"
#include "dialog_Fixture.h"
#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "resources/program/TrackDialogIds.h"
#include "state/AppState.h"
#include "model/SatCatalogue.h"
#include "tracking/RotatorSetting.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

namespace {

constexpr int kStartAttempts = 5;
constexpr int64_t kArriveLimitMs = 30000; // the dummy needs about 3 s here
constexpr int kPollPauseMs = 100;
constexpr const char* kReady = "Az: Ready\nEl: Ready";
constexpr const char* kNoAntenna = "Az: No ant.\nEl: No ant.";
constexpr const char* kStandInName = "rotator.pelik.test"; // what the stand-in resolver finds

} // namespace

class TrackRotctldTest : public TrackDialogTest {
  protected:
    void SetUp() override {
        TrackDialogTest::SetUp();
        path = FindRotctld();
        if (path.empty()) GTEST_SKIP() << "rotctld (Debian package libhamlib-utils) not installed";
        // A port found free can be taken by another test before rotctld binds it: try again.
        for (int attempt = 0; attempt < kStartAttempts && rotctld.pid < 0; ++attempt) {
            const uint16_t port = UnusedLoopbackPort();
            if (port != 0) StartRotctld(path, port, &rotctld);
        }
        ASSERT_GT(rotctld.pid, 0) << "rotctld did not start";
        port = rotctld.port;
        station = "# south of CHARLIE\nSOUTH -82.0 -30.0 0\n";
        profile = "[PELIK]\nRotator=rotctld:127.0.0.1:" + std::to_string(port) +
                  "\nSatDefault=CHARLIE;\n";
        ASSERT_TRUE(Start());
    }
    void TearDown() override {
        TrackDialogTest::TearDown();
        StopRotctld(&rotctld);
    }

    // The dialog's status once it is `wanted`, or after the limit whatever it is then.
    std::string StatusWithin(const char* wanted) {
        const int64_t end = MonotonicMs() + kArriveLimitMs;
        for (;;) {
            RunFor(kStatusPeriodMs);
            const std::string text = ItemText(IDC_TRACK_STATUS);
            if (text == wanted || MonotonicMs() >= end) return text;
            usleep(kPollPauseMs * 1000);
        }
    }

    void ExpectRotctldAt(int16_t azimuth, int16_t elevation) {
        double seenAzimuth = -1, seenElevation = -1;
        ASSERT_TRUE(AskRotctldPosition(port, &seenAzimuth, &seenElevation));
        EXPECT_NEAR(seenAzimuth, azimuth, 1.0);
        EXPECT_NEAR(seenElevation, elevation, 1.0);
    }

    std::string path;
    RotctldProcess rotctld;
    uint16_t port = 0;
};

TEST_F(TrackRotctldTest, FollowsASatelliteAndOutlivesAStoppedRotctld) {
    DoubleClickSat("CHARLIE");
    ASSERT_NE(app.trackDialog, 0);
    for (const MessageBoxInfo& box : MessageBoxLog())
        ADD_FAILURE() << "message box: " << box.text;
    EXPECT_EQ(Caption(), "Tracking CHARLIE");
    const int16_t azimuth = TrackedSettings().azimuth;
    const int16_t elevation = TrackedSettings().elevation;
    ASSERT_TRUE(azimuth > 0 && azimuth < 30 && elevation > 0 && elevation < 30)
        << azimuth << " " << elevation << ": the station is chosen for a short way";

    EXPECT_EQ(StatusWithin(kReady), kReady);
    ExpectRotctldAt(azimuth, elevation);

    // rotctld goes away while the clock runs: the tracker goes on stepping and following.
    StopRotctld(&rotctld);
    EXPECT_EQ(StatusWithin(kNoAntenna), kNoAntenna);
    const int32_t before = ClockTime();
    Choose(IDM_STEP);
    RunFor(3 * kStatusPeriodMs);
    Choose(IDM_STOP);
    EXPECT_GT(ClockTime(), before);
    const SatRecord* record = SatRecordOf(SatIdOf(Sat("CHARLIE")));
    ASSERT_NE(record, nullptr);
    const int16_t shown = static_cast<int16_t>(record->state.azimuth);
    EXPECT_EQ(ItemText(IDC_TRACK_AZIMUTH), std::to_string(shown));
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), kNoAntenna);

    // Started again on its port, it is found at the next status refresh and told where to go.
    ASSERT_TRUE(StartRotctld(path, port, &rotctld)) << "rotctld did not start again on " << port;
    EXPECT_EQ(StatusWithin(kReady), kReady);
    ExpectRotctldAt(TrackedSettings().azimuth, TrackedSettings().elevation);
}

// A rotctld that is not there when the dialog opens is no message box: the fault line says
// why, and the link keeps trying while the dialog is open. Once rotctld runs, the antenna's
// reported position shows beside the commanded one, and the dialog, which has commanded
// nothing meanwhile, starts where the antenna stands.
TEST_F(TrackRotctldTest, ARotctldStartedLaterIsFoundAndItsPositionShown) {
    StopRotctld(&rotctld);
    ClearMessageBoxLog();
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    const std::string where = "127.0.0.1:" + std::to_string(port);
    const int64_t end = MonotonicMs() + kArriveLimitMs;
    while (ItemText(IDC_TRACK_FAULT) != "nothing listening on " + where && MonotonicMs() < end)
        RunFor(kLinkPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), "nothing listening on " + where);
    EXPECT_EQ(ItemText(IDC_TRACK_IS), "Is:      -     -");
    EXPECT_TRUE(MessageBoxLog().empty());

    ASSERT_TRUE(StartRotctld(path, port, &rotctld)) << "rotctld did not start again on " << port;
    EXPECT_EQ(StatusWithin(kReady), kReady);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), "");
    EXPECT_EQ(ItemText(IDC_TRACK_IS), "Is:    0.0   0.0");
    TypeAndEnter(IDC_TRACK_AZIMUTH, "9");
    EXPECT_EQ(StatusWithin(kReady), kReady);
    EXPECT_EQ(ItemText(IDC_TRACK_SET), "Set:   9.0   0.0");
    EXPECT_EQ(ItemText(IDC_TRACK_IS), "Is:    9.0   0.0");
    Shoot(app.trackDialog, "dialog-track-rotctld.png");
}

// TILTED needs a rotator that turns over the zenith: on one said to reach 90 degrees (the
// default) it stays off and the fault line says why.
TEST_F(TrackRotctldTest, TiltedOnARotatorReachingNinetyDegreesSaysItCannot) {
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    ASSERT_EQ(StatusWithin(kReady), kReady);
    Click(IDC_TRACK_TILTED);
    EXPECT_FALSE(Checked(IDC_TRACK_TILTED));
    RunFor(kLinkPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), "the rotator turns to 90 degrees of elevation only");
}

// A rotctld name is looked up by the link on a thread of its own, the first time included:
// one not found is said on the fault line, without a box, and looked up again; the window
// answers while a look-up waits, and once the name is found the rotator follows without the
// dialog being opened again.
TEST_F(TrackRotctldTest, ANameIsLookedUpUntilFoundWithoutHoldingTheWindow) {
    StandInResolver resolver(ResolverAnswer::NOT_FOUND);
    const std::string setting = std::string("rotctld:") + kStandInName + ":" + std::to_string(port);
    WriteProfileString(kRotatorSection, kRotatorKey, setting.c_str());
    ClearMessageBoxLog();
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    const std::string notFound = std::string("unknown host ") + kStandInName;
    const int64_t end = MonotonicMs() + kArriveLimitMs;
    while (ItemText(IDC_TRACK_FAULT) != notFound && MonotonicMs() < end) {
        RunFor(kLinkPeriodMs);
        usleep(kPollPauseMs * 1000);
    }
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), notFound);
    EXPECT_TRUE(MessageBoxLog().empty()) << "the fault line says it";

    // The next look-up waits on a name server that does not answer.
    resolver.Answer(ResolverAnswer::NEVER);
    // The link's retry runs on the real clock: poll until it has come.
    const int calls = resolver.Calls();
    const int64_t retried = MonotonicMs() + kArriveLimitMs;
    while (resolver.Held() == 0 && MonotonicMs() < retried) {
        RunFor(kLinkPeriodMs);
        usleep(kPollPauseMs * 1000);
    }
    ASSERT_EQ(resolver.Held(), 1) << "looked up again";
    EXPECT_EQ(resolver.Calls(), calls + 1);
    TypeAndEnter(IDC_TRACK_AZIMUTH, "9");
    EXPECT_EQ(TrackedDirection().azimuth, 9) << "the window answers meanwhile";
    RunFor(2 * kStatusPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_STATUS), kNoAntenna);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), notFound) << "the last reason stands meanwhile";

    resolver.Answer(ResolverAnswer::LOOPBACK);
    EXPECT_EQ(StatusWithin(kReady), kReady);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT), "");
    EXPECT_EQ(ItemText(IDC_TRACK_SET), "Set:   9.0   0.0");
    EXPECT_EQ(resolver.OnWindowThread(), 0) << "no look-up on the window's thread";
    EXPECT_TRUE(MessageBoxLog().empty());
}

// With a park position, closing the dialog sends the antenna there: the dummy, read by a
// second client after the dialog and its link are gone, arrives.
TEST_F(TrackRotctldTest, ClosingTheDialogParksTheAntenna) {
    WriteProfileString(kRotatorSection, kRotatorParkKey, "15.5,7");
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    ASSERT_EQ(StatusWithin(kReady), kReady) << ItemText(IDC_TRACK_FAULT);
    Click(IDCANCEL);
    ASSERT_EQ(app.trackDialog, 0);
    double azimuth = -1, elevation = -1;
    const int64_t end = MonotonicMs() + kArriveLimitMs;
    while (MonotonicMs() < end) {
        if (AskRotctldPosition(port, &azimuth, &elevation) && std::fabs(azimuth - 15.5) < 0.5 &&
            std::fabs(elevation - 7) < 0.5)
            break;
        usleep(kPollPauseMs * 1000);
    }
    EXPECT_NEAR(azimuth, 15.5, 0.5);
    EXPECT_NEAR(elevation, 7, 0.5);
}

// A park position that cannot be used is said on the fault line, without a box; the dialog
// works on.
TEST_F(TrackRotctldTest, AParkPositionThatCannotBeUsedIsSaid) {
    WriteProfileString(kRotatorSection, kRotatorParkKey, "south");
    ClearMessageBoxLog();
    Choose(IDM_TRACK);
    ASSERT_NE(app.trackDialog, 0);
    RunFor(kLinkPeriodMs);
    EXPECT_EQ(ItemText(IDC_TRACK_FAULT).rfind("RotatorPark=south: expected AZ,EL", 0), 0u)
        << ItemText(IDC_TRACK_FAULT);
    EXPECT_TRUE(MessageBoxLog().empty());
}
