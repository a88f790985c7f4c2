// The rotctld link against a scripted stand-in on loopback: what it sends and when, how it
// brings an azimuth into the rotator's range, and how it takes a peer that falls silent,
// talks nonsense, answers late, refuses a position or hangs up. The links run on a clock of
// the test's own: a deadline passes when the test moves the clock, so no test waits one out,
// and a call that waited on the link's clock would never return.
#include "tracking/RotctldLink.h"
#include "tracking/HamlibLink.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"

#include "PeerHelpers.h"
#include "StandInResolver.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPollSleepUs = 2000;
constexpr int64_t kResolverAnswersMs = 30000; // a look-up's thread to come back, however loaded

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

    // Polls as the dialog's timer does until `done` holds or `ms` have passed on the links'
    // clock, `of` answering.
    template <typename Done> bool PollUntil(Done done, int64_t ms, const FakeRotctld& of) {
        return PollOnLinkClock(&clock, of, PollRotator, done, ms);
    }
    template <typename Done> bool PollUntil(Done done, int64_t ms) {
        return PollUntil(done, ms, peer);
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

    VirtualLinkClock clock;
    FakeRotctld peer;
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
        ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000, own));
        for (const double azimuth : pass) {
            Tick(azimuth, 10);
            PollUntil([] { return false; }, 60, own);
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

// Whatever goes wrong, the status shows "No ant." and the fault line says why; when the peer behaves again the link connects anew by itself.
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
        EXPECT_TRUE(PollUntil([this] { return Lost(); }, kHamlibAnswerMs + 3000)) << row.fault;
        EXPECT_EQ(RotatorFault(), row.fault);
        EXPECT_EQ(ReadAzimuth(), -1) << row.fault;
        peer.SetMode(PeerMode::ANSWER);
        EXPECT_TRUE(PollUntil([this] { return Ready(); }, kHamlibRetryMs + 3000)) << row.fault;
        EXPECT_STREQ(RotatorFault(), "") << row.fault;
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

// A peer answering in 300 ms (a station across the internet) works, and no tick waits for
// it or for a silent one: against a silent peer, on a clock that stands still while a tick
// runs, a tick that waited for an answer would never return.
TEST_F(RotctldLinkTest, ASlowPeerWorksAndNoTickWaitsForIt) {
    const auto ticks = [this](int count) {
        for (int tick = 0; tick < count; ++tick) {
            Tick(10.0 + 2 * tick, 5, false);
            PollRotator();
            PollUntil([] { return false; }, 30);
        }
    };
    peer.SetDelayMs(300);
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 3000)) << RotatorFault();
    ticks(20);
    EXPECT_TRUE(PollUntil([this] { return Ready(); }, 3000)) << RotatorFault();
    EXPECT_EQ(Targets().back(), "P 48.0 5.0");
    peer.SetMode(PeerMode::SILENT);
    ticks(5);
    EXPECT_TRUE(PollUntil([this] { return Lost(); }, kHamlibAnswerMs + kRotctldPositionMs));
    EXPECT_EQ(RotatorFault(), "no answer from " + Where(peer.Port()));
}

// The answer deadline is RotatorTimeout's: a rotctld 1.6 s away is lost at the default 1.5 s
// and followed at 3 s.
TEST_F(RotctldLinkTest, ALongRoundTripWorksWithALongerAnswerDeadline) {
    const struct {
        double seconds;
        bool follows;
    } rows[] = {{1.5, false}, {3, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seconds);
        FakeRotctld far;
        far.SetDelayMs(1600);
        RotatorLimits limits;
        limits.answerSeconds = row.seconds;
        UseRotator(Open(far.Port(), limits));
        const bool ready = PollUntil([this] { return Ready(); }, 5000, far);
        EXPECT_EQ(ready, row.follows) << RotatorFault();
        if (row.follows) {
            Tick(12.3, 4.5, true);
            EXPECT_TRUE(PollUntil([this] { return Ready(); }, 10000, far)) << RotatorFault();
            EXPECT_EQ(RotatorFault(), std::string());
        } else {
            EXPECT_EQ(RotatorFault(), "no answer from " + Where(far.Port()));
        }
        ShutdownRotator();
    }
}

// A target forced as the link closes (the park position as the dialog closes) goes out even
// while the answer to a position query is awaited.
TEST_F(RotctldLinkTest, AForcedTargetGoesOutAsTheLinkCloses) {
    peer.SetDelayMs(500);
    Use();
    ASSERT_TRUE(PollUntil([this] { return Ready(); }, 5000)) << RotatorFault();
    // The next position query goes out and is not answered yet.
    const auto queries = [this] {
        int count = 0;
        for (const std::string& command : peer.Commands())
            count += command == "p" ? 1 : 0;
        return count;
    };
    const int asked = queries();
    ASSERT_TRUE(PollUntil([&] { return queries() > asked; }, kRotctldPositionMs + 500));
    Tick(200, 10, true);
    ShutdownRotator();
    peer.WaitQuiet();
    ASSERT_FALSE(Targets().empty());
    EXPECT_EQ(Targets().back(), "P 200.0 10.0");
}

// Opening does not wait either: a peer nothing listens on, or one that never answers, gives
// a link at once whose fault line says so.
TEST(RotctldOpen, OpeningNeverWaitsAndTheFaultIsNamed) {
    const VirtualLinkClock clock;
    const uint16_t nobody = UnusedLoopbackPort();
    ASSERT_NE(nobody, 0);
    UseRotator(Open(nobody, {}));
    for (int poll = 0; poll < 100; ++poll) {
        if (std::string(RotatorFault()).rfind("nothing listening", 0) == 0) break;
        PollRotator();
        usleep(kPollSleepUs); // a refused connection may take the kernel a moment
    }
    EXPECT_EQ(RotatorFault(), "nothing listening on " + Where(nobody));
    EXPECT_STREQ(AntennaStatusText(), "Az: No ant.\nEl: No ant.");
    ShutdownRotator();
}

// A name is looked up by the link in the background, the first time too: opening on a name
// that is not found costs nothing, says "looking up" until the resolver answers, and then
// why it could not be used. A numeric address is no name: nobody is asked.
TEST(RotctldOpen, ANameIsLookedUpInTheBackgroundAndANameNotFoundIsSaid) {
    const VirtualLinkClock clock;
    const StandInResolver resolver(ResolverAnswer::NOT_FOUND);
    std::string reason;
    const Rotator rotator =
        OpenRotctldLink("no-such-host.invalid", 4533, "no-such-host.invalid:4533", {}, &reason);
    ASSERT_NE(rotator.backend, nullptr) << reason;
    UseRotator(rotator);
    EXPECT_EQ(RotatorFault(), std::string("looking up no-such-host.invalid..."));
    PollRotator();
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

// RotatorTimeout: a rotctld 1.6 s away answers in time within a deadline of 3 s, and does not
// within the default.
TEST_F(RotctldLinkTest, TheAnswerDeadlineIsTheSettings) {
    for (const double answerSeconds : {1.5, 3.0}) {
        SCOPED_TRACE(answerSeconds);
        ShutdownRotator();
        RotatorLimits limits;
        limits.answerSeconds = answerSeconds;
        peer.SetDelayMs(1600);
        Use(limits);
        const bool ready = PollUntil([this] { return Ready(); }, 6000);
        EXPECT_EQ(ready, answerSeconds > 1.6) << AntennaStatusText();
    }
}

} // namespace
