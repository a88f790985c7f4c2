// The radio's error over a real-time pass, against python3-sgp4: a low satellite with a
// 45-degree pass over the fixture's station, its elements the example two-line set, the
// tracker running in real time on the layer's virtual clock, rigctld's dummy radio read by a
// second client every 100 ms. The truth is the downlink at 437.8 MHz shifted by the range rate
// python3-sgp4 gives at each moment (truth/RangeRates.py). Two figures: the error of each
// correction when it lands (within 20 Hz), and the largest at any reading, which grows with
// RadioCycle as the satellite's range rate changes between corrections.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>
#include <vector>

#include "PeerHelpers.h"
#include "TrackerFixture.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "tracking/RadioControl.h"
#include "win/Windows.h"

namespace {

constexpr const char* kLine1 =
    "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126";
constexpr const char* kLine2 =
    "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425";
constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartAttempts = 5;
constexpr uint32_t kReadEveryMs = 100;
constexpr int kReadsPerAsk = 1; // every poll of the test asks the radio
constexpr double kCorrectionWithinHz = 20;
// Near culmination the shift at 437.8 MHz changes by some 140 Hz a second: between two
// corrections of the default 1 s cycle, with the 10 Hz step, the radio is never further off.
constexpr double kAnyMomentWithinHz = 30;

std::string Output(const std::string& command) {
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    pclose(pipe);
    return out;
}

std::string Script() {
    return std::string(PELIK_TRUTH_DIR) + "/RangeRates.py";
}

std::string Arguments() {
    return std::string(" '") + kLine1 + "' '" + kLine2 + "' 10 45 120 ";
}

class RadioCycleTest : public TrackerTest {
  protected:
    // The layer's virtual clock, ms since 1970.
    int64_t NowMs() const { return epoch * 1000 + static_cast<int64_t>(GetTickCount()); }
    void SetUp() override {
        TrackerTest::SetUp();
        path = FindRigctld();
        if (path.empty()) GTEST_SKIP() << "rigctld (Debian package libhamlib-utils) not installed";
        if (Output(std::string(kPython) + " -c 'import sgp4; print(1)'") != "1\n")
            GTEST_SKIP() << "python3-sgp4 not installed";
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
    std::string path;
    RotctldProcess rigctld;
};

TEST_F(RadioCycleTest, ARealTimePassWithinTwentyHertzOfTheTruth) {
    long long aos = 0, los = 0;
    double top = 0;
    const std::string pass =
        Output(std::string(kPython) + " " + Script() + " pass" + Arguments() + "1797724800");
    ASSERT_EQ(std::sscanf(pass.c_str(), "%lld %lld %lf", &aos, &los, &top), 3) << pass;
    elements = std::string("OSPREY-2\r\n") + kLine1 + "\r\n" + kLine2 + "\r\n";
    modes = "Satellite: OSPREY-2\nMaxPhase: 256\nMode: FM (0-255) U: 145.990 D: 437.800\n\n";
    epoch = aos - 20;
    profile = "[PELIK]\nSatDefault=OSPREY-2;\nRadio=rigctld:127.0.0.1:" +
              std::to_string(rigctld.port) + "\n";
    ASSERT_TRUE(Start());
    app.realTime = 1;
    shellState.automatic = 1;
    app.stepMinutes = 0;
    app.stepSeconds = 5;
    SelectSat(Sat("OSPREY-2"));
    Choose(IDM_STEP); // runs in real time
    Key('D', MK_CONTROL);
    RunFor(1000);

    std::vector<std::pair<int64_t, long long>> reads; // ms since 1970, Hz
    int polls = 0;
    while (NowMs() < los * 1000) {
        RunFor(kReadEveryMs);
        usleep(2000); // the radio's answers come in real time
        if (++polls % kReadsPerAsk != 0) continue;
        const std::string answer = AskRigctld(rigctld.port, "f\n", 1);
        char* end = nullptr;
        const long long receive = std::strtoll(answer.c_str(), &end, 10);
        if (end == answer.c_str()) continue;
        // Until the link is up and the first correction has landed the dummy radio holds its
        // own frequency, far from the satellite's: a loaded machine may take over a second to
        // connect. The readings count from the first correction on.
        if (reads.empty() && std::llabs(receive - 437800000LL) > 1000000LL) continue;
        reads.emplace_back(NowMs(), receive);
    }
    ASSERT_GT(reads.size(), 500u);
    const std::string times = "times.txt";
    {
        std::ofstream out(times);
        out << std::fixed << std::setprecision(3);
        for (const auto& [ms, hz] : reads) {
            out << (ms - static_cast<int64_t>(kReadEveryMs)) / 1000.0 << "\n";
            out << ms / 1000.0 << "\n";
        }
    }
    const std::string truthText = Output(std::string(kPython) + " " + Script() + " truth" +
                                      Arguments() + "437.8 < " + times);
    std::map<int64_t, double> truth; // ms, Hz
    size_t at = 0;
    while (at < truthText.size()) {
        double t = 0, hz = 0;
        if (std::sscanf(truthText.c_str() + at, "%lf %lf", &t, &hz) == 2)
            truth[std::llround(t * 1000)] = hz;
        at = truthText.find('\n', at);
        if (at == std::string::npos) break;
        ++at;
    }
    ASSERT_GE(truth.size(), reads.size());
    double worst = 0, worstCorrection = 0;
    int corrections = 0;
    for (size_t i = 1; i < reads.size(); ++i) {
        const auto [ms, hz] = reads[i];
        const double now = std::fabs(static_cast<double>(hz) - truth[ms]);
        worst = std::max(worst, now);
        if (hz == reads[i - 1].second) continue;
        // A correction landed since the reading before; taken where it is nearer the truth, at
        // this reading or 100 ms before it, since it came at a poll between the two.
        const double before =
            std::fabs(static_cast<double>(hz) - truth[ms - static_cast<int64_t>(kReadEveryMs)]);
        worstCorrection = std::max(worstCorrection, std::min(now, before));
        ++corrections;
    }
    std::printf("radio error over a %.1f-degree real-time pass at 437.8 MHz: %d corrections, "
                "each within %.1f Hz when it lands; %.1f Hz at most at any of %zu readings\n",
                top, corrections, worstCorrection, worst, reads.size());
    EXPECT_GT(corrections, 100);
    EXPECT_LE(worstCorrection, kCorrectionWithinHz);
    EXPECT_LE(worst, kAnyMomentWithinHz) << "corrected once a second whatever the map's step";
}

} // namespace
