// The rotctld link against a scripted stand-in on loopback: what it sends, and how it takes
// a peer that falls silent, talks nonsense, refuses a position or hangs up.
#include "tracking/RotctldLink.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"

#include "PeerHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A wait the link must stay far below: it may use kRotctldCallBudgetMs per call, and a slow
// test machine gets a wide margin on top.
constexpr int64_t kGenerousCallMs = 1000;

std::string Where(uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

Rotator Open(uint16_t port, std::string* reason) {
    const RotatorSetting setting = ParseRotatorSetting(("rotctld:" + Where(port)).c_str());
    EXPECT_TRUE(setting.ok);
    return OpenRotator(setting.config, nullptr, reason);
}

class RotctldLinkTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(peer.Port(), 0);
        std::string reason;
        const Rotator rotator = Open(peer.Port(), &reason);
        ASSERT_NE(rotator.backend, nullptr) << reason;
        UseRotator(rotator);
    }
    void TearDown() override { ShutdownRotator(); }

    // The status text, with the time the call took.
    std::string TimedStatus(int64_t* ms) {
        const int64_t start = MonotonicMs();
        std::string text = AntennaStatusText();
        *ms = MonotonicMs() - start;
        return text;
    }

    FakeRotctld peer;
};

TEST_F(RotctldLinkTest, MovesSendBothAxesInWholeDegrees) {
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    EXPECT_EQ(MoveAzimuth(123), 1);
    EXPECT_EQ(MoveElevation(45), 1);
    EXPECT_EQ(MoveAzimuth(-5), 1);  // the equivalent direction, 355
    EXPECT_EQ(MoveAzimuth(725), 1); // two turns on, 5
    const std::vector<std::string> expected = {
        "p", "p", "P 123.0 0.0", "P 123.0 45.0", "P 355.0 45.0", "P 5.0 45.0"};
    EXPECT_EQ(peer.Commands(), expected);
    EXPECT_EQ(ReadAzimuth(), 5);
    EXPECT_EQ(ReadElevation(), 45);
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
}

TEST_F(RotctldLinkTest, RefusedPositionShowsManualUntilOneIsTaken) {
    EXPECT_EQ(MoveElevation(120), 0); // the stand-in takes 0 to 90 only
    EXPECT_STREQ(AntennaStatusText(), "Az: Manual\nEl: Manual");
    EXPECT_EQ(AxisManual(AXIS_AZIMUTH), 1);
    EXPECT_EQ(MoveElevation(60), 1);
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    EXPECT_EQ(AxisManual(AXIS_ELEVATION), 0);
}

struct FailureRow {
    PeerMode mode;
    const char* why;
};

// Whatever goes wrong, the status shows "No ant." without a long wait, moves and read-back
// give up at once, and when the peer behaves again the next status query connects anew.
TEST_F(RotctldLinkTest, MisbehavingPeerReadsAsNoAntennaThenRecovers) {
    const FailureRow rows[] = {
        {PeerMode::SILENT, "no answer in time"},
        {PeerMode::GARBAGE, "an answer that is not one"},
        {PeerMode::FLOOD, "a line without end"},
        {PeerMode::HANG_UP, "the peer closes"},
    };
    for (const FailureRow& row : rows) {
        peer.SetMode(row.mode);
        int64_t ms = 0;
        EXPECT_EQ(TimedStatus(&ms), "Az: No ant.\nEl: No ant.") << row.why;
        EXPECT_LT(ms, kGenerousCallMs) << row.why;
        EXPECT_EQ(AntennaPresent(AXIS_AZIMUTH), 0) << row.why;
        EXPECT_EQ(MoveAzimuth(10), 0) << row.why;
        EXPECT_EQ(ReadAzimuth(), -1) << row.why;

        peer.SetMode(PeerMode::ANSWER);
        const int before = peer.Connections();
        EXPECT_EQ(TimedStatus(&ms), "Az: Ready\nEl: Ready") << row.why << ", recovered";
        EXPECT_LT(ms, kGenerousCallMs) << row.why;
        EXPECT_EQ(peer.Connections(), before + 1) << row.why;
    }
}

// After connecting again the link sends the last position it commanded: the peer may have
// been restarted and know nothing of it.
TEST_F(RotctldLinkTest, ReconnectCommandsTheLastPositionAgain) {
    ASSERT_EQ(MoveAzimuth(200), 1);
    ASSERT_EQ(MoveElevation(30), 1);
    peer.SetMode(PeerMode::HANG_UP);
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    peer.SetMode(PeerMode::ANSWER);
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    const std::vector<std::string> commands = peer.Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], "P 200.0 30.0");
    EXPECT_EQ(commands.back(), "p");
}

// Only the status query connects again; the other operations leave a lost link alone.
TEST_F(RotctldLinkTest, OnlyTheStatusQueryReconnects) {
    peer.SetMode(PeerMode::HANG_UP);
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    peer.SetMode(PeerMode::ANSWER);
    const int before = peer.Connections();
    EXPECT_EQ(MoveAzimuth(10), 0);
    EXPECT_EQ(ReadElevation(), -1);
    EXPECT_EQ(AxisReady(AXIS_AZIMUTH), 0);
    EXPECT_EQ(peer.Connections(), before);
}

// rotctld itself answering while its rotator does not: "No ant." on the same connection, and
// back as soon as the rotator answers again.
TEST_F(RotctldLinkTest, RotctldWithoutItsRotator) {
    peer.SetMode(PeerMode::NO_ROTATOR);
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    EXPECT_EQ(MoveAzimuth(10), 0);
    peer.SetMode(PeerMode::ANSWER);
    const int before = peer.Connections();
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    EXPECT_EQ(peer.Connections(), before);
}

TEST(RotctldOpen, RotctldWithoutItsRotator) {
    FakeRotctld peer;
    ASSERT_NE(peer.Port(), 0);
    peer.SetMode(PeerMode::NO_ROTATOR);
    std::string reason;
    EXPECT_EQ(Open(peer.Port(), &reason).backend, nullptr);
    EXPECT_EQ(reason, "the rotator behind " + Where(peer.Port()) + " does not answer");
}

TEST(RotctldOpen, SilentPeerIsNoAnswer) {
    FakeRotctld peer;
    ASSERT_NE(peer.Port(), 0);
    peer.SetMode(PeerMode::SILENT);
    std::string reason;
    const int64_t start = MonotonicMs();
    EXPECT_EQ(Open(peer.Port(), &reason).backend, nullptr);
    EXPECT_LT(MonotonicMs() - start, kGenerousCallMs + kRotctldOpenBudgetMs);
    EXPECT_EQ(reason, "no answer from " + Where(peer.Port()));
}

} // namespace
