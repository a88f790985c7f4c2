// The operator's dial on a linear transponder, the radio's mode and tone, a transverter's
// oscillator and the radio arrangements, in a running tracker against hamlib's own rigctld
// with its dummy radio: a second client of rigctld plays the operator.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "PeerHelpers.h"
#include "TrackerFixture.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/SatPosition.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "tracking/RadioControl.h"
#include "win/Windows.h"

namespace {

constexpr int kStartAttempts = 5;
constexpr double kLightKmPerS = 299792.5;
constexpr int kMostTicksToAPass = 2000;
constexpr int64_t kWaitMs = 5000; // real time for the radio to get somewhere
constexpr const char* kLinearModes =
    "Satellite: ALPHA\nMaxPhase: 256\n"
    "Mode: B (0-255) U: 435.030-435.050 D: 145.950-145.970 R M: USB\n\n";

class RadioDialTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        path = FindRigctld();
        if (path.empty()) GTEST_SKIP() << "rigctld (Debian package libhamlib-utils) not installed";
    }
    void TearDown() override {
        TrackerTest::TearDown();
        StopRotctld(&rigctld);
    }
    void StartRigctld(const char* option = nullptr) {
        for (int attempt = 0; attempt < kStartAttempts && rigctld.pid < 0; ++attempt) {
            const uint16_t port = UnusedLoopbackPort();
            if (port != 0) StartRotctld(path, port, &rigctld, option);
        }
        ASSERT_GT(rigctld.pid, 0) << "rigctld did not start";
    }
    // The tracker in simulation, 10 s a Step!, with ALPHA selected and `keys` in the profile.
    void StartTracker(const std::string& keys) {
        profile = "[PELIK]\nSatDefault=ALPHA;\nRadio=rigctld:127.0.0.1:" +
                  std::to_string(rigctld.port) + "\n" + keys;
        ASSERT_TRUE(Start());
        app.realTime = 0;
        shellState.automatic = 0;
        app.stepMinutes = 0;
        app.stepSeconds = 10;
        SelectSat(Sat("ALPHA"));
        Pump();
    }
    double Elevation() { return SatRecordOf(SatIdOf(Sat("ALPHA")))->state.elevation; }
    void TickUntilRisen() {
        for (int tick = 0; tick < kMostTicksToAPass && !(Elevation() > 0); ++tick) {
            Choose(IDM_STEP);
            Pump();
        }
        ASSERT_GT(Elevation(), 0) << "ALPHA never rose";
    }
    void Tick() {
        Choose(IDM_STEP);
        Pump();
    }
    // The range rate over c at the program time, from the range a second either side.
    double Ratio() {
        SatRecord copy = *SatRecordOf(SatIdOf(Sat("ALPHA")));
        const double t = ClockToSeconds(&programClock.brokenDown);
        ComputeRecordViewAt(&copy, t - 1, false);
        const double before = copy.state.range;
        ComputeRecordViewAt(&copy, t + 1, false);
        return (before - copy.state.range) / 2 / kLightKmPerS;
    }
    // Runs the tracker until `done` holds or kWaitMs of real time have passed.
    template <typename Done> bool RunUntil(Done done) {
        const int64_t end = MonotonicMs() + kWaitMs;
        for (;;) {
            RunFor(100);
            if (done()) return true;
            if (MonotonicMs() >= end) return false;
            usleep(5000);
        }
    }
    // rigctld's answer to `commands`, its lines joined by blanks.
    std::string Ask(const std::string& commands, long lines) {
        std::string reply = AskRigctld(rigctld.port, commands, lines);
        for (char& c : reply)
            if (c == '\n') c = ' ';
        while (!reply.empty() && reply.back() == ' ')
            reply.pop_back();
        return reply;
    }
    bool Read(long long* receive, long long* transmit) {
        return AskRigctldFrequencies(rigctld.port, receive, transmit);
    }
    bool Near(long long value, double wanted, double within) {
        return std::fabs(static_cast<double>(value) - wanted) <= within;
    }

    std::string path;
    RotctldProcess rigctld;
};

// The operator turns the receive dial 5 kHz up while the clock stands still: after the quiet
// second the transmit frequency has gone 5 kHz down (an inverting transponder), the receive
// frequency stays where the operator left it, and both follow the Doppler shift from the new
// spot as the clock steps; the spot is kept for the next time, the transmit dial moves it the
// other way round, and one beyond the passband's edge is told.
TEST_F(RadioDialTest, TheDialIsTheOperatorsOnAnInvertingTransponder) {
    modes = kLinearModes;
    StartRigctld();
    StartTracker("RadioStep=10\n");
    TickUntilRisen();
    Key('D', MK_CONTROL);
    const double ratio = Ratio();
    const double centre = 145960000 * (1 + ratio);
    long long rx = 0, tx = 0;
    ASSERT_TRUE(RunUntil([&] {
        return Read(&rx, &tx) && Near(rx, centre, 2) && Near(tx, 435040000 * (1 - ratio), 2);
    })) << "rigctld has " << rx << " and " << tx << " (" << RadioStatusText() << ")";
    std::istringstream modesRead(Ask("m\nx\n", 4));
    std::string receiveMode, width, transmitMode;
    modesRead >> receiveMode >> width >> transmitMode;
    EXPECT_EQ(receiveMode, "USB");
    EXPECT_EQ(transmitMode, "LSB") << "the inverting uplink on the other sideband";
    int64_t shownRx = 0, shownTx = 0;
    ASSERT_TRUE(RadioTunedFrequencies(&shownRx, &shownTx));
    EXPECT_EQ(shownRx, rx) << "the strip's Dn is what the radio was set to";
    EXPECT_EQ(shownTx, tx);

    const long long turned = rx + 5000;
    const long long txBefore = tx;
    ASSERT_EQ(Ask("F " + std::to_string(turned) + "\n", 1), "RPRT 0");
    const double txWanted = txBefore - 5000 / (1 + ratio) * (1 - ratio);
    ASSERT_TRUE(RunUntil([&] { return Read(&rx, &tx) && Near(tx, txWanted, 2); }))
        << "transmit " << tx << ", wanted " << txWanted;
    EXPECT_EQ(rx, turned) << "the receive dial is left where the operator put it";

    // The spot at the satellite, and its uplink on the inverting transponder.
    const double spot = static_cast<double>(turned) / (1 + ratio);
    const double uplink = 435050000 - (spot - 145950000);
    for (int tick = 0; tick < 6 && Elevation() > 0; ++tick) {
        Tick();
        const double r = Ratio();
        ASSERT_TRUE(RunUntil([&] {
            return Read(&rx, &tx) && Near(rx, spot * (1 + r), 12) && Near(tx, uplink * (1 - r), 12);
        })) << "tick " << tick << ": rigctld has " << rx << " and " << tx << ", wanted "
            << std::llround(spot * (1 + r)) << " and " << std::llround(uplink * (1 - r));
    }

    Key('D', MK_CONTROL);
    RunFor(500);
    Key('D', MK_CONTROL);
    const double r = Ratio();
    EXPECT_TRUE(RunUntil([&] { return Read(&rx, &tx) && Near(rx, spot * (1 + r), 2); }))
        << "the kept spot: rigctld has " << rx << ", wanted " << std::llround(spot * (1 + r));
    std::ifstream kept("pelik.spt");
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str().rfind("ALPHA\tB\t", 0), 0u) << text.str();

    // A turn of the transmit dial 3 kHz down moves the spot 3 kHz up on the inverting
    // transponder: the receive frequency follows, the transmit dial stays.
    const long long txTurned = tx - 3000;
    const long long rxBefore = rx;
    ASSERT_EQ(Ask("I " + std::to_string(txTurned) + "\n", 1), "RPRT 0");
    const double rxWanted = rxBefore + 3000 / (1 - r) * (1 + r);
    EXPECT_TRUE(RunUntil([&] { return Read(&rx, &tx) && Near(rx, rxWanted, 2); }))
        << "receive " << rx << ", wanted " << rxWanted;
    EXPECT_EQ(tx, txTurned);

    ASSERT_EQ(Ask("F " + std::to_string(rx + 12000) + "\n", 1), "RPRT 0");
    EXPECT_TRUE(RunUntil([] { return std::string(RadioStatusText()) == "outside the passband"; }))
        << RadioStatusText();
}

// An FM channel with its tone, behind a 437-to-28 MHz receive converter, on a radio 120 Hz
// off: the mode and the tone read back, and each frequency is the sky's, corrected, less the
// oscillator and with the offset.
TEST_F(RadioDialTest, ModeToneOscillatorAndOffset) {
    modes = "Satellite: ALPHA\nMaxPhase: 256\n"
            "Mode: FM (0-255) U: 145.990 D: 437.800 M: FM T: 67.0\n\n";
    StartRigctld();
    StartTracker("RadioDownLO=409\nRadioOffset=-120\n");
    TickUntilRisen();
    Key('D', MK_CONTROL);
    const double ratio = Ratio();
    long long rx = 0, tx = 0;
    EXPECT_TRUE(RunUntil([&] {
        return Read(&rx, &tx) && Near(rx, 437800000 * (1 + ratio) - 409000000 - 120, 2) &&
               Near(tx, 145990000 * (1 - ratio) - 120, 2);
    })) << "rigctld has " << rx << " and " << tx;
    std::istringstream modeRead(Ask("m\nc\n", 3));
    std::string mode, width, tone;
    modeRead >> mode >> width >> tone;
    EXPECT_EQ(mode, "FM");
    EXPECT_EQ(tone, "670");
    EXPECT_STREQ(RadioStatusText(), "");
}

// Each arrangement against rigctld in VFO mode (-o), where every command names its VFO, and
// split without it: the radio reads the corrected downlink and, where it transmits, uplink.
TEST_F(RadioDialTest, EveryArrangementWorksInVfoMode) {
    const struct {
        const char* vfo;
        bool vfoMode;
        const char* read; // what a second client asks: receive, then transmit
        bool transmits;
    } rows[] = {
        {"split", true, "f VFOA\ni VFOA\n", true},
        {"duplex", true, "f Main\nf Sub\n", true},
        {"rx", true, "f VFOA\n", false},
        {"split", false, "f\ni\n", true},
    };
    for (const auto& row : rows) {
        std::string trace = row.vfo;
        if (row.vfoMode) trace += " in VFO mode";
        SCOPED_TRACE(trace);
        StartRigctld(row.vfoMode ? "-o" : nullptr);
        StartTracker(std::string("RadioVfo=") + row.vfo + "\n");
        TickUntilRisen();
        Key('D', MK_CONTROL);
        const double ratio = Ratio();
        const long long wantedRx = std::llround(437800000 * (1 + ratio));
        const long long wantedTx = std::llround(145990000 * (1 - ratio));
        std::string answer;
        std::string wanted = std::to_string(wantedRx);
        if (row.transmits) wanted += ' ' + std::to_string(wantedTx);
        EXPECT_TRUE(RunUntil([&] {
            answer = Ask(row.read, row.transmits ? 2 : 1);
            return answer == wanted;
        })) << "rigctld has " << answer << ", wanted " << wanted;
        RunFor(1000);
        EXPECT_STREQ(RadioStatusText(), "");
        TrackerTest::TearDown();
        StopRotctld(&rigctld);
        TrackerTest::SetUp();
    }
}

} // namespace
