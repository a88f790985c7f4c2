// Radio tuning in a running tracker against hamlib's own rigctld with its dummy radio
// (model 1) on a free loopback port: following a low satellite through a pass in simulation,
// what a second client of rigctld reads ("f", and "i" for the split VFO) is the downlink and
// the uplink each corrected by its own Doppler shift at the tick's moment, within 2 Hz, at
// every tick; with a large step nothing is sent until the value has moved by it; rigctld
// stopped shows "No radio" and tuning goes on by itself once it runs again. The expected
// values come from the satellite's range a second either side of the tick, not from the
// program's Doppler shift.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PeerHelpers.h"
#include "TrackerFixture.h"
#include "display/InfoText.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/SatPosition.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "tracking/RadioControl.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

constexpr int kStartAttempts = 5;
constexpr double kLightKmPerS = 299792.5; // the program's speed of light
constexpr double kDownlinkMHz = 437.8;    // ALPHA's FM mode in the fixture
constexpr double kUplinkMHz = 145.99;
constexpr uint16_t kTickSeconds = 10;
constexpr int kMostTicksToAPass = 2000; // a day in minutes: a low satellite rises before
constexpr int64_t kTunedWithinMs = 3000;
constexpr size_t kTimedTicks = 50;
constexpr long long kWithinHz = 2; // the range rate from ranges 2 s apart, against the moment's

// "median M, longest L" of tick times.
std::string Figures(std::vector<int64_t> times) {
    std::sort(times.begin(), times.end());
    if (times.empty()) return "none";
    return "median " + std::to_string(times[times.size() / 2]) + ", longest " +
           std::to_string(times.back());
}

class RadioTuningTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        path = FindRigctld();
        if (path.empty()) GTEST_SKIP() << "rigctld (Debian package libhamlib-utils) not installed";
        for (int attempt = 0; attempt < kStartAttempts && rigctld.pid < 0; ++attempt) {
            const uint16_t port = UnusedLoopbackPort();
            if (port != 0) StartRotctld(path, port, &rigctld);
        }
        ASSERT_GT(rigctld.pid, 0) << "rigctld did not start";
    }
    void TearDown() override {
        TrackerTest::TearDown();
        StopRotctld(&rigctld);
    }

    void StartWithStep(int step) {
        profile =
            "[PELIK]\nSatDefault=ALPHA;\nRadio=rigctld:127.0.0.1:" + std::to_string(rigctld.port) +
            "\nRadioStep=" + std::to_string(step) + "\n";
        ASSERT_TRUE(Start());
        app.realTime = 0; // simulation: each Step! is one tick of kTickSeconds
        shellState.automatic = 0;
        app.stepMinutes = 0;
        app.stepSeconds = tickSeconds;
        SelectSat(Sat("ALPHA"));
        Pump();
    }

    // One tick; the satellite's elevation and range after it, and the tick's time in us.
    int64_t Tick() {
        const auto start = std::chrono::steady_clock::now();
        Choose(IDM_STEP);
        Pump();
        const auto took = std::chrono::steady_clock::now() - start;
        const SatRecord* record = SatRecordOf(SatIdOf(Sat("ALPHA")));
        previousRange = range;
        range = record->state.range;
        elevation = record->state.elevation;
        phase = record->state.phase;
        return std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    }
    // Ticks without a radio until the satellite is up; the last ticks' times are kept.
    void TickUntilRisen() {
        for (int tick = 0; tick < kMostTicksToAPass && !(elevation > 0); ++tick) {
            withoutRadio.push_back(Tick());
            if (withoutRadio.size() > kTimedTicks) withoutRadio.erase(withoutRadio.begin());
        }
        ASSERT_GT(elevation, 0) << "ALPHA never rose";
    }

    // The frequencies for the moment of the last tick, from the range a second before it and
    // a second after.
    void Expected(long long* receive, long long* transmit, double downlinkMHz = kDownlinkMHz,
                  double uplinkMHz = kUplinkMHz) {
        SatRecord copy = *SatRecordOf(SatIdOf(Sat("ALPHA")));
        const double t = ClockToSeconds(&programClock.brokenDown);
        ComputeRecordViewAt(&copy, t - 1, false);
        const double before = copy.state.range;
        ComputeRecordViewAt(&copy, t + 1, false);
        const double ratio = (before - copy.state.range) / 2 / kLightKmPerS;
        *receive = std::llround(downlinkMHz * 1e6 * (1 + ratio));
        *transmit = std::llround(uplinkMHz * 1e6 * (1 - ratio));
    }

    // Lets the radio's timer run until rigctld reads `receive` and `transmit` within `within`
    // Hz, or the limit passes; what it read last is left in the arguments.
    bool TunedTo(long long receive, long long transmit, long long* read, long long* readTx,
                 long long within = kWithinHz) {
        const int64_t end = MonotonicMs() + kTunedWithinMs;
        for (;;) {
            RunFor(100);
            if (AskRigctldFrequencies(rigctld.port, read, readTx) &&
                std::llabs(*read - receive) <= within && std::llabs(*readTx - transmit) <= within)
                return true;
            if (MonotonicMs() >= end) return false;
            usleep(5000);
        }
    }

    std::string path;
    RotctldProcess rigctld;
    double range = NAN;
    double previousRange = NAN;
    double elevation = NAN;
    int phase = -1;
    uint16_t tickSeconds = kTickSeconds;
    std::vector<int64_t> withoutRadio; // us
};

TEST_F(RadioTuningTest, FollowsAPassAndOutlivesAStoppedRigctld) {
    StartWithStep(10);
    TickUntilRisen();
    ClearMessageBoxLog();
    Key('D', MK_CONTROL);
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(GetMenuState(GetMenu(app.mainWindow), IDM_RADIO_TUNING, MF_BYCOMMAND) & MF_CHECKED,
              static_cast<UINT>(MF_CHECKED));

    std::vector<int64_t> withRadio;
    int ticks = 0;
    long long receive = 0, transmit = 0, read = 0, readTx = 0;
    for (; elevation > 0 && ticks < 200; ++ticks) {
        withRadio.push_back(Tick());
        Expected(&receive, &transmit);
        ASSERT_TRUE(TunedTo(receive, transmit, &read, &readTx))
            << "tick " << ticks << ": wanted " << receive << " and " << transmit << ", rigctld has "
            << read << " and " << readTx << " (" << RadioStatusText() << ")";
        if (ticks == 20) {
            const uint16_t port = rigctld.port;
            StopRotctld(&rigctld);
            for (int down = 0; down < 3; ++down) {
                Tick();
                RunFor(500);
            }
            const std::string status = RadioStatusText();
            EXPECT_EQ(status.rfind("No radio: ", 0), 0u) << status;
            EXPECT_NE(status.find("127.0.0.1:" + std::to_string(port)), std::string::npos)
                << status;
            RECT screen{0, 0, 1024, 768};
            std::filesystem::create_directories(PELIK_TRACK_SHOTS);
            WriteScreenAreaPng(screen, PELIK_TRACK_SHOTS "/main-no-radio.png");
            ASSERT_TRUE(StartRotctld(path, port, &rigctld)) << "rigctld did not start again";
        }
    }
    EXPECT_GT(ticks, 30) << "a pass of a low satellite lasts minutes";
    EXPECT_STREQ(RadioStatusText(), "");
    std::printf("tick, us: without a radio %s; with rigctld %s\n", Figures(withoutRadio).c_str(),
                Figures(withRadio).c_str());

    // Switched off, the radio is left on the mode's own frequencies.
    Key('D', MK_CONTROL);
    EXPECT_EQ(GetMenuState(GetMenu(app.mainWindow), IDM_RADIO_TUNING, MF_BYCOMMAND) & MF_CHECKED,
              0u);
    EXPECT_TRUE(TunedTo(437800000, 145990000, &read, &readTx)) << read << " " << readTx;
}

// With a step of 2 kHz, rigctld keeps the last value sent until the corrected one has moved
// by the step from it.
TEST_F(RadioTuningTest, NothingIsSentWhileTheValueMovesLessThanTheStep) {
    constexpr long long kStep = 2000;
    StartWithStep(kStep);
    TickUntilRisen();
    Tick();
    long long receive = 0, transmit = 0, read = 0, readTx = 0;
    Expected(&receive, &transmit);
    Key('D', MK_CONTROL); // switching on sends at once, whatever the step
    ASSERT_TRUE(TunedTo(receive, transmit, &read, &readTx)) << read << " " << readTx;
    long long sent = read, sentTx = readTx;
    int held = 0, moved = 0;
    // A value within kWithinHz of the step either way may or may not have been sent.
    const auto near = [](long long moved) { return std::llabs(moved - kStep) <= kWithinHz; };
    for (int tick = 0; elevation > 0 && tick < 200; ++tick) {
        Tick();
        Expected(&receive, &transmit);
        if (near(std::llabs(receive - sent)) || near(std::llabs(transmit - sentTx))) {
            RunFor(300);
            ASSERT_TRUE(AskRigctldFrequencies(rigctld.port, &sent, &sentTx));
            continue;
        }
        const bool due = std::llabs(receive - sent) >= kStep;
        const bool dueTx = std::llabs(transmit - sentTx) >= kStep;
        ASSERT_TRUE(TunedTo(due ? receive : sent, dueTx ? transmit : sentTx, &read, &readTx,
                            due || dueTx ? kWithinHz : 0))
            << "tick " << tick << ": wanted " << receive << " and " << transmit
            << ", rigctld has " << read << " and " << readTx;
        RunFor(300); // time for a send that should not happen
        long long after = 0, afterTx = 0;
        ASSERT_TRUE(AskRigctldFrequencies(rigctld.port, &after, &afterTx));
        EXPECT_EQ(after, read) << "tick " << tick;
        EXPECT_EQ(afterTx, readTx) << "tick " << tick;
        if (!due) {
            EXPECT_EQ(read, sent) << "tick " << tick;
        }
        if (!dueTx) {
            EXPECT_EQ(readTx, sentTx) << "tick " << tick;
        }
        held += due ? 0 : 1;
        moved += due ? 1 : 0;
        sent = read;
        sentTx = readTx;
    }
    EXPECT_GT(held, 0);
    EXPECT_GT(moved, 0);
}

// Two modes 1 kHz apart and a step of 10 kHz: the mode changing at its phase boundary is sent
// at once all the same, and so is another satellite, selected.
TEST_F(RadioTuningTest, AModeChangeAndAnotherSatelliteAreSentAtOnce) {
    modes = "Satellite: ALPHA\nMaxPhase: 256\n"
            "Mode: A (0-127) U: 145.990 D: 437.800\n"
            "Mode: B (128-255) U: 145.991 D: 437.801\n\n";
    tickSeconds = 20;
    StartWithStep(10000);
    Tick();
    Key('D', MK_CONTROL);
    long long receive = 0, transmit = 0, read = 0, readTx = 0;
    const auto inA = [this] { return phase >= 0 && phase <= 127; };
    for (int tick = 0; tick < 400 && inA(); ++tick)
        Tick();
    for (int tick = 0; tick < 400 && !inA(); ++tick)
        Tick();
    ASSERT_TRUE(inA()) << "phase " << phase;
    Expected(&receive, &transmit, 437.800, 145.990);
    ASSERT_TRUE(TunedTo(receive, transmit, &read, &readTx)) << read << " " << readTx;
    for (int tick = 0; tick < 400 && inA(); ++tick) {
        Tick();
        RunFor(300);
    }
    ASSERT_FALSE(inA()) << "phase " << phase;
    Expected(&receive, &transmit, 437.801, 145.991);
    EXPECT_TRUE(TunedTo(receive, transmit, &read, &readTx))
        << "mode B: wanted " << receive << " and " << transmit << ", rigctld has " << read
        << " and " << readTx;

    // BRAVO has no modes: the receive frequency, corrected, and the transmit left alone.
    ShowSat("BRAVO");
    SelectSat(Sat("BRAVO"));
    const int64_t end = MonotonicMs() + kTunedWithinMs;
    bool tuned = false;
    while (!tuned && MonotonicMs() < end) {
        RunFor(100);
        tuned = AskRigctldFrequencies(rigctld.port, &read, &readTx) &&
                std::llabs(read - 145900000) < 4000; // 145.9 MHz and its Doppler shift
        usleep(5000);
    }
    EXPECT_TRUE(tuned) << "rigctld has " << read;
    EXPECT_EQ(readTx, transmit);
}

// A radio that refuses split is still tuned on receive, and the info strip says "No split"
// with the reason instead of "No radio", after the downlink and cut at the strip's edge.
TEST_F(RadioTuningTest, ARadioWithoutSplitIsTunedOnReceiveAndSaysSo) {
    FakeRotctld peer;
    ASSERT_NE(peer.Port(), 0);
    peer.SetMode(PeerMode::NO_SPLIT);
    profile =
        "[PELIK]\nSatDefault=ALPHA;\nRadio=rigctld:127.0.0.1:" + std::to_string(peer.Port()) + "\n";
    clientWidth = 640; // too narrow for the whole status
    ASSERT_TRUE(Start());
    SelectSat(Sat("ALPHA"));
    Pump();
    Key('D', MK_CONTROL);
    const std::string expected =
        "No split: 127.0.0.1:" + std::to_string(peer.Port()) + " refused split (RPRT -11)";
    const int64_t end = MonotonicMs() + kTunedWithinMs;
    while (RadioStatusText() != expected && MonotonicMs() < end)
        RunFor(100);
    EXPECT_EQ(RadioStatusText(), expected);
    const std::vector<std::string> commands = peer.Commands();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const std::string& line) {
        return line.rfind("F 4378", 0) == 0;
    })) << "the receive frequency was not sent";
    std::filesystem::create_directories(PELIK_TRACK_SHOTS);
    WriteScreenAreaPng(RECT{0, 0, 1024, 768}, PELIK_TRACK_SHOTS "/main-no-split.png");

    // Row 2 right of the radio's receive frequency "Dn: 437.xxxxxx " holds the status as it
    // fits, drawn where it is due.
    const Surface info = WindowSurfaceCopy(app.infoWindow, true);
    const int c = app.systemMetrics.tmMaxCharWidth;
    const int l = app.systemMetrics.tmHeight + app.systemMetrics.tmExternalLeading;
    const int column = 46 + 15; // the fourth column and its downlink line
    const std::string shown = FitInfoText(expected.c_str(), info.width / c - column);
    ASSERT_EQ(shown.substr(shown.size() - 3), "...");
    const HDC windowDC = GetDC(app.infoWindow);
    const HDC dc = CreateCompatibleDC(windowDC);
    const HBITMAP bitmap = CreateCompatibleBitmap(windowDC, info.width, info.height);
    ReleaseDC(app.infoWindow, windowDC);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, info.width, info.height, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, app.textFont);
    TextOut(dc, column * c, 2 * l, shown.c_str(), static_cast<int>(shown.size()));
    std::vector<uint32_t> drawn(static_cast<size_t>(info.width * info.height));
    GetBitmapBits(bitmap, static_cast<LONG>(drawn.size() * 4), drawn.data());
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    int wrong = 0;
    for (int y = 2 * l; y < std::min(3 * l, info.height); ++y)
        for (int x = column * c; x < info.width; ++x) {
            const size_t at = static_cast<size_t>(y * info.width + x);
            if ((info.pixels[at] & 0xFFFFFF) != (drawn[at] & 0xFFFFFF)) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels of the status that differ from \"" << shown << "\"";
}

// A value that cannot be used is named in one message box and tuning stays off.
TEST_F(RadioTuningTest, ABadValueIsNamedOnce) {
    profile = "[PELIK]\nSatDefault=ALPHA;\nRadio=rigctld:ho st\n";
    ASSERT_TRUE(Start());
    ClearMessageBoxLog();
    Choose(IDM_RADIO_TUNING);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_NE(MessageBoxLog()[0].text.find("\"rigctld:ho st\""), std::string::npos)
        << MessageBoxLog()[0].text;
    EXPECT_NE(MessageBoxLog()[0].text.find("bad host name"), std::string::npos);
    EXPECT_EQ(GetMenuState(GetMenu(app.mainWindow), IDM_RADIO_TUNING, MF_BYCOMMAND) & MF_CHECKED,
              0u);
    EXPECT_STREQ(RadioStatusText(), "");
}

} // namespace
