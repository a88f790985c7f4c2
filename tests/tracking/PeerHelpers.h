// Network peers for the hamlib link tests, all on 127.0.0.1: a free port, a scripted stand-in
// for rotctld and rigctld that can be made to fall silent, talk nonsense, answer late or hang
// up, and real rotctld and rigctld processes from hamlib.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// A loopback port nothing listens on just now (the kernel's pick), or 0.
uint16_t UnusedLoopbackPort();

// Milliseconds on the monotonic clock.
int64_t MonotonicMs();

// The links' clock while it lives: it stands still until the test moves it, so that a link's
// deadline, retry or period passes when the test says and no test waits one out.
class VirtualLinkClock {
  public:
    VirtualLinkClock();
    ~VirtualLinkClock(); // the monotonic clock again
    VirtualLinkClock(const VirtualLinkClock&) = delete;
    VirtualLinkClock& operator=(const VirtualLinkClock&) = delete;

    void Advance(int64_t ms);
    int64_t NowMs() const;
};

// How far the links' clock moves between two polls of PollOnLinkClock: a tenth of the
// shortest deadline, as the dialog's timer polls.
constexpr int64_t kVirtualStepMs = 100;

enum class PeerMode : uint8_t {
    ANSWER,     // like rotctld's dummy, but standing on a position at once; refuses el > 90
    SILENT,     // reads commands, answers nothing
    GARBAGE,    // answers every command with a line of nonsense
    FLOOD,      // answers with 4 KB without a line end
    HUGE_LINE,  // answers with a line of 1 MB
    TWICE,      // answers as ANSWER does, then "RPRT 0" more: out of step
    HANG_UP,    // closes the connection on every command
    NO_ROTATOR, // rotctld without its rotator: every command answered "RPRT -5"
    NO_SPLIT,   // as ANSWER, but a radio without a split VFO: "S" and "I" answered "RPRT -11"
};

// A rotctld stand-in on its own thread. It stops by itself when destroyed, and after
// kFakePeerLifetimeMs in any case.
class FakeRotctld {
  public:
    FakeRotctld();
    ~FakeRotctld();
    FakeRotctld(const FakeRotctld&) = delete;
    FakeRotctld& operator=(const FakeRotctld&) = delete;

    uint16_t Port() const { return port_; }
    void SetMode(PeerMode mode) { mode_ = mode; }
    // Every answer waits this long first on the links' clock, as over a slow link.
    void SetDelayMs(int ms) { delayMs_ = ms; }
    // What a radio stand-in answers to "t": the operator transmitting or not.
    void SetPtt(bool on) { ptt_ = on; }
    std::vector<std::string> Commands(); // every line received, in order
    int Connections() const { return connections_; }
    // Returns once the stand-in has read and answered everything sent to it so far (it went
    // round twice with nothing to read), or it has stopped. What it answered is then waiting
    // in the client's socket.
    void WaitQuiet() const;

  private:
    struct Held {
        int64_t due; // ns on the links' clock
        std::string line;
    };
    void Run();
    void Answer(int client, const std::string& line);

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<PeerMode> mode_{PeerMode::ANSWER};
    std::atomic<int> delayMs_{0};
    std::atomic<bool> ptt_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<uint64_t> quietRounds_{0}; // rounds that found nothing to read
    std::atomic<bool> running_{false};      // its thread goes round
    std::mutex mutex_;
    std::vector<std::string> commands_;
    double azimuth_ = 0;                              // degrees
    double elevation_ = 0;                            // degrees
    long long frequency_[2] = {145900000, 435100000}; // Hz, main and split VFO
    std::thread thread_;
};

// Polls (`poll`) until `done` holds or `ms` have passed on the links' clock; between two
// polls the peer answers all it was sent (in real time, however long it takes) and then the
// clock moves kVirtualStepMs. On return the peer has read all it was sent.
template <class Poll, class Done>
bool PollOnLinkClock(VirtualLinkClock* clock, const FakeRotctld& peer, Poll poll, Done done,
                     int64_t ms) {
    const int64_t end = clock->NowMs() + ms;
    for (;;) {
        poll();
        const bool met = done();
        peer.WaitQuiet();
        if (met) return true;
        if (clock->NowMs() >= end) return false;
        clock->Advance(kVirtualStepMs);
    }
}

// The path of hamlib's rotctld or rigctld, or empty when it is not installed.
std::string FindRotctld();
std::string FindRigctld();

// A real rotctld or rigctld with the dummy rotator or radio (model 1) on 127.0.0.1:port.
struct RotctldProcess {
    pid_t pid = -1;
    uint16_t port = 0;
};

// Starts it (the program at `path`) and waits (at most a few seconds) until it takes connections.
// `option`, where given, is one more argument for the daemon (rigctld's "-o": VFO mode).
bool StartRotctld(const std::string& path, uint16_t port, RotctldProcess* process,
                  const char* option = nullptr);
void StopRotctld(RotctldProcess* process);
// Stops the process (SIGSTOP) and returns once it has stopped; its sockets stay open.
bool PauseRotctld(RotctldProcess* process);
bool ResumeRotctld(RotctldProcess* process);

// Asks rotctld on 127.0.0.1:port for its position ("p") on a connection of its own, as a
// second client would; false if it does not answer within a second.
bool AskRotctldPosition(uint16_t port, double* azimuth, double* elevation);

// Asks the radio behind rigctld on 127.0.0.1:port for its frequencies ("f" and "i") on a
// connection of its own, as a second client would; false if it does not answer in a second.
bool AskRigctldFrequencies(uint16_t port, long long* receive, long long* transmit);
// Sends `commands` to rigctld on a connection of its own and gives back the first `lines`
// lines of what it answers (less when it stops answering for a second).
std::string AskRigctld(uint16_t port, const std::string& commands, long lines);
