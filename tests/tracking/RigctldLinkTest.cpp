// The rigctld link against a scripted stand-in on loopback: what it sends and when, and how it
// takes a peer that never answers, talks nonsense, sends a line of a megabyte or answers after
// 300 ms. The link runs on a clock of the test's own: its deadlines pass when the test moves
// the clock, and a tick that waited on that clock for an answer would never return.
#include "tracking/RigctldLink.h"

#include "PeerHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <vector>

namespace {

constexpr int64_t kStepHz = 10;

class RigctldLinkTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(peer.Port(), 0);
        name = "127.0.0.1:" + std::to_string(peer.Port());
        SetUpRigctldLink(&radio, "127.0.0.1", peer.Port(), name, kStepHz);
    }
    void TearDown() override { CloseRigctldLink(&radio); }

    // Polls until `done` holds or `ms` have passed on the link's clock.
    template <typename Done> bool PollUntil(Done done, int64_t ms) {
        return PollOnLinkClock(&clock, peer, [this] { PollRigctldLink(&radio); }, done, ms);
    }
    bool Tuned() { return RigctldLinkWell(&radio) && RigctldLinkSettled(&radio); }
    // What was sent that sets a frequency or split (and with `vfos`, a VFO), in order.
    std::vector<std::string> Settings(bool vfos = false) {
        std::vector<std::string> sent;
        for (const std::string& command : peer.Commands())
            if (command[0] == 'F' || command[0] == 'I' || command[0] == 'S' ||
                (vfos && command[0] == 'V'))
                sent.push_back(command);
        return sent;
    }
    // One tick and the poll that sends what it tuned.
    void Tune(int64_t receiveHz, int64_t transmitHz) {
        TuneRigctldLink(&radio, receiveHz, transmitHz, false);
        PollRigctldLink(&radio);
    }

    VirtualLinkClock clock;
    FakeRotctld peer;
    RigctldLink radio;
    std::string name;
};

// The link owns its socket: a link given a new one (as the program's reset gives the radio's
// record) closes the connection it held, and one closed for good holds none.
TEST_F(RigctldLinkTest, ALinkGivenAnotherLetsGoOfItsConnection) {
    ASSERT_TRUE(PollUntil([this] { return radio.link.state == HamlibState::UP; }, 2000));
    const int fd = radio.link.fd.get();
    ASSERT_GE(fd, 0);
    radio = RigctldLink{};
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
    EXPECT_FALSE(radio.link.fd.open());
}

// Split once per connection, then the frequencies; nothing while they move less than the
// step; a forced value goes out however little it moved.
TEST_F(RigctldLinkTest, FrequenciesGoOutWhenTheyMoveByTheStep) {
    const struct {
        int64_t receive, transmit;
        bool force;
    } ticks[] = {
        {437810953, 145986348, false}, // the first: split on, both sent
        {437810945, 145986351, false}, // 8 and 3 Hz: nothing
        {437810943, 145986352, false}, // 10 Hz on receive: receive only
        {437810940, 145986358, false}, // 3 and 10 Hz: transmit only
        {437810941, 145986358, true},  // forced: 1 Hz goes out
    };
    for (const auto& tick : ticks) {
        TuneRigctldLink(&radio, tick.receive, tick.transmit, tick.force);
        ASSERT_TRUE(PollUntil([this] { return Tuned(); }, 3000)) << radio.fault;
    }
    const std::vector<std::string> expected = {"F 437810953", "S 1 VFOB",    "I 145986348",
                                               "F 437810943", "I 145986358", "F 437810941"};
    EXPECT_EQ(Settings(), expected);
}

// Every fault leaves the link not well (the info strip's "No radio") and says why, no tick
// waits for the peer, and the link comes back by itself when the peer behaves again.
TEST_F(RigctldLinkTest, FaultsAreNamedAndNoTickWaits) {
    TuneRigctldLink(&radio, 145900000, 0, false);
    ASSERT_TRUE(PollUntil([this] { return Tuned(); }, 3000)) << radio.fault;
    const struct {
        PeerMode mode;
        int delayMs;
        std::string fault; // empty: the link must stay well
    } rows[] = {
        {PeerMode::SILENT, 0, "no answer from " + name},
        {PeerMode::GARBAGE, 0, name + " answered \"Lorem ipsum\""},
        {PeerMode::HUGE_LINE, 0, name + " answered \"" + std::string(40, '7') + "...\""},
        {PeerMode::HANG_UP, 0, name + " closed the link"},
        {PeerMode::ANSWER, 300, ""},
    };
    int64_t hz = 145900000;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fault.empty() ? "answers after 300 ms" : row.fault);
        peer.SetMode(row.mode);
        peer.SetDelayMs(row.delayMs);
        bool faulted = false;
        const int64_t end = clock.NowMs() + kHamlibAnswerMs + kRigctldCheckMs + 2000;
        while (clock.NowMs() < end && !(faulted = !RigctldLinkWell(&radio))) {
            hz += 50; // a Doppler shift moving on: every tick sends
            Tune(hz, 0);
            peer.WaitQuiet();
            clock.Advance(kVirtualStepMs);
        }
        if (row.fault.empty()) {
            EXPECT_FALSE(faulted) << radio.fault;
            EXPECT_TRUE(PollUntil([this] { return Tuned(); }, 3000)) << radio.fault;
            EXPECT_EQ(Settings().back(), "F " + std::to_string(hz));
        } else {
            EXPECT_TRUE(faulted);
            EXPECT_EQ(radio.fault, row.fault);
            EXPECT_EQ(RigctldLinkStatus(&radio), "No radio: " + row.fault);
        }
        peer.SetMode(PeerMode::ANSWER);
        peer.SetDelayMs(0);
        EXPECT_TRUE(PollUntil([this] { return Tuned(); }, kHamlibRetryMs + 3000)) << radio.fault;
    }
}

// A radio without a split VFO still receives: the receive frequency is set and checked, the
// link stays well, and the operator is told "No split" with the reason, for as long as an
// uplink is wanted; a mode without one leaves nothing to tell.
TEST_F(RigctldLinkTest, ARefusedSplitLeavesReceiveTuning) {
    peer.SetMode(PeerMode::NO_SPLIT);
    TuneRigctldLink(&radio, 437810953, 145986348, false);
    const auto checked = [this] {
        const std::vector<std::string> commands = peer.Commands();
        const auto split = std::find(commands.begin(), commands.end(), "S 1 VFOB");
        return split != commands.end() && std::find(split, commands.end(), "f") != commands.end();
    };
    ASSERT_TRUE(PollUntil([&] { return checked() && RigctldLinkSettled(&radio); }, 3000))
        << radio.fault;
    TuneRigctldLink(&radio, 437810853, 145986448, false); // 100 Hz on: receive only
    ASSERT_TRUE(PollUntil([this] { return RigctldLinkSettled(&radio); }, 3000)) << radio.fault;
    const std::vector<std::string> expected = {"F 437810953", "S 1 VFOB", "F 437810853"};
    EXPECT_EQ(Settings(), expected);
    EXPECT_TRUE(RigctldLinkWell(&radio)) << radio.fault;
    EXPECT_EQ(RigctldLinkStatus(&radio), "No split: " + name + " refused split (RPRT -11)");
    TuneRigctldLink(&radio, 437810853, 0, false);
    EXPECT_EQ(RigctldLinkStatus(&radio), "");
}

// A fault stays told until a command succeeds again: a peer that never answers shows "No
// radio" without a break, the new connections between included.
TEST_F(RigctldLinkTest, ALastingFaultIsToldWithoutABreak) {
    TuneRigctldLink(&radio, 145900000, 0, false);
    ASSERT_TRUE(PollUntil([this] { return Tuned(); }, 3000)) << radio.fault;
    peer.SetMode(PeerMode::SILENT);
    TuneRigctldLink(&radio, 145901000, 0, false);
    ASSERT_TRUE(PollUntil([this] { return !RigctldLinkWell(&radio); }, kHamlibAnswerMs + 3000));
    const int connections = peer.Connections();
    bool broke = false;
    PollUntil([&] {
        broke = broke || RigctldLinkWell(&radio) || RigctldLinkStatus(&radio).rfind("No radio", 0);
        return false;
    }, 3 * (kHamlibAnswerMs + kHamlibRetryMs));
    EXPECT_GT(peer.Connections(), connections + 1) << "it was tried again meanwhile";
    EXPECT_FALSE(broke) << "the strip looked well between two faults";
    peer.SetMode(PeerMode::ANSWER);
    EXPECT_TRUE(PollUntil([this] { return Tuned(); }, kHamlibRetryMs + 4000)) << radio.fault;
}

// A round trip of 1.6 s, a remote station's: too long for the default deadline, and well
// within one of 3 s.
TEST_F(RigctldLinkTest, TheAnswerDeadlineIsTheLinks) {
    for (const int64_t timeoutMs : {kHamlibAnswerMs, int64_t{3000}}) {
        SCOPED_TRACE(timeoutMs);
        CloseRigctldLink(&radio);
        radio = RigctldLink{};
        SetUpRigctldLink(&radio, "127.0.0.1", peer.Port(), name, kStepHz);
        SetHamlibAnswerTimeout(&radio.link, timeoutMs);
        peer.SetDelayMs(1600);
        TuneRigctldLink(&radio, 145900000 + timeoutMs, 0, false);
        const bool tuned = PollUntil([this] { return Tuned(); }, 8000);
        EXPECT_EQ(tuned, timeoutMs > 1600) << radio.fault;
        if (!tuned) {
            EXPECT_EQ(radio.fault, "no answer from " + name);
        }
    }
}

// A satellite radio's two receivers without VFO mode: Main selected for the downlink, Sub for
// the uplink. A one-VFO radio: the downlink while receiving, the uplink while the radio
// reports PTT. On a split radio nothing is written while it transmits, unless asked to.
TEST_F(RigctldLinkTest, DuplexSimplexAndTransmitting) {
    radio.vfo = RadioVfo::DUPLEX;
    TuneRigctldLink(&radio, 437810953, 145986348, false);
    ASSERT_TRUE(PollUntil([this] { return Tuned(); }, 3000)) << radio.fault;
    const std::vector<std::string> duplex = {"V Main", "F 437810953", "V Sub", "F 145986348"};
    std::vector<std::string> settings = Settings(true);
    settings.resize(std::min(settings.size(), duplex.size())); // the dials' reading follows
    EXPECT_EQ(settings, duplex);

    CloseRigctldLink(&radio);
    radio = RigctldLink{};
    SetUpRigctldLink(&radio, "127.0.0.1", peer.Port(), name, kStepHz);
    radio.vfo = RadioVfo::SIMPLEX;
    radio.readMs = 500;
    const size_t before = peer.Commands().size();
    const auto sentSince = [&] {
        std::vector<std::string> sent;
        const std::vector<std::string> all = peer.Commands();
        for (size_t i = before; i < all.size(); ++i)
            if (all[i][0] == 'F') sent.push_back(all[i]);
        return sent;
    };
    TuneRigctldLink(&radio, 437810953, 145986348, false);
    ASSERT_TRUE(PollUntil([&] { return sentSince().size() == 1; }, 3000));
    peer.SetPtt(true);
    ASSERT_TRUE(PollUntil([&] { return sentSince().size() == 2; }, 3000));
    peer.SetPtt(false);
    ASSERT_TRUE(PollUntil([&] { return sentSince().size() == 3; }, 3000));
    const std::vector<std::string> simplex = {"F 437810953", "F 145986348", "F 437810953"};
    EXPECT_EQ(sentSince(), simplex);

    for (const bool onTx : {false, true}) {
        SCOPED_TRACE(onTx ? "RadioTuneOnTx=1" : "while transmitting");
        CloseRigctldLink(&radio);
        radio = RigctldLink{};
        SetUpRigctldLink(&radio, "127.0.0.1", peer.Port(), name, kStepHz);
        radio.readMs = 500;
        radio.tuneOnTx = onTx;
        peer.SetPtt(false);
        TuneRigctldLink(&radio, 437810953, 145986348, false);
        ASSERT_TRUE(PollUntil([this] { return Tuned(); }, 3000)) << radio.fault;
        peer.SetPtt(true);
        ASSERT_TRUE(PollUntil([this] { return radio.ptt; }, 3000));
        const size_t sent = Settings().size();
        TuneRigctldLink(&radio, 437811953, 145985348, false);
        PollUntil([] { return false; }, 1000);
        EXPECT_EQ(Settings().size(), sent + (onTx ? 2 : 0));
    }
}

} // namespace
