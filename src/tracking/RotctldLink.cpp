// The rotctld link: one TCP connection, non-blocking, one command at a time. Every operation
// gets a deadline kRotctldCallBudgetMs away and every wait (connect, send, receive) is a
// ppoll up to that deadline, so a rotctld that hangs costs one budget and then reads as gone.
// Anything unexpected (no answer, an answer out of step, the peer closing) drops the
// connection; only the status query, which runs every few seconds, connects again.
#include "tracking/RotctldLink.h"

#include "tracking/RotctldReply.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <new>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t kNanosecondsPerMs = 1000000;
constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int kFullTurn = 360;     // degrees
constexpr int kTopElevation = 180; // degrees: over the zenith to the opposite horizon
constexpr size_t kReceiveChunk = 256;
constexpr int kDrainReads = 8; // stale bytes beyond 8 chunks mean the peer is talking nonsense

struct Address {
    sockaddr_storage address;
    socklen_t length;
};

struct RotctldLink {
    std::vector<Address> addresses; // where rotctld was found, tried in order
    std::string name;               // HOST:PORT, for reasons
    int fd;                         // -1 while not connected
    bool answering;                 // the last question got an answer with a position
    bool refused;                   // rotctld refused the last position sent
    bool hasPosition;
    double position[2]; // degrees as rotctld last reported them
    int16_t target[2];  // degrees last commanded (or found at opening)
    std::string received;
};

enum class Wait : uint8_t { READY, TIMEOUT, FAILED };

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * kNanosecondsPerSecond + now.tv_nsec;
}

int64_t DeadlineAfter(int64_t ms) {
    return NowNs() + ms * kNanosecondsPerMs;
}

Wait WaitFor(int fd, short events, int64_t deadline) {
    for (;;) {
        const int64_t left = deadline - NowNs();
        if (left <= 0) return Wait::TIMEOUT;
        const timespec wait{static_cast<time_t>(left / kNanosecondsPerSecond),
                            static_cast<long>(left % kNanosecondsPerSecond)};
        pollfd entry{fd, events, 0};
        const int result = ppoll(&entry, 1, &wait, nullptr);
        if (result > 0) return Wait::READY; // errors and hang-ups show in the next call
        if (result == 0) return Wait::TIMEOUT;
        if (errno != EINTR) return Wait::FAILED;
    }
}

bool Again(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

void Drop(RotctldLink* link) {
    if (link->fd >= 0) close(link->fd);
    link->fd = -1;
    link->answering = false;
    link->received.clear();
}

// 0 when connected, else the errno of the last address tried (ETIMEDOUT: out of time).
int Connect(RotctldLink* link, int64_t deadline) {
    int error = ECONNREFUSED;
    for (const Address& to : link->addresses) {
        if (NowNs() >= deadline) return ETIMEDOUT;
        const int fd = socket(to.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = errno;
            continue;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&to.address), to.length) != 0) {
            if (errno != EINPROGRESS) {
                error = errno;
                close(fd);
                continue;
            }
            const Wait wait = WaitFor(fd, POLLOUT, deadline);
            int result = 0;
            socklen_t length = sizeof result;
            if (wait != Wait::READY)
                result = wait == Wait::TIMEOUT ? ETIMEDOUT : errno;
            else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &length) != 0)
                result = errno;
            if (result != 0) {
                error = result;
                close(fd);
                continue;
            }
        }
        const int one = 1; // commands are a few bytes: send them at once
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        link->fd = fd;
        link->received.clear();
        return 0;
    }
    return error;
}

// Bytes nobody asked for are thrown away before a command, so they cannot pass for its
// answer; reading them also tells whether the peer has closed in the meantime.
bool DrainStale(RotctldLink* link) {
    char buffer[kReceiveChunk];
    for (int read = 0; read < kDrainReads; ++read) {
        const ssize_t count = recv(link->fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count == 0) return false;
        if (count < 0) return Again(errno);
    }
    return false;
}

bool SendAll(RotctldLink* link, std::string_view command, int64_t deadline) {
    size_t sent = 0;
    while (sent < command.size()) {
        const ssize_t count =
            send(link->fd, command.data() + sent, command.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += static_cast<size_t>(count);
        } else if (count < 0 && Again(errno)) {
            if (WaitFor(link->fd, POLLOUT, deadline) != Wait::READY) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Sends one command and reads its reply. False, with the connection dropped, when it went
// wrong in any way; a REPORT or POSITION reply is left in `reply`.
bool Exchange(RotctldLink* link, std::string_view command, RotctldQuery query, int64_t deadline,
              RotctldReply* reply) {
    if (link->fd < 0) return false;
    if (!DrainStale(link) || !SendAll(link, command, deadline)) {
        Drop(link);
        return false;
    }
    link->received.clear();
    char buffer[kReceiveChunk];
    for (;;) {
        *reply = ParseRotctldReply(link->received, query);
        if (reply->kind == RotctldReplyKind::POSITION || reply->kind == RotctldReplyKind::REPORT)
            return true;
        if (reply->kind == RotctldReplyKind::GARBAGE ||
            WaitFor(link->fd, POLLIN, deadline) != Wait::READY) {
            Drop(link);
            return false;
        }
        const ssize_t count = recv(link->fd, buffer, sizeof buffer, 0);
        if (count > 0) {
            link->received.append(buffer, static_cast<size_t>(count));
        } else if (count == 0 || !Again(errno)) {
            Drop(link);
            return false;
        }
    }
}

// Whole degrees 0 to 359, like the register interface's scale. The reply parser bounds the
// position, so the truncated value fits an int32_t.
int16_t WholeAzimuth(double degrees) {
    const int32_t whole = static_cast<int32_t>(std::trunc(degrees));
    return static_cast<int16_t>((whole % kFullTurn + kFullTurn) % kFullTurn);
}

int16_t WholeElevation(double degrees) {
    const int32_t whole = static_cast<int32_t>(std::trunc(degrees));
    return static_cast<int16_t>(whole < 0 ? 0 : whole > kTopElevation ? kTopElevation : whole);
}

bool AskPosition(RotctldLink* link, int64_t deadline) {
    RotctldReply reply{};
    if (!Exchange(link, kRotctldGetPosition, RotctldQuery::GET_POSITION, deadline, &reply))
        return false;
    // A negative RPRT: rotctld is there but its rotator does not answer it.
    link->answering = reply.kind == RotctldReplyKind::POSITION;
    if (!link->answering) return false;
    link->position[0] = reply.azimuth;
    link->position[1] = reply.elevation;
    link->hasPosition = true;
    return true;
}

bool SendTargets(RotctldLink* link, int64_t deadline) {
    RotctldReply reply{};
    const std::string command = FormatSetPosition(link->target[0], link->target[1]);
    if (!Exchange(link, command, RotctldQuery::SET_POSITION, deadline, &reply)) return false;
    link->refused = reply.code < 0;
    return !link->refused;
}

bool Near(const RotctldLink* link, int16_t axis) {
    double away = std::fabs(link->position[axis] - link->target[axis]);
    if (axis == 0) {
        away = std::fmod(away, kFullTurn);
        away = std::fmin(away, kFullTurn - away);
    }
    return away <= kRotctldReadyDegrees;
}

// After a reconnect the rotator is sent its last position again: a restarted rotctld knows
// nothing of what it was told before.
void PollLink(void* self, bool reconnect) {
    RotctldLink* link = static_cast<RotctldLink*>(self);
    const int64_t deadline = DeadlineAfter(kRotctldCallBudgetMs);
    if (link->fd < 0) {
        if (!reconnect || Connect(link, deadline) != 0) return;
        SendTargets(link, deadline);
        if (link->fd < 0) return;
    }
    AskPosition(link, deadline);
}

AxisState LinkState(void* self, int16_t axis) {
    const RotctldLink* link = static_cast<const RotctldLink*>(self);
    AxisState state{false, false, false};
    if (axis != 0 && axis != 1) return state;
    state.present = link->fd >= 0 && link->answering;
    state.manual = state.present && link->refused;
    state.ready = state.present && link->hasPosition && Near(link, axis);
    return state;
}

int16_t MoveLink(void* self, int16_t axis, int16_t degrees) {
    RotctldLink* link = static_cast<RotctldLink*>(self);
    if (link->fd < 0 || (axis != 0 && axis != 1)) return 0;
    link->target[axis] = axis == 0 ? WholeAzimuth(degrees) : degrees;
    return SendTargets(link, DeadlineAfter(kRotctldCallBudgetMs)) ? 1 : 0;
}

int16_t ReadLink(void* self, int16_t axis) {
    RotctldLink* link = static_cast<RotctldLink*>(self);
    if (axis != 0 && axis != 1) return -1;
    if (!AskPosition(link, DeadlineAfter(kRotctldCallBudgetMs))) return -1;
    return axis == 0 ? WholeAzimuth(link->position[0]) : WholeElevation(link->position[1]);
}

void CloseLink(void* self) {
    RotctldLink* link = static_cast<RotctldLink*>(self);
    Drop(link);
    delete link;
}

const RotatorBackend kRotctldBackend{nullptr,  nullptr,  PollLink, LinkState,
                                     MoveLink, ReadLink, CloseLink};

std::string ConnectFailure(int error, const std::string& name) {
    switch (error) {
    case ECONNREFUSED: return "nothing listening on " + name;
    case ETIMEDOUT: return "no answer from " + name;
    case ENETUNREACH:
    case EHOSTUNREACH: return "cannot reach " + name;
    default: return "cannot connect to " + name + ": " + std::strerror(error);
    }
}

// The name is looked up once, here: a lookup can wait on DNS for seconds, which the calls
// that run while tracking must not.
bool Resolve(const std::string& host, uint16_t port, std::vector<Address>* addresses,
             std::string* reason) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int result = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (result != 0) {
        *reason = result == EAI_NONAME ? "unknown host " + host
                                       : "cannot look up " + host + ": " + gai_strerror(result);
        return false;
    }
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        Address to{};
        std::memcpy(&to.address, entry->ai_addr, entry->ai_addrlen);
        to.length = entry->ai_addrlen;
        addresses->push_back(to);
    }
    freeaddrinfo(found);
    if (addresses->empty()) *reason = "unknown host " + host;
    return !addresses->empty();
}

} // namespace

Rotator OpenRotctldLink(const std::string& host, uint16_t port, const std::string& name,
                        std::string* reason) {
    RotctldLink* link = new (std::nothrow) RotctldLink{};
    if (!link) {
        *reason = "out of memory";
        return Rotator{nullptr, nullptr};
    }
    link->name = name;
    link->fd = -1;
    if (!Resolve(host, port, &link->addresses, reason)) {
        delete link;
        return Rotator{nullptr, nullptr};
    }
    const int64_t deadline = DeadlineAfter(kRotctldOpenBudgetMs);
    const int error = Connect(link, deadline);
    if (error != 0) {
        *reason = ConnectFailure(error, name);
        delete link;
        return Rotator{nullptr, nullptr};
    }
    if (!AskPosition(link, deadline)) {
        *reason = link->fd < 0 ? "no answer from " + name
                               : "the rotator behind " + name + " does not answer";
        CloseLink(link);
        return Rotator{nullptr, nullptr};
    }
    link->target[0] = WholeAzimuth(link->position[0]);
    link->target[1] = WholeElevation(link->position[1]);
    return Rotator{&kRotctldBackend, link};
}
