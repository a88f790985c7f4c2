// The rotctld link against hamlib's own rotctld with its dummy rotator (model 1), started on
// a free loopback port. The dummy turns at a few degrees per second, so positions are small
// and waits are polled with a generous limit.
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"

#include "PeerHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kStartAttempts = 5;
constexpr int64_t kArriveLimitMs = 30000; // the dummy needs about 2 s for the positions here
constexpr int kStatusPollMs = 100;
constexpr int64_t kGenerousCallMs = 1000; // the budget per call is 100 ms
constexpr int16_t kAzimuth = 12;          // degrees
constexpr int16_t kElevation = 6;         // degrees

std::string StatusWithin(const char* wanted, int64_t limitMs) {
    const int64_t end = MonotonicMs() + limitMs;
    std::string text = AntennaStatusText();
    while (text != wanted && MonotonicMs() < end) {
        usleep(kStatusPollMs * 1000);
        text = AntennaStatusText();
    }
    return text;
}

class RotctldIntegration : public testing::Test {
  protected:
    void SetUp() override {
        path = FindRotctld();
        if (path.empty()) GTEST_SKIP() << "rotctld (Debian package libhamlib-utils) not installed";
        // A port found free can be taken by another test before rotctld binds it: try again.
        for (int attempt = 0; attempt < kStartAttempts && rotctld.pid < 0; ++attempt) {
            const uint16_t port = UnusedLoopbackPort();
            if (port != 0) StartRotctld(path, port, &rotctld);
        }
        ASSERT_GT(rotctld.pid, 0) << "rotctld did not start";
        const std::string value = "rotctld:127.0.0.1:" + std::to_string(rotctld.port);
        std::string reason;
        const Rotator rotator =
            OpenRotator(ParseRotatorSetting(value.c_str()).config, nullptr, &reason);
        ASSERT_NE(rotator.backend, nullptr) << value << ": " << reason;
        UseRotator(rotator);
    }
    void TearDown() override {
        ShutdownRotator();
        StopRotctld(&rotctld);
    }

    std::string path;
    RotctldProcess rotctld;
};

TEST_F(RotctldIntegration, CommandedPositionIsReachedAndSeenByASecondClient) {
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready"); // the dummy starts at rest
    ASSERT_EQ(MoveAzimuth(kAzimuth), 1);
    ASSERT_EQ(MoveElevation(kElevation), 1);
    EXPECT_EQ(StatusWithin("Az: Ready\nEl: Ready", kArriveLimitMs), "Az: Ready\nEl: Ready");
    double azimuth = 0, elevation = 0;
    ASSERT_TRUE(AskRotctldPosition(rotctld.port, &azimuth, &elevation));
    EXPECT_NEAR(azimuth, kAzimuth, 1.0);
    EXPECT_NEAR(elevation, kElevation, 1.0);
    EXPECT_NEAR(ReadAzimuth(), kAzimuth, 1);
    EXPECT_NEAR(ReadElevation(), kElevation, 1);
}

TEST_F(RotctldIntegration, ElevationBeyondTheDummysRangeIsManual) {
    EXPECT_EQ(MoveElevation(120), 0); // the dummy turns 0 to 90 only
    EXPECT_STREQ(AntennaStatusText(), "Az: Manual\nEl: Manual");
    EXPECT_EQ(MoveElevation(3), 1);
    EXPECT_EQ(StatusWithin("Az: Ready\nEl: Ready", kArriveLimitMs), "Az: Ready\nEl: Ready");
}

// Stopping rotctld shows "No ant." at the next status query without a long wait; starting
// it again on the same port brings the antenna back to its commanded position and "Ready".
TEST_F(RotctldIntegration, StoppedAndRestartedRotctld) {
    ASSERT_EQ(MoveAzimuth(kAzimuth), 1);
    ASSERT_EQ(MoveElevation(kElevation), 1);
    ASSERT_EQ(StatusWithin("Az: Ready\nEl: Ready", kArriveLimitMs), "Az: Ready\nEl: Ready");

    const uint16_t port = rotctld.port;
    StopRotctld(&rotctld);
    int64_t start = MonotonicMs();
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    EXPECT_LT(MonotonicMs() - start, kGenerousCallMs);
    start = MonotonicMs();
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant."); // tried again, refused
    EXPECT_EQ(MoveAzimuth(kAzimuth), 0);
    EXPECT_EQ(ReadAzimuth(), -1);
    EXPECT_LT(MonotonicMs() - start, kGenerousCallMs);

    ASSERT_TRUE(StartRotctld(path, port, &rotctld)) << "rotctld did not start again on " << port;
    EXPECT_EQ(StatusWithin("Az: Ready\nEl: Ready", kArriveLimitMs), "Az: Ready\nEl: Ready");
    EXPECT_NEAR(ReadAzimuth(), kAzimuth, 1);
    EXPECT_NEAR(ReadElevation(), kElevation, 1);
}

// A rotctld that stops answering (the process stopped, its socket still open) costs one
// call's budget and reads as "No ant."; once it runs again, the next status query is back.
TEST_F(RotctldIntegration, HungRotctld) {
    ASSERT_TRUE(PauseRotctld(&rotctld));
    const int64_t start = MonotonicMs();
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    EXPECT_LT(MonotonicMs() - start, kGenerousCallMs);
    ASSERT_TRUE(ResumeRotctld(&rotctld));
    EXPECT_EQ(StatusWithin("Az: Ready\nEl: Ready", kArriveLimitMs), "Az: Ready\nEl: Ready");
}

} // namespace
