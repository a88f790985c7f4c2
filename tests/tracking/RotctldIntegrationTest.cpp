// The rotctld link against hamlib's own rotctld with its dummy rotator (model 1), started on
// a free loopback port. The dummy turns at a few degrees per second, so positions are small
// and waits are polled with a generous limit; the status query polls the link.
#include "tracking/HamlibLink.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"
#include "tracking/RotctldLink.h"
#include "tracking/TrackLaw.h"

#include "PeerHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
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

// A slow link on loopback: takes one client at a time and passes what it sends to rotctld
// at once, and rotctld's answers back `delayMs` later, as over a link with that round trip.
class DelayingProxy {
  public:
    DelayingProxy(uint16_t target, int delayMs) : target_(target), delayMs_(delayMs) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 4) != 0)
            return;
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~DelayingProxy() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    uint16_t Port() const { return port_; }

  private:
    struct Held {
        int64_t due; // ms, monotonic
        std::string bytes;
    };
    static int ConnectTo(uint16_t port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }
    void Run() {
        int client = -1;
        int server = -1;
        std::deque<Held> held;
        char buffer[4096];
        while (!stop_) {
            pollfd fds[3] = {{listener_, POLLIN, 0}, {client, POLLIN, 0}, {server, POLLIN, 0}};
            poll(fds, 3, 10);
            if (fds[0].revents & POLLIN) {
                const int taken = accept(listener_, nullptr, nullptr);
                if (client >= 0) close(client);
                if (server >= 0) close(server);
                client = taken;
                server = ConnectTo(target_);
                held.clear();
            }
            if (client >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    close(client);
                    client = -1;
                } else if (server >= 0) {
                    send(server, buffer, static_cast<size_t>(got), MSG_NOSIGNAL);
                }
            }
            if (server >= 0 && (fds[2].revents & (POLLIN | POLLHUP))) {
                const ssize_t got = recv(server, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    close(server);
                    server = -1;
                } else {
                    held.push_back(
                        {MonotonicMs() + delayMs_, std::string(buffer, static_cast<size_t>(got))});
                }
            }
            while (!held.empty() && held.front().due <= MonotonicMs()) {
                if (client >= 0)
                    send(client, held.front().bytes.data(), held.front().bytes.size(),
                         MSG_NOSIGNAL);
                held.pop_front();
            }
        }
        if (client >= 0) close(client);
        if (server >= 0) close(server);
    }

    uint16_t target_;
    int delayMs_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

uint16_t runningPort = 0; // the rotctld of the test under way

uint16_t RotctldPort() {
    return runningPort;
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
    void Open(const char* elevationLimit = nullptr, const char* threshold = nullptr) {
        const std::string value = "rotctld:127.0.0.1:" + std::to_string(rotctld.port);
        RotatorConfig config = ParseRotatorSetting(value.c_str()).config;
        std::string reason;
        ASSERT_TRUE(
            ParseRotatorLimits(nullptr, elevationLimit, threshold, &config.limits, &reason));
        runningPort = rotctld.port;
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

// A pass in 20 s, at the angular speeds of a low satellite's culmination and below what the
// dummy turns: the azimuth swings 30 degrees at up to 2.5 degrees a second in the middle, the
// elevation rises to 12 degrees and sets.
constexpr double kPassS = 20;
TrackDirection PassAt(double t) {
    return {10 + 15 * (1 + std::tanh((t - kPassS / 2) / 6)), 12 * std::sin(M_PI * t / kPassS)};
}

// The worst pointing error (degrees, the larger axis) of the dummy, read back by a second
// client, against the pass at the moment it is read, following it as the dialog does: at each
// tick the targets, sent when they moved by the threshold, `ahead` of the satellite or not.
double WorstPointingError(bool ahead, double threshold) {
    constexpr int64_t kTickMs = 20;
    constexpr int64_t kSampleMs = 150;
    constexpr int64_t kSettleMs = 1000; // the first moves from the start
    const int64_t start = MonotonicMs();
    int64_t nextSample = start + kSettleMs;
    double worst = 0;
    for (int64_t now = start; now - start < static_cast<int64_t>(kPassS * 1000);
         now = MonotonicMs()) {
        const double t = static_cast<double>(now - start) / 1000;
        const double lead = ahead ? LeadSeconds(PassAt(t), PassAt(t + 1), threshold) : 0;
        const TrackDirection target = PassAt(t + lead);
        MoveAzimuthTo(target.azimuth, 0);
        MoveElevationTo(target.elevation, 0);
        SendRotatorTargets(false);
        PollRotator();
        if (now >= nextSample) {
            double azimuth = 0, elevation = 0;
            const int64_t asked = MonotonicMs();
            if (AskRotctldPosition(RotctldPort(), &azimuth, &elevation)) {
                const double read = static_cast<double>(asked + MonotonicMs()) / 2000 -
                                    static_cast<double>(start) / 1000;
                const TrackDirection truth = PassAt(read);
                worst = std::max({worst, std::fabs(azimuth - truth.azimuth),
                                  std::fabs(elevation - truth.elevation)});
            }
            nextSample += kSampleMs;
        }
        usleep(kTickMs * 1000);
    }
    return worst;
}

} // namespace

// Commanded half a command interval ahead, the antenna is never much more than half the
// threshold off the satellite; commanded where the satellite is, it trails by the threshold.
TEST_F(RotctldIntegration, CommandedAheadTheAntennaStaysOnTheSatellite) {
    constexpr double kThreshold = 4; // degrees: large beside the dummy's own lag and the reads'
    Open(nullptr, "4");
    const struct {
        bool ahead;
        const char* name;
    } runs[] = {{false, "where the satellite is"}, {true, "half an interval ahead"}};
    double worst[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        Command(PassAt(0).azimuth, PassAt(0).elevation);
        ASSERT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady) << RotatorFault();
        worst[run] = WorstPointingError(runs[run].ahead, kThreshold);
        std::printf("worst pointing error, commanded %s: %.2f degrees\n", runs[run].name,
                    worst[run]);
    }
    // Half the threshold, and a degree for the dummy's turning and the reads' timing: a bound
    // the antenna trailing the satellite does not keep.
    constexpr double kBound = kThreshold / 2 + 1;
    EXPECT_LE(worst[1], kBound);
    EXPECT_GT(worst[0], kBound) << "trailing, it is behind by the threshold";
}

// rotctld 1.6 s away: lost with the default answer deadline of 1.5 s, followed with
// RotatorTimeout=3.
TEST_F(RotctldIntegration, ARotctldWithALongRoundTripWorksWithALongerDeadline) {
    const struct {
        const char* timeout;
        bool follows;
    } rows[] = {{nullptr, false}, {"3", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.timeout ? row.timeout : "default");
        DelayingProxy proxy(rotctld.port, 1600);
        ASSERT_NE(proxy.Port(), 0);
        RotatorConfig config =
            ParseRotatorSetting(("rotctld:127.0.0.1:" + std::to_string(proxy.Port())).c_str())
                .config;
        std::string reason;
        ASSERT_TRUE(ParseRotatorTimeout(row.timeout, &config.limits, &reason)) << reason;
        UseRotator(OpenRotator(config, nullptr, &reason));
        if (row.follows) {
            ASSERT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady) << RotatorFault();
            Command(7.5, 3);
            EXPECT_EQ(StatusWithin(kReady, kArriveLimitMs), kReady) << RotatorFault();
            double azimuth = 0, elevation = 0;
            ASSERT_TRUE(AskRotctldPosition(rotctld.port, &azimuth, &elevation));
            EXPECT_NEAR(azimuth, 7.5, 1.0);
            EXPECT_NEAR(elevation, 3, 1.0);
        } else {
            const std::string lost = "no answer from 127.0.0.1:" + std::to_string(proxy.Port());
            const int64_t end = MonotonicMs() + kArriveLimitMs;
            while (RotatorFault() != lost && MonotonicMs() < end) {
                PollRotator();
                usleep(kStatusPollMs * 1000);
            }
            EXPECT_EQ(RotatorFault(), lost);
        }
        ShutdownRotator();
    }
}
