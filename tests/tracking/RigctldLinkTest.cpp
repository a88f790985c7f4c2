// The rigctld link against a scripted stand-in on loopback: what it sends and when, and how it
// takes a peer that never answers, talks nonsense, sends a line of a megabyte or answers after
// 300 ms. A tick that tunes never waits on the network: its time is measured against the same
// tick without a radio and printed; only a generous sanity bound is asserted.
#include "tracking/RigctldLink.h"

#include "PeerHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t kSanityTickUs = 50000; // far beyond any tick that does not wait
constexpr int kPollSleepUs = 2000;
constexpr int64_t kStepHz = 10;

class RigctldLinkTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(peer.Port(), 0);
        name = "127.0.0.1:" + std::to_string(peer.Port());
        SetUpRigctldLink(&radio, "127.0.0.1", peer.Port(), name, kStepHz);
    }
    void TearDown() override { CloseRigctldLink(&radio); }

    template <typename Done> bool PollUntil(Done done, int64_t ms) {
        const int64_t end = MonotonicMs() + ms;
        for (;;) {
            PollRigctldLink(&radio);
            if (done()) return true;
            if (MonotonicMs() >= end) return false;
            usleep(kPollSleepUs);
        }
    }
    bool Tuned() { return RigctldLinkWell(&radio) && RigctldLinkSettled(&radio); }
    // What was sent that sets a frequency or split, in order.
    std::vector<std::string> Settings() {
        std::vector<std::string> sent;
        for (const std::string& command : peer.Commands())
            if (command[0] == 'F' || command[0] == 'I' || command[0] == 'S')
                sent.push_back(command);
        return sent;
    }
    // One tick and the poll that sends what it tuned, and the time they took in microseconds.
    int64_t TimedTune(int64_t receiveHz, int64_t transmitHz) {
        const auto start = std::chrono::steady_clock::now();
        TuneRigctldLink(&radio, receiveHz, transmitHz, false);
        PollRigctldLink(&radio);
        const auto took = std::chrono::steady_clock::now() - start;
        return std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    }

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

// Every fault leaves the link not well (the info strip's "No radio"), says why, costs no tick
// anything, and the link comes back by itself when the peer behaves again.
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
        int64_t longest = 0;
        bool faulted = false;
        const int64_t end = MonotonicMs() + kHamlibAnswerMs + kRigctldCheckMs + 2000;
        while (MonotonicMs() < end && !(faulted = !RigctldLinkWell(&radio))) {
            hz += 50; // a Doppler shift moving on: every tick sends
            longest = std::max(longest, TimedTune(hz, 0));
            usleep(20000);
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
        std::printf("%s: longest tick %lld us\n", row.fault.empty() ? "300 ms" : row.fault.c_str(),
                    static_cast<long long>(longest));
        EXPECT_LT(longest, kSanityTickUs);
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

// A tick's time with no radio at all, for the figures above.
TEST(RigctldTickWithoutRadio, Baseline) {
    RigctldLink radio;
    int64_t longest = 0;
    for (int tick = 0; tick < 50; ++tick) {
        const auto start = std::chrono::steady_clock::now();
        TuneRigctldLink(&radio, 145900000 + 50 * tick, 0, false);
        PollRigctldLink(&radio);
        const auto took = std::chrono::steady_clock::now() - start;
        longest = std::max<int64_t>(
            longest, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    }
    std::printf("without a radio: longest tick %lld us\n", static_cast<long long>(longest));
    EXPECT_LT(longest, kSanityTickUs);
}

} // namespace
