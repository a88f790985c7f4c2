// The rotctld link against hamlib's own rotctld with its dummy rotator (model 1), started on
// a free loopback port. The dummy turns at a few degrees per second, so positions are small
// and waits are polled with a generous limit; the status query polls the link.
#include "tracking/HamlibLink.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"
#include "tracking/RotctldLink.h"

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
constexpr int kStatusPollMs = 20;
constexpr const char* kReady = "Az: Ready\nEl: Ready";
constexpr const char* kLost = "Az: No ant.\nEl: No ant.";

// Polls the status (which polls the link) until it reads `wanted` or `limitMs` have passed;
// every text seen on the way is kept in `seen`.
std::string StatusWithin(const char* wanted, int64_t limitMs, std::string* seen = nullptr) {
    const int64_t end = MonotonicMs() + limitMs;
    std::string text = AntennaStatusText();
    while (text != wanted && MonotonicMs() < end) {
        if (seen) *seen += text + "|";
        usleep(kStatusPollMs * 1000);
        text = AntennaStatusText();
    }
    return text;
}

void Command(double azimuth, double elevation) {
    MoveAzimuthTo(azimuth, 0);
    MoveElevationTo(elevation, 0);
    SendRotatorTargets(true);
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
    }
    void Open(const char* elevationLimit = nullptr) {
        const std::string value = "rotctld:127.0.0.1:" + std::to_string(rotctld.port);
        RotatorConfig config = ParseRotatorSetting(value.c_str()).config;
        std::string reason;
        ASSERT_TRUE(ParseRotatorLimits(nullptr, elevationLimit, nullptr, &config.limits, &reason));
        const Rotator rotator = OpenRotator(config, nullptr, &reason);
        ASSERT_NE(rotator.backend, nullptr) << value << ": " << reason;
        UseRotator(rotator);
        ASSERT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady) << RotatorFault();
    }
    void TearDown() override {
        ShutdownRotator();
        StopRotctld(&rotctld);
    }

    std::string path;
    RotctldProcess rotctld;
};

// "Ready" only once the reported position is within a degree of the target: the dummy turns
// a few degrees a second, so it is "Moving" first. The tenths reach rotctld.
TEST_F(RotctldIntegration, CommandedPositionIsReachedAndSeenByASecondClient) {
    Open();
    Command(12.3, 6.6);
    std::string seen;
    EXPECT_EQ(StatusWithin(kReady, kArriveLimitMs, &seen), kReady);
    EXPECT_NE(seen.find("Az: Moving"), std::string::npos) << seen;
    double azimuth = 0, elevation = 0;
    ASSERT_TRUE(AskRotctldPosition(rotctld.port, &azimuth, &elevation));
    EXPECT_NEAR(azimuth, 12.3, 1.0);
    EXPECT_NEAR(elevation, 6.6, 1.0);
    ASSERT_TRUE(ReportedPosition(AXIS_AZIMUTH, &azimuth));
    EXPECT_NEAR(azimuth, 12.3, 1.0);
}

// On a rotator said to turn over the zenith, the dummy's own refusal of 120 degrees shows as
// "Manual", with rotctld's code on the fault line.
TEST_F(RotctldIntegration, ElevationTheDummyRefusesIsManual) {
    Open("180");
    Command(0, 120);
    EXPECT_EQ(StatusWithin("Az: Manual\nEl: Manual", kArriveLimitMs), "Az: Manual\nEl: Manual");
    EXPECT_EQ(std::string(RotatorFault()).rfind("refused 0.0 120.0 (RPRT -", 0), 0u)
        << RotatorFault();
    Command(0, 3);
    EXPECT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady);
}

// Stopping rotctld shows "No ant." without a wait; a direction given meanwhile is kept, and
// once rotctld runs again on the same port the link connects by itself and the antenna goes
// there.
TEST_F(RotctldIntegration, StoppedAndRestartedRotctld) {
    Open();
    Command(8, 4);
    ASSERT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady);
    const uint16_t port = rotctld.port;
    StopRotctld(&rotctld);
    EXPECT_EQ(StatusWithin(kLost, kHamlibAnswerMs + 1000), kLost);
    Command(14, 2);
    EXPECT_EQ(ReadAzimuth(), -1);
    ASSERT_TRUE(StartRotctld(path, port, &rotctld)) << "rotctld did not start again on " << port;
    EXPECT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady);
    double azimuth = 0, elevation = 0;
    ASSERT_TRUE(AskRotctldPosition(rotctld.port, &azimuth, &elevation));
    EXPECT_NEAR(azimuth, 14, 1.0);
    EXPECT_NEAR(elevation, 2, 1.0);
}

// A rotctld that stops answering (the process stopped, its socket still open) reads as
// "No ant." once its answer is overdue; once it runs again the link is back by itself.
TEST_F(RotctldIntegration, HungRotctld) {
    Open();
    ASSERT_TRUE(PauseRotctld(&rotctld));
    EXPECT_EQ(StatusWithin(kLost, kRotctldPositionMs + kHamlibAnswerMs + 1000), kLost);
    EXPECT_EQ(RotatorFault(), "no answer from 127.0.0.1:" + std::to_string(rotctld.port));
    ASSERT_TRUE(ResumeRotctld(&rotctld));
    EXPECT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady);
}

} // namespace
