// The rotctld link: one TCP connection, non-blocking, one command at a time. Every operation
// gets a deadline kRotctldCallBudgetMs away and every wait (connect, send, receive) is a
// ppoll up to that deadline, so a rotctld that hangs costs one budget and then reads as gone.
// Anything unexpected (no answer, an answer out of step, the peer closing) drops the
// connection; only the status query, which runs every few seconds, connects again.
#include "tracking/RotctldLink.h"

#include "tracking/RotctldReply.h"
#include "tracking/RotctldSocket.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFullTurn = 360;     // degrees
constexpr int kTopElevation = 180; // degrees: over the zenith to the opposite horizon

struct RotctldLink {
    std::vector<SocketAddress> addresses; // where rotctld was found, tried in order
    std::string name;                     // HOST:PORT, for reasons
    int fd;                               // -1 while not connected
    bool answering;                       // the last question got an answer with a position
    bool refused;                         // rotctld refused the last position sent
    bool hasPosition;
    double position[2]; // degrees as rotctld last reported them
    int16_t target[2];  // degrees last commanded (or found at opening)
    std::string received;
};

void Drop(RotctldLink* link) {
    if (link->fd >= 0) close(link->fd);
    link->fd = -1;
    link->answering = false;
    link->received.clear();
}

int Connect(RotctldLink* link, int64_t deadline) {
    link->received.clear();
    return ConnectWithin(link->addresses, deadline, &link->fd);
}

// Sends one command and reads its reply. False, with the connection dropped, when it went
// wrong in any way; a REPORT or POSITION reply is left in `reply`. Bytes nobody asked for
// are thrown away first, so that they cannot pass for the answer.
bool Exchange(RotctldLink* link, std::string_view command, RotctldQuery query, int64_t deadline,
              RotctldReply* reply) {
    if (link->fd < 0) return false;
    if (!DiscardPending(link->fd) || !SendWithin(link->fd, command, deadline)) {
        Drop(link);
        return false;
    }
    link->received.clear();
    for (;;) {
        *reply = ParseRotctldReply(link->received, query);
        if (reply->kind == RotctldReplyKind::POSITION || reply->kind == RotctldReplyKind::REPORT)
            return true;
        if (reply->kind == RotctldReplyKind::GARBAGE ||
            ReceiveWithin(link->fd, deadline, &link->received) != Received::DATA) {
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
    if (!ResolveAddresses(host, port, &link->addresses, reason)) {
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
