// The rotctld link against a scripted stand-in on loopback: what it sends and when, how it
// brings an azimuth into the rotator's range, and how it takes a peer that falls silent,
// talks nonsense, answers late, refuses a position or hangs up. Nothing here may wait on the
// network: every call is timed against a call with no rotator at all.
#include "tracking/RotctldLink.h"
#include "tracking/HamlibLink.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"

#include "PeerHelpers.h"
#include "StandInResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A bound no call may come near: the link never waits, so anything beyond a scheduling
// hiccup is a fault. The figures themselves are printed, not asserted.
constexpr int64_t kSanityCallMs = 50;
constexpr int kPollSleepUs = 2000;
constexpr int64_t kResolverAnswersMs = 10000; // a look-up's thread to come back

std::string Where(uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

Rotator Open(uint16_t port, const RotatorLimits& limits) {
    std::string reason;
    const Rotator rotator = OpenRotctldLink("127.0.0.1", port, Where(port), limits, &reason);
    EXPECT_NE(rotator.backend, nullptr) << reason;
    return rotator;
}

class RotctldLinkTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(peer.Port(), 0); }
    void TearDown() override { ShutdownRotator(); }

    void Use(const RotatorLimits& limits = {}) { UseRotator(Open(peer.Port(), limits)); }

    // Polls as the dialog's timer does until `done` holds or `ms` have passed; the longest
    // poll is kept in `longestPollMs`.
    template <typename Done> bool PollUntil(Done done, int64_t ms) {
        const int64_t end = MonotonicMs() + ms;
        for (;;) {
            const int64_t start = MonotonicMs();
            PollRotator();
            longestPollMs = std::max(longestPollMs, MonotonicMs() - start);
            if (done()) return true;
            if (MonotonicMs() >= end) return false;
            usleep(kPollSleepUs);
        }
    }
    bool Ready() { return std::string(AntennaStatusText()) == "Az: Ready\nEl: Ready"; }
    bool Lost() { return AntennaPresent(AXIS_AZIMUTH) == 0; }
    // The link has nothing out and nothing due: the commands so far are all the peer gets.
    void Settle() {
        PollUntil([] { return false; }, 60);
    }
    // One tick of follow mode: both axes, then one send.
    void Tick(double azimuth, double elevation, bool force = false) {
        MoveAzimuthTo(azimuth, 0);
        MoveElevationTo(elevation, 0);
        SendRotatorTargets(force);
    }
    std::vector<std::string> Targets() {
        std::vector<std::string> sent;
        for (const std::string& command : peer.Commands())
            if (command.rfind("P ", 0) == 0) sent.push_back(command);
        return sent;
    }

    FakeRotctld peer;
    int64_t longestPollMs = 0;
};

// Tenths, rounded; one command for both axes; nothing until a target moved by the threshold
// (1 degree by default) unless the user asked for the position.
TEST_F(RotctldLinkTest, TargetsGoOutInTenthsWhenTheyMoveByTheThreshold) {
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    const struct {
        double azimuth, elevation;
        bool force;
    } ticks[] = {
        {167.96, 12.04, false}, // first target: sent, rounded (not 167.9 cut toward zero)
        {168.50, 12.30, false}, // 0.54 and 0.26 from what was sent: not yet
        {168.90, 12.90, false}, // 0.94: not yet
        {169.00, 12.90, false}, // 1.04 on azimuth: sent
        {169.20, 13.00, true},  // the user asked: sent although it moved 0.2
        {169.20, 13.00, true},  // asked again, unchanged: nothing
    };
    for (const auto& tick : ticks) {
        Tick(tick.azimuth, tick.elevation, tick.force);
        Settle();
    }
    const std::vector<std::string> expected = {"P 168.0 12.0", "P 169.0 12.9", "P 169.2 13.0"};
    EXPECT_EQ(Targets(), expected);
    EXPECT_TRUE(Ready());
}

TEST_F(RotctldLinkTest, AThresholdFromTheProfileIsKept) {
    RotatorLimits limits;
    limits.threshold = 5;
    Use(limits);
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    for (double azimuth = 100; azimuth <= 112; azimuth += 0.5) {
        Tick(azimuth, 10);
        Settle();
    }
    const std::vector<std::string> expected = {"P 100.0 10.0", "P 105.0 10.0", "P 110.0 10.0"};
    EXPECT_EQ(Targets(), expected);
}

// A pass over north, azimuth 340 to 20, on the three kinds of rotator: the one stopping at
// north must turn the long way once, the one stopping at south and the overlap one never.
TEST_F(RotctldLinkTest, AzimuthComesWithinTheRangeTheShortWay) {
    const double pass[] = {340, 350, 359, 5, 20};
    const struct {
        double low, high;
        std::vector<std::string> commands;
    } rotators[] = {
        {0, 360, {"P 340.0 10.0", "P 350.0 10.0", "P 359.0 10.0", "P 5.0 10.0", "P 20.0 10.0"}},
        {-180, 180, {"P -20.0 10.0", "P -10.0 10.0", "P -1.0 10.0", "P 5.0 10.0", "P 20.0 10.0"}},
        {0, 450, {"P 340.0 10.0", "P 350.0 10.0", "P 359.0 10.0", "P 365.0 10.0", "P 380.0 10.0"}},
    };
    for (const auto& rotator : rotators) {
        FakeRotctld own;
        RotatorLimits limits;
        limits.azimuthLow = rotator.low;
        limits.azimuthHigh = rotator.high;
        UseRotator(Open(own.Port(), limits));
        ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
        for (const double azimuth : pass) {
            Tick(azimuth, 10);
            Settle();
        }
        std::vector<std::string> sent;
        for (const std::string& command : own.Commands())
            if (command.rfind("P ", 0) == 0) sent.push_back(command);
        EXPECT_EQ(sent, rotator.commands) << rotator.low << "-" << rotator.high;
        ShutdownRotator();
    }
}

// Told the pass first, the overlap rotator starts a westward pass over north at 380, from
// where it comes back past 360 instead of turning round at 0.
TEST_F(RotctldLinkTest, APlannedPassStartsWhereItCanBeFollowedWhole) {
    RotatorLimits overlap;
    overlap.azimuthHigh = 450;
    Use(overlap);
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    const double pass[] = {20, 10, 0, 350, 340};
    PlanRotatorPass(pass, 5);
    for (const double azimuth : pass) {
        Tick(azimuth, 10);
        Settle();
    }
    const std::vector<std::string> expected = {"P 380.0 10.0", "P 370.0 10.0", "P 360.0 10.0",
                                               "P 350.0 10.0", "P 340.0 10.0"};
    EXPECT_EQ(Targets(), expected);
}

TEST_F(RotctldLinkTest, AnElevationBeyondTheRotatorsReachIsRefused) {
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    EXPECT_EQ(RotatorTopElevation(), 90);
    EXPECT_EQ(MoveElevationTo(120, 120), 0);
    EXPECT_EQ(MoveElevationTo(60, 60), 1);
    RotatorLimits over;
    over.topElevation = 180;
    ShutdownRotator();
    Use(over);
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    EXPECT_EQ(RotatorTopElevation(), 180);
    EXPECT_EQ(MoveElevationTo(120, 120), 1);
}

// A direction given while the link is down is kept, and sent once it is up again, before
// "Ready" can show: a restarted rotctld knows nothing of what it was told.
TEST_F(RotctldLinkTest, TheCurrentTargetIsSentAfterAReconnect) {
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    Tick(100, 20, true);
    Settle();
    peer.SetMode(PeerMode::HANG_UP);
    ASSERT_TRUE(PollUntil([this] { return Lost(); }, 3000));
    Tick(200.25, 30, true); // typed by hand while the link is down
    peer.SetMode(PeerMode::ANSWER);
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, kHamlibRetryMs + 3000));
    const std::vector<std::string> sent = Targets();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "P 200.3 30.0");
    double azimuth = 0;
    ASSERT_TRUE(ReportedPosition(AXIS_AZIMUTH, &azimuth));
    EXPECT_NEAR(azimuth, 200.3, 1e-9);
}

// Whatever goes wrong, the status shows "No ant." and the fault line says why; no call
// waits; when the peer behaves again the link connects anew by itself.
TEST_F(RotctldLinkTest, MisbehavingPeersAreNamedAndTheLinkComesBack) {
    const std::string name = Where(peer.Port());
    const struct {
        PeerMode mode;
        std::string fault;
    } rows[] = {
        {PeerMode::SILENT, "no answer from " + name},
        {PeerMode::GARBAGE, name + " answered \"Lorem ipsum\""},
        {PeerMode::FLOOD, name + " answered \"" + std::string(40, 'x') + "...\""},
        {PeerMode::HUGE_LINE, name + " answered \"" + std::string(40, '7') + "...\""},
        {PeerMode::HANG_UP, name + " closed the link"},
        {PeerMode::TWICE, name + " answered \"RPRT 0\" unasked"},
        {PeerMode::NO_ROTATOR, "the rotator behind " + name + " does not answer (RPRT -5)"},
    };
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    for (const auto& row : rows) {
        peer.SetMode(row.mode);
        longestPollMs = 0;
        EXPECT_TRUE(PollUntil([this] { return Lost(); }, kHamlibAnswerMs + 3000)) << row.fault;
        EXPECT_EQ(RotatorFault(), row.fault);
        EXPECT_EQ(ReadAzimuth(), -1) << row.fault;
        peer.SetMode(PeerMode::ANSWER);
        EXPECT_TRUE(PollUntil([this] { return Ready(); }, kHamlibRetryMs + 3000)) << row.fault;
        EXPECT_STREQ(RotatorFault(), "") << row.fault;
        EXPECT_LT(longestPollMs, kSanityCallMs) << row.fault;
    }
}

// rotctld there but its rotator not: asked again at the position period, not as fast as it
// answers, which would keep rotctld and its serial line busy for nothing.
TEST_F(RotctldLinkTest, ARotctldWithoutItsRotatorIsNotFlooded) {
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000));
    peer.SetMode(PeerMode::NO_ROTATOR);
    ASSERT_TRUE(PollUntil([this] { return Lost(); }, 3000));
    const size_t before = peer.Commands().size();
    PollUntil([] { return false; }, 2 * kRotctldPositionMs);
    EXPECT_LE(peer.Commands().size() - before, 3u);
}

// A peer answering in 300 ms (a station across the internet) works, and a tick that sends
// to it or to a silent one takes no longer than a tick without a rotator.
TEST_F(RotctldLinkTest, ASlowPeerWorksAndNoTickWaitsForIt) {
    using Clock = std::chrono::steady_clock;
    const auto us = [](Clock::duration took) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    };
    // The longest tick (the satellite's update: both axes and a send) and the longest poll
    // after it (which sends what is due), in microseconds.
    struct Times {
        long long tick = 0, poll = 0;
    };
    const auto timedTicks = [&](int count) {
        Times longest;
        for (int tick = 0; tick < count; ++tick) {
            const auto start = Clock::now();
            Tick(10.0 + 2 * tick, 5, false);
            const auto ticked = Clock::now();
            PollRotator();
            longest.tick = std::max(longest.tick, us(ticked - start));
            longest.poll = std::max(longest.poll, us(Clock::now() - ticked));
            PollUntil([] { return false; }, 30);
        }
        return longest;
    };
    ShutdownRotator();
    const Times without = timedTicks(20);
    peer.SetDelayMs(300);
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000)) << RotatorFault();
    const Times slow = timedTicks(20);
    EXPECT_TRUE(PollUntil([this] { return Ready(); }, 3000)) << RotatorFault();
    EXPECT_EQ(Targets().back(), "P 48.0 5.0");
    peer.SetMode(PeerMode::SILENT);
    const Times silent = timedTicks(20);
    std::printf("longest tick / poll, us: without a rotator %lld / %lld, peer at 300 ms %lld / "
                "%lld, silent peer %lld / %lld\n",
                without.tick, without.poll, slow.tick, slow.poll, silent.tick, silent.poll);
    for (const Times& times : {slow, silent}) {
        EXPECT_LT(times.tick, kSanityCallMs * 1000);
        EXPECT_LT(times.poll, kSanityCallMs * 1000);
    }
    EXPECT_LT(longestPollMs, kSanityCallMs);
}

// Opening does not wait either: a peer nothing listens on, or one that never answers, gives
// a link at once whose fault line says so.
TEST(RotctldOpen, OpeningNeverWaitsAndTheFaultIsNamed) {
    const uint16_t nobody = UnusedLoopbackPort();
    ASSERT_NE(nobody, 0);
    const int64_t start = MonotonicMs();
    UseRotator(Open(nobody, {}));
    EXPECT_LT(MonotonicMs() - start, kSanityCallMs);
    const int64_t end = MonotonicMs() + 2000;
    while (std::string(RotatorFault()).rfind("nothing listening", 0) != 0 && MonotonicMs() < end) {
        PollRotator();
        usleep(kPollSleepUs);
    }
    EXPECT_EQ(RotatorFault(), "nothing listening on " + Where(nobody));
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    ShutdownRotator();
}

// A name is looked up by the link in the background, the first time too: opening on a name
// that is not found costs nothing, says "looking up" until the resolver answers, and then
// why it could not be used. A numeric address is no name: nobody is asked.
TEST(RotctldOpen, ANameIsLookedUpInTheBackgroundAndANameNotFoundIsSaid) {
    const StandInResolver resolver(ResolverAnswer::NOT_FOUND);
    std::string reason;
    const int64_t start = MonotonicMs();
    const Rotator rotator =
        OpenRotctldLink("no-such-host.invalid", 4533, "no-such-host.invalid:4533", {}, &reason);
    ASSERT_NE(rotator.backend, nullptr) << reason;
    UseRotator(rotator);
    EXPECT_EQ(RotatorFault(), std::string("looking up no-such-host.invalid..."));
    PollRotator();
    EXPECT_LT(MonotonicMs() - start, kSanityCallMs);
    const int64_t end = MonotonicMs() + kResolverAnswersMs;
    while (std::string(RotatorFault()).rfind("looking up", 0) == 0 && MonotonicMs() < end) {
        PollRotator();
        usleep(kPollSleepUs);
    }
    EXPECT_EQ(RotatorFault(), std::string("unknown host no-such-host.invalid"));
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    EXPECT_EQ(resolver.OnWindowThread(), 0);

    UseRotator(OpenRotctldLink("::1", 4533, "[::1]:4533", {}, &reason));
    EXPECT_EQ(RotatorFault(), std::string("connecting to [::1]:4533"));
    EXPECT_EQ(resolver.Calls(), 1) << "an address is not looked up";
    ShutdownRotator();
}

} // namespace
