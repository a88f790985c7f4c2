// The link's states: DOWN (waiting for the next attempt), LOOKING_UP (the host's look-up on
// its own thread, when the link has no addresses yet), CONNECTING (a non-blocking connect
// under way, the addresses tried in order), UP (connected; at most one command out). Bytes
// that come while no command is out cannot be an answer: the peer is out of step, and the
// connection is dropped rather than taking them for the next command's answer.
#include "tracking/HamlibLink.h"

#include <cerrno>
#include <cmath>
#include <string_view>
#include <cstring>
#include <utility>

namespace {

void Close(HamlibLink* link) {
    link->fd.Reset();
    link->lookup.reset(); // a look-up under way ends by itself
    link->state = HamlibState::DOWN;
    link->busy = false;
    link->outbox.clear();
    link->inbox.clear();
}

HamlibEvent Fault(HamlibLink* link, std::string reason) {
    DropHamlibLink(link, std::move(reason));
    return HamlibEvent::FAULT;
}

std::string ConnectFailure(int error, const std::string& name) {
    switch (error) {
    case ECONNREFUSED: return "nothing listening on " + name;
    case ETIMEDOUT: return "no answer from " + name;
    case ENETUNREACH:
    case EHOSTUNREACH: return "cannot reach " + name;
    default: return "cannot connect to " + name + ": " + std::strerror(error);
    }
}

// Starts on the addresses from `addressIndex` on, until one connects or is under way.
HamlibEvent Connect(HamlibLink* link) {
    int error = ECONNREFUSED;
    for (; link->addressIndex < link->addresses.size(); ++link->addressIndex) {
        error = StartConnect(link->addresses[link->addressIndex], &link->fd);
        if (error == 0) {
            link->state = HamlibState::UP;
            link->fault.clear();
            return HamlibEvent::CONNECTED;
        }
        if (error == EINPROGRESS) {
            link->state = HamlibState::CONNECTING;
            return PollHamlibLink(link);
        }
    }
    return Fault(link, ConnectFailure(error, link->name));
}

HamlibEvent PollConnecting(HamlibLink* link) {
    const int progress = ConnectProgress(link->fd.get());
    if (progress == 0) {
        link->state = HamlibState::UP;
        link->fault.clear();
        return HamlibEvent::CONNECTED;
    }
    if (progress == EINPROGRESS) {
        if (LinkNowNs() < link->deadline) return HamlibEvent::NONE;
        return Fault(link, ConnectFailure(ETIMEDOUT, link->name));
    }
    link->fd.Reset();
    ++link->addressIndex;
    if (link->addressIndex < link->addresses.size()) return Connect(link);
    return Fault(link, ConnectFailure(progress, link->name));
}

HamlibEvent StartConnecting(HamlibLink* link) {
    link->addressIndex = 0;
    link->deadline = DeadlineAfter(kHamlibConnectMs);
    return Connect(link);
}

HamlibEvent PollLookingUp(HamlibLink* link) {
    std::string reason;
    switch (TakeLookup(link->lookup.get(), &link->addresses, &reason)) {
    case LookupResult::PENDING: return HamlibEvent::NONE;
    case LookupResult::FAILED: return Fault(link, std::move(reason));
    case LookupResult::FOUND: break;
    }
    link->lookup.reset();
    return StartConnecting(link);
}

HamlibEvent PollUp(HamlibLink* link) {
    if (!SendSome(link->fd.get(), &link->outbox))
        return Fault(link, link->name + " closed the link");
    const Received received = ReceiveSome(link->fd.get(), &link->inbox, kHamlibInboxLimit);
    if (received == Received::CLOSED && link->inbox.empty())
        return Fault(link, link->name + " closed the link");
    if (!link->busy) {
        if (link->inbox.empty()) return HamlibEvent::NONE;
        return Fault(link, link->name + " answered " + QuoteAnswer(link->inbox) + " unasked");
    }
    const HamlibAnswer answer = ParseHamlibAnswer(link->inbox, link->valueLines);
    if (answer.kind == HamlibAnswerKind::GARBAGE)
        return Fault(link, link->name + " answered " + QuoteAnswer(link->inbox));
    if (answer.kind == HamlibAnswerKind::INCOMPLETE) {
        if (received == Received::CLOSED) return Fault(link, link->name + " closed the link");
        if (LinkNowNs() < link->deadline) return HamlibEvent::NONE;
        return Fault(link, link->inbox.empty()
                               ? "no answer from " + link->name
                               : link->name + " answered " + QuoteAnswer(link->inbox));
    }
    // The answer's views move with its text into the link, where the owner reads them.
    link->answerText.assign(link->inbox, 0, answer.length);
    link->inbox.erase(0, answer.length);
    link->answer = ParseHamlibAnswer(link->answerText, link->valueLines);
    link->busy = false;
    return HamlibEvent::ANSWER;
}

// A link closed and named anew, with nowhere to connect yet, trying at the first poll.
void StartOver(HamlibLink* link, const std::string& name) {
    CloseHamlibLink(link);
    link->name = name;
    link->fault.clear();
    link->nextAttempt = LinkNowNs();
}

} // namespace

void SetUpHamlibLink(HamlibLink* link, const std::string& host, uint16_t port,
                     const std::string& name) {
    StartOver(link, name);
    if (NumericAddresses(host, port, &link->addresses)) return;
    link->host = host;
    link->port = port;
}

HamlibEvent PollHamlibLink(HamlibLink* link) {
    switch (link->state) {
    case HamlibState::DOWN:
        if (LinkNowNs() < link->nextAttempt) return HamlibEvent::NONE;
        if (!link->addresses.empty()) return StartConnecting(link);
        if (link->host.empty()) return HamlibEvent::NONE;
        link->lookup = StartLookup(link->host, link->port);
        link->state = HamlibState::LOOKING_UP;
        return PollLookingUp(link);
    case HamlibState::LOOKING_UP: return PollLookingUp(link);
    case HamlibState::CONNECTING: return PollConnecting(link);
    case HamlibState::UP: return PollUp(link);
    }
    return HamlibEvent::NONE;
}

bool HamlibReady(const HamlibLink* link) {
    return link->state == HamlibState::UP && !link->busy;
}

void SendHamlibCommand(HamlibLink* link, std::string command, int valueLines, int64_t answerMs) {
    if (!HamlibReady(link)) return;
    // Bytes come since the last answer would be taken for this command's: out of step.
    if (ReceiveSome(link->fd.get(), &link->inbox, kHamlibInboxLimit) == Received::CLOSED &&
        link->inbox.empty()) {
        DropHamlibLink(link, link->name + " closed the link");
        return;
    }
    if (!link->inbox.empty()) {
        DropHamlibLink(link, link->name + " answered " + QuoteAnswer(link->inbox) + " unasked");
        return;
    }
    link->outbox = std::move(command);
    link->valueLines = valueLines;
    link->busy = true;
    link->deadline = DeadlineAfter(link->answerMs > 0 ? link->answerMs : answerMs);
    if (!SendSome(link->fd.get(), &link->outbox))
        DropHamlibLink(link, link->name + " closed the link");
}

bool ParseAnswerTimeout(const char* text, int64_t* ms) {
    const std::string_view value = TrimBlanks(text != nullptr ? text : "");
    if (value.empty()) {
        *ms = kHamlibAnswerMs;
        return true;
    }
    double seconds = 0;
    if (!ReadNumber(value, &seconds) || !(seconds >= kLeastAnswerSeconds) ||
        !(seconds <= kMostAnswerSeconds))
        return false;
    *ms = std::llround(seconds * 1000);
    return true;
}

void SetHamlibAnswerTimeout(HamlibLink* link, int64_t ms) {
    link->answerMs = ms;
}

void DropHamlibLink(HamlibLink* link, std::string reason) {
    Close(link);
    link->fault = std::move(reason);
    link->nextAttempt = DeadlineAfter(kHamlibRetryMs);
}

std::string HamlibLinkFault(const HamlibLink* link) {
    if (!link->fault.empty()) return link->fault;
    if (link->addresses.empty() && !link->host.empty()) return "looking up " + link->host + "...";
    return "connecting to " + link->name;
}

void CloseHamlibLink(HamlibLink* link) {
    Close(link);
    link->addresses.clear();
    link->host.clear();
}
