/*
 * Plays the far end of the rotator and radio links over loopback TCP, either with a scripted
 * thread or with real daemons. The scripted peer serves one client at a time from a poll loop: it
 * records each line and answers by the mode in force, at once or when the links' clock reaches the
 * due time. Tests steer it through atomics and wait for it by counting its idle rounds. Delays
 * follow the links' clock, which a test can hold still, while limits on threads and processes run
 * on real monotonic time.
 */
#include "PeerHelpers.h"

#include "tracking/HamlibSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn; POSIX leaves the declaration to the program.
extern char** environ;

namespace {

constexpr int64_t kFakePeerLifetimeMs = 60000;
constexpr int kPeerPollMs = 2;          // a round of the stand-in with nothing to read
constexpr int64_t kQuietWaitMs = 30000; // only a stalled machine keeps a stand-in that long
constexpr int64_t kStartWaitMs = 5000;
constexpr int kStartPollMs = 20;
constexpr int64_t kStopWaitMs = 2000;
constexpr size_t kFloodBytes = 4096;
constexpr size_t kHugeLineBytes = 1 << 20;

// Port 0 leaves the choice to the kernel at bind; getsockname then tells which port it was.
sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// As much as the socket takes without waiting: a stand-in blocked on a client that does not
// read (the megabyte line) would never be quiet.
void SendText(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n =
            send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        // A full socket buffer ends up here as well as a lost client, and the rest of the text is
        // dropped. MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
        // SIGPIPE that would end the test program.
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

bool Connectable(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const sockaddr_in address = Loopback(port);
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

} // namespace

// The socket is closed before the return, so the port is a pick and not a reservation.
uint16_t UnusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Whole milliseconds, rounded down: 12 s and 345678901 ns give 12345.
int64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

namespace {

constexpr int64_t kNsPerMs = 1000000;
std::atomic<int64_t> virtualNowNs{0}; // read by the stand-ins' threads too

int64_t VirtualNowNs() {
    return virtualNowNs;
}

} // namespace

VirtualLinkClock::VirtualLinkClock() {
    // Set before the clock is installed, so that no link reads the zero the counter starts with.
    virtualNowNs = MonotonicNs(); // any start; a real one reads well in a debugger
    SetLinkClock(VirtualNowNs);
}

VirtualLinkClock::~VirtualLinkClock() {
    SetLinkClock(nullptr);
}

void VirtualLinkClock::Advance(int64_t ms) {
    virtualNowNs += ms * kNsPerMs;
}

int64_t VirtualLinkClock::NowMs() const {
    return virtualNowNs / kNsPerMs;
}

// The first round counted may have begun before the client's last bytes arrived; the second began
// after this call and would have found them. Answers held for a later time on the links' clock
// don't prevent quiet, or a test holding that clock still would wait here in vain.
void FakeRotctld::WaitQuiet() const {
    const uint64_t start = quietRounds_;
    const int64_t end = MonotonicMs() + kQuietWaitMs;
    while (quietRounds_ < start + 2 && running_ && MonotonicMs() < end)
        usleep(kPeerPollMs * 100);
}

// On failure the port stays 0 and no thread starts; running_ is then false, so WaitQuiet returns
// at once.
FakeRotctld::FakeRotctld() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    // Set here and not in the thread, or a WaitQuiet right after construction could take the peer
    // for a stopped one.
    running_ = true;
    thread_ = std::thread([this] { Run(); });
}

FakeRotctld::~FakeRotctld() {
    // The thread sees this after at most one poll. The listener is closed only after the join,
    // since the thread polls it until then.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::vector<std::string> FakeRotctld::Commands() {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

// Runs on the peer's thread alone, so position and frequencies need no lock. The mode is read now,
// not when the line came: a held line is answered by the mode in force when it falls due.
void FakeRotctld::Answer(int client, const std::string& line) {
    char text[64];
    switch (mode_.load()) {
    case PeerMode::TWICE:
    case PeerMode::ANSWER:
    case PeerMode::NO_SPLIT:
        if (mode_ == PeerMode::NO_SPLIT && (line[0] == 'S' || line[0] == 'I')) {
            SendText(client, "RPRT -11\n"); // hamlib's "feature not available"
        } else if (line == "p") {
            std::snprintf(text, sizeof text, "%.2f\n%.2f\n", azimuth_, elevation_);
            SendText(client, text);
        } else if (line.rfind("P ", 0) == 0) {
            // "P 180 95" parses as 180 and 95; the elevation is out of range, so the answer is -1
            // and the old position stays.
            char* end = nullptr;
            const double az = std::strtod(line.c_str() + 2, &end);
            const double el = std::strtod(end, &end);
            const bool good = *end == '\0' && el >= 0 && el <= 90;
            if (good) {
                azimuth_ = az;
                elevation_ = el;
            }
            SendText(client, good ? "RPRT 0\n" : "RPRT -1\n");
        } else if (line == "f" || line == "i") {
            SendText(client, std::to_string(frequency_[line == "i" ? 1 : 0]) + "\n");
        } else if (line.rfind("F ", 0) == 0 || line.rfind("I ", 0) == 0) {
            frequency_[line[0] == 'I' ? 1 : 0] = std::atoll(line.c_str() + 2);
            SendText(client, "RPRT 0\n");
        } else if (line == "S 1 VFOB" || line == "V Main" || line == "V Sub") {
            SendText(client, "RPRT 0\n");
        } else if (line == "t") {
            SendText(client, ptt_ ? "1\n" : "0\n");
        } else {
            SendText(client, "RPRT -4\n");
        }
        // Comes after whichever answer was chosen: "p" yields three lines, and a client reading
        // two finds the third in front of its next reply.
        if (mode_ == PeerMode::TWICE) SendText(client, "RPRT 0\n");
        break;
    case PeerMode::SILENT: break;
    case PeerMode::GARBAGE: SendText(client, "Lorem ipsum\n"); break;
    case PeerMode::FLOOD: SendText(client, std::string(kFloodBytes, 'x')); break;
    case PeerMode::HUGE_LINE: SendText(client, std::string(kHugeLineBytes, '7') + "\n"); break;
    case PeerMode::HANG_UP: break; // the caller closes
    case PeerMode::NO_ROTATOR: SendText(client, "RPRT -5\n"); break;
    }
}

void FakeRotctld::Run() {
    const int64_t end = MonotonicMs() + kFakePeerLifetimeMs;
    int client = -1;
    std::string pending;
    std::deque<Held> held; // answers of a slow peer, in order
    while (!stop_ && MonotonicMs() < end) {
        bool answered = false;
        // Only the front is looked at, so answers keep the order of their commands even when a
        // later one is due sooner.
        while (!held.empty() && LinkNowNs() >= held.front().due) {
            if (client >= 0) Answer(client, held.front().line);
            held.pop_front();
            answered = true;
        }
        pollfd entries[2] = {{listener_, POLLIN, 0}, {client, POLLIN, 0}};
        if (poll(entries, client >= 0 ? 2 : 1, kPeerPollMs) <= 0) {
            // A round that sent a held answer does not count as quiet.
            if (!answered) ++quietRounds_;
            continue;
        }
        if (entries[0].revents & POLLIN) {
            const int accepted = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                // The newest connection wins, so a link that reconnects is served even if its old
                // socket is still open. Half a line or held answers from the old one must not
                // reach the new.
                if (client >= 0) close(client);
                client = accepted;
                pending.clear();
                held.clear();
                ++connections_;
            }
            // The second poll entry still describes the previous client, so it must not be used in
            // this round.
            continue;
        }
        if (client < 0 || !(entries[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[256];
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            close(client);
            client = -1;
            held.clear();
            continue;
        }
        // TCP keeps no line bounds: "f\ni" may come first and its "\n" later, so the unfinished
        // part waits here for the next read.
        pending.append(buffer, static_cast<size_t>(n));
        size_t newline;
        while (client >= 0 && (newline = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            {
                // Recorded before any answer goes out, so a test that has seen the answer also
                // finds the command in Commands().
                std::lock_guard<std::mutex> lock(mutex_);
                commands_.push_back(line);
            }
            if (mode_ == PeerMode::HANG_UP) {
                close(client);
                client = -1;
            } else if (delayMs_ > 0 || !held.empty()) {
                // Also taken with no delay while older answers wait: after a change from 500 ms to
                // 0, the next line is due at once but still goes out behind them.
                held.push_back({LinkNowNs() + delayMs_ * kNsPerMs, line});
            } else {
                Answer(client, line);
            }
        }
    }
    if (client >= 0) close(client);
    running_ = false;
}

namespace {

// Searches PATH in order as a shell does. An empty entry, as in "/bin::/usr/bin" or after a final
// colon, means the current directory.
std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t colon = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return {};
}

// Sends `question` on a connection of its own and reads until `lines` lines have come or a
// second has passed.
std::string AskPeer(uint16_t port, const std::string& question, long lines) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    const sockaddr_in address = Loopback(port);
    std::string reply;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, question.data(), question.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(question.size())) {
        const int64_t end = MonotonicMs() + 1000;
        // Counts line ends, not reads, as one reply may arrive in pieces. A timeout or a closed
        // connection returns what came so far.
        while (MonotonicMs() < end && std::count(reply.begin(), reply.end(), '\n') < lines) {
            pollfd entry{fd, POLLIN, 0};
            if (poll(&entry, 1, 100) <= 0) continue;
            char buffer[128];
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fd);
    return reply;
}

} // namespace

std::string FindRotctld() {
    return FindProgram("rotctld");
}

std::string FindRigctld() {
    return FindProgram("rigctld");
}

bool StartRotctld(const std::string& path, uint16_t port, RotctldProcess* process,
                  const char* option) {
    const std::string portText = std::to_string(port);
    // Without an option, its null pointer ends the argument list one place early.
    const char* argv[] = {path.c_str(),     "-m",   "1",    "-T", "127.0.0.1", "-t",
                          portText.c_str(), option, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int result =
        posix_spawn(&pid, path.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    // Stored before the wait, so that StopRotctld can end the daemon if it never takes
    // connections.
    process->pid = pid;
    process->port = port;
    const int64_t end = MonotonicMs() + kStartWaitMs;
    while (MonotonicMs() < end) {
        int status = 0;
        // Looked at before connecting, since another program holding the port would accept the
        // connection too. The child is reaped here, so its pid is dropped.
        if (waitpid(pid, &status, WNOHANG) == pid) { // it gave up, perhaps the port was taken
            process->pid = -1;
            return false;
        }
        if (Connectable(port)) return true;
        usleep(kStartPollMs * 1000);
    }
    StopRotctld(process);
    return false;
}

bool PauseRotctld(RotctldProcess* process) {
    // A pid of 0 or -1 would make kill signal a whole process group or every process it may reach.
    if (process->pid <= 0 || kill(process->pid, SIGSTOP) != 0) return false;
    int status = 0; // kill only asks; waitpid tells when it has stopped
    // WUNTRACED makes waitpid report a stop as well as an end; the result is false if the process
    // ended instead.
    return waitpid(process->pid, &status, WUNTRACED) == process->pid && WIFSTOPPED(status);
}

bool ResumeRotctld(RotctldProcess* process) {
    return process->pid > 0 && kill(process->pid, SIGCONT) == 0;
}

void StopRotctld(RotctldProcess* process) {
    if (process->pid <= 0) return;
    // A stopped process would leave SIGTERM pending until it is continued.
    kill(process->pid, SIGCONT); // in case a test left it stopped
    kill(process->pid, SIGTERM);
    int status = 0;
    const int64_t end = MonotonicMs() + kStopWaitMs;
    while (waitpid(process->pid, &status, WNOHANG) == 0) {
        if (MonotonicMs() >= end) {
            // SIGKILL cannot be caught or ignored, so the wait without a limit that follows does
            // end.
            kill(process->pid, SIGKILL);
            waitpid(process->pid, &status, 0);
            break;
        }
        usleep(kStartPollMs * 1000);
    }
    // Makes a second call do nothing, rather than signal a pid that may by then belong to another
    // process.
    process->pid = -1;
}

bool AskRotctldPosition(uint16_t port, double* azimuth, double* elevation) {
    const std::string reply = AskPeer(port, "p\n", 2);
    char* end = nullptr;
    *azimuth = std::strtod(reply.c_str(), &end);
    // No digits were read, as with an empty reply or one starting "RPRT". In "180.00\n45.00\n" the
    // second strtod starts at the line end and skips it as white space.
    if (end == reply.c_str()) return false;
    const char* second = end;
    *elevation = std::strtod(second, &end);
    return end != second;
}

std::string AskRigctld(uint16_t port, const std::string& commands, long lines) {
    return AskPeer(port, commands, lines);
}

bool AskRigctldFrequencies(uint16_t port, long long* receive, long long* transmit) {
    // A rigctld busy with the program's own connection on a loaded machine may miss the
    // second; a client asks again.
    std::string reply;
    // Only an empty reply is asked for again; a partial one goes to the parsing below, which
    // returns false if a number is missing.
    for (int attempt = 0; attempt < 3 && reply.empty(); ++attempt)
        reply = AskPeer(port, "f\ni\n", 2);
    char* end = nullptr;
    *receive = std::strtoll(reply.c_str(), &end, 10);
    if (end == reply.c_str()) return false;
    const char* second = end;
    *transmit = std::strtoll(second, &end, 10);
    return end != second;
}
