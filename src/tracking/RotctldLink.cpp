// The rotctld back end over its hamlib link. Poll drives everything: the link's events first
// (connected, an answer, a fault), then, when no command is out, the next command: the
// targets if they are due, else the position when it is due.
#include "tracking/RotctldLink.h"

#include "tracking/Azimuth.h"
#include "tracking/HamlibLink.h"
#include "tracking/PassPlan.h"

#include <cmath>
#include <new>
#include <sys/socket.h>

namespace {

constexpr double kTenth = 0.05;       // degrees: half the tenth rotctld is sent
constexpr int kPositionLines = 2;     // "p" is answered by azimuth and elevation
constexpr int64_t kNsPerMs = 1000000; // ns
constexpr double kMsPerSecond = 1000;

enum class Asked : uint8_t { NOTHING, POSITION, TARGETS };

struct RotctldLink {
    HamlibLink link;
    RotatorLimits limits;
    double target[2];    // degrees, the current targets within the range
    bool hasTarget;      // the dialog has given targets
    bool forced;         // send the targets even when they moved less than the threshold
    double sent[2];      // degrees, the targets last sent on this connection
    bool hasSent;        // targets were sent on this connection
    double asked[2];     // degrees, the targets of the command out
    Asked out;           // what the command out asks
    double position[2];  // degrees as rotctld last reported them
    bool hasPosition;    // a position came on this connection
    bool refused;        // rotctld refused the last targets sent
    int64_t nextQuery;   // ns, links' clock: when the position is asked next
    bool planned;        // the next azimuth is placed nearest `plannedStart`
    double plannedStart; // degrees within the range: where the coming pass starts
    std::string fault;   // why the rotator does not follow, or empty
    int64_t answerMs;    // ms rotctld has to answer a command
};

double Distance(double a, double b) {
    return std::fabs(a - b);
}

// Of the directions azimuth + k turns within the end stops, the one nearest `from` (the start
// of a pass of one direction); outside the stops (a range narrower than a turn) the nearer
// stop.
double WithinRange(const RotatorLimits& limits, double azimuth, double from) {
    double within = 0;
    if (PlanPassStart(&azimuth, 1, limits.azimuthLow, limits.azimuthHigh, from, &within))
        return within;
    const double turned = WrapAzimuth(azimuth);
    const double low = std::fabs(std::remainder(turned - limits.azimuthLow, kFullTurn));
    const double high = std::fabs(std::remainder(turned - limits.azimuthHigh, kFullTurn));
    return low <= high ? limits.azimuthLow : limits.azimuthHigh;
}

bool Due(const RotctldLink* rotator) {
    if (!rotator->hasTarget) return false;
    if (!rotator->hasSent) return true;
    const double moved = std::fmax(Distance(rotator->target[0], rotator->sent[0]),
                                   Distance(rotator->target[1], rotator->sent[1]));
    return moved >= rotator->limits.threshold || (rotator->forced && moved >= kTenth);
}

void SendTargets(RotctldLink* rotator) {
    rotator->asked[0] = rotator->target[0];
    rotator->asked[1] = rotator->target[1];
    rotator->out = Asked::TARGETS;
    rotator->forced = false;
    SendHamlibCommand(&rotator->link,
                      "P " + FormatTenths(rotator->target[0]) + " " +
                          FormatTenths(rotator->target[1]) + "\n",
                      0, rotator->answerMs);
}

void AskPosition(RotctldLink* rotator) {
    rotator->out = Asked::POSITION;
    rotator->nextQuery = LinkNowNs() + kRotctldPositionMs * kNsPerMs;
    SendHamlibCommand(&rotator->link, "p\n", kPositionLines, rotator->answerMs);
}

bool ReadDegrees(std::string_view word, double* degrees) {
    return ReadNumber(word, degrees) && std::fabs(*degrees) <= kRotctldMaxDegrees;
}

void TakePosition(RotctldLink* rotator, const HamlibAnswer& answer) {
    if (answer.kind == HamlibAnswerKind::REPORT) {
        rotator->hasPosition = false;
        rotator->fault = "the rotator behind " + rotator->link.name + " does not answer (RPRT " +
                         std::to_string(answer.code) + ")";
        return;
    }
    double azimuth = 0;
    double elevation = 0;
    if (!ReadDegrees(answer.values[0], &azimuth) || !ReadDegrees(answer.values[1], &elevation)) {
        DropHamlibLink(&rotator->link, rotator->link.name + " answered " +
                                           QuoteAnswer(rotator->link.answerText) +
                                           " for a position");
        return;
    }
    rotator->position[0] = azimuth;
    rotator->position[1] = elevation;
    rotator->hasPosition = true;
    if (!rotator->refused) rotator->fault.clear();
}

void TakeReport(RotctldLink* rotator, const HamlibAnswer& answer) {
    if (answer.kind != HamlibAnswerKind::REPORT) return;
    rotator->sent[0] = rotator->asked[0];
    rotator->sent[1] = rotator->asked[1];
    rotator->hasSent = true;
    rotator->refused = answer.code < 0;
    if (rotator->refused)
        rotator->fault = "refused " + FormatTenths(rotator->asked[0]) + " " +
                         FormatTenths(rotator->asked[1]) + " (RPRT " + std::to_string(answer.code) +
                         ")";
    else
        rotator->fault.clear();
    rotator->nextQuery = LinkNowNs(); // where it goes now
}

void Take(RotctldLink* rotator, HamlibEvent event) {
    switch (event) {
    case HamlibEvent::CONNECTED:
        rotator->hasSent = false;
        rotator->hasPosition = false;
        rotator->refused = false;
        rotator->out = Asked::NOTHING;
        rotator->nextQuery = LinkNowNs();
        break;
    case HamlibEvent::ANSWER:
        if (rotator->out == Asked::POSITION) TakePosition(rotator, rotator->link.answer);
        if (rotator->out == Asked::TARGETS) TakeReport(rotator, rotator->link.answer);
        rotator->out = Asked::NOTHING;
        break;
    case HamlibEvent::FAULT:
    case HamlibEvent::NONE: break;
    }
    if (rotator->link.state != HamlibState::UP) {
        rotator->hasPosition = false;
        rotator->out = Asked::NOTHING;
        rotator->fault = HamlibLinkFault(&rotator->link);
    }
}

// The position first after a connection: a target sent before anything is known of the
// rotator could not be put into the range the short way. A rotctld whose rotator does not
// answer is asked again only every kRotctldPositionMs, not as fast as it answers.
void SendNext(RotctldLink* rotator) {
    if (!HamlibReady(&rotator->link)) return;
    if (rotator->hasPosition && Due(rotator))
        SendTargets(rotator);
    else if (LinkNowNs() >= rotator->nextQuery)
        AskPosition(rotator);
}

void PollLink(void* self) {
    RotctldLink* rotator = static_cast<RotctldLink*>(self);
    PollHamlibEvents(&rotator->link, [rotator](HamlibEvent event) {
        Take(rotator, event);
        SendNext(rotator);
    });
}

bool LinkFlag(void* self, int16_t axis, AxisFlag flag) {
    const RotctldLink* rotator = static_cast<const RotctldLink*>(self);
    if (axis != 0 && axis != 1) return false;
    const bool present = rotator->link.state == HamlibState::UP && rotator->hasPosition;
    const double away = Distance(rotator->position[axis], rotator->target[axis]);
    switch (flag) {
    case AxisFlag::PRESENT: return present;
    case AxisFlag::MANUAL: return present && rotator->refused;
    case AxisFlag::READY: return present && (!rotator->hasTarget || away <= kRotctldReadyDegrees);
    }
    return false;
}

// Degrees of azimuth the antenna is headed for: the target given last, else where rotctld
// reported it standing, else `unknown`.
double HeadedAzimuth(const RotctldLink* rotator, double unknown) {
    return rotator->hasTarget     ? rotator->target[0]
           : rotator->hasPosition ? rotator->position[0]
                                  : unknown;
}

int16_t MoveLink(void* self, int16_t axis, double degrees, int16_t) {
    RotctldLink* rotator = static_cast<RotctldLink*>(self);
    if ((axis != 0 && axis != 1) || !std::isfinite(degrees)) return 0;
    if (axis == 1 && (degrees < 0 || degrees > rotator->limits.topElevation)) {
        rotator->fault = "the rotator turns to " + FormatTenths(rotator->limits.topElevation) +
                         " degrees of elevation only";
        return 0;
    }
    if (axis == 0) {
        const double from =
            rotator->planned ? rotator->plannedStart : HeadedAzimuth(rotator, degrees);
        degrees = WithinRange(rotator->limits, degrees, from);
        rotator->planned = false;
    }
    if (!rotator->hasTarget) {
        rotator->target[0] = rotator->hasPosition ? rotator->position[0] : 0;
        rotator->target[1] = rotator->hasPosition ? rotator->position[1] : 0;
    }
    rotator->target[axis] = degrees;
    rotator->hasTarget = true;
    return rotator->link.state == HamlibState::UP && rotator->hasPosition ? 1 : 0;
}

void SendLink(void* self, bool force) {
    RotctldLink* rotator = static_cast<RotctldLink*>(self);
    rotator->forced = rotator->forced || force;
    if (force) PollLink(self);
}

bool ReadLink(void* self, int16_t axis, double* degrees) {
    const RotctldLink* rotator = static_cast<const RotctldLink*>(self);
    if ((axis != 0 && axis != 1) || !rotator->hasPosition) return false;
    *degrees = rotator->position[axis];
    return true;
}

bool TargetLink(void* self, int16_t axis, double* degrees) {
    const RotctldLink* rotator = static_cast<const RotctldLink*>(self);
    if ((axis != 0 && axis != 1) || !rotator->hasTarget) return false;
    *degrees = rotator->target[axis];
    return true;
}

const char* FaultLink(void* self) {
    return static_cast<const RotctldLink*>(self)->fault.c_str();
}

int16_t TopLink(void* self) {
    return static_cast<int16_t>(static_cast<const RotctldLink*>(self)->limits.topElevation);
}

// Of the starts that keep the whole pass within the stops, the one nearest where the
// antenna is headed now.
bool PlanLink(void* self, const double* azimuths, size_t count) {
    RotctldLink* rotator = static_cast<RotctldLink*>(self);
    rotator->planned =
        PlanPassStart(azimuths, count, rotator->limits.azimuthLow, rotator->limits.azimuthHigh,
                      HeadedAzimuth(rotator, 0), &rotator->plannedStart);
    return rotator->planned;
}

bool StopsLink(void* self, double* low, double* high) {
    const RotctldLink* rotator = static_cast<const RotctldLink*>(self);
    *low = rotator->limits.azimuthLow;
    *high = rotator->limits.azimuthHigh;
    return true;
}

double ThresholdLink(void* self) {
    return static_cast<const RotctldLink*>(self)->limits.threshold;
}

// A target forced as the link closes (the park position) still goes out while a command
// is out: rotctld takes the lines in order, and its answer is not needed any more. Written
// only when the kernel takes it at once; the window never waits on it.
void SendLastTarget(RotctldLink* rotator) {
    HamlibLink& link = rotator->link;
    if (!rotator->forced || !rotator->hasTarget || link.state != HamlibState::UP || !link.busy ||
        !link.outbox.empty())
        return;
    const std::string command =
        "P " + FormatTenths(rotator->target[0]) + " " + FormatTenths(rotator->target[1]) + "\n";
    (void)send(link.fd.get(), command.data(), command.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void CloseLink(void* self) {
    RotctldLink* rotator = static_cast<RotctldLink*>(self);
    SendLastTarget(rotator);
    CloseHamlibLink(&rotator->link);
    delete rotator;
}

const RotatorBackend kRotctldBackend{.poll = PollLink,
                                     .axisFlag = LinkFlag,
                                     .moveAxis = MoveLink,
                                     .send = SendLink,
                                     .readAxis = ReadLink,
                                     .targetAxis = TargetLink,
                                     .fault = FaultLink,
                                     .topElevation = TopLink,
                                     .planPass = PlanLink,
                                     .azimuthStops = StopsLink,
                                     .threshold = ThresholdLink,
                                     .close = CloseLink};

} // namespace

Rotator OpenRotctldLink(const std::string& host, uint16_t port, const std::string& name,
                        const RotatorLimits& limits, std::string* reason) {
    RotctldLink* rotator = new (std::nothrow) RotctldLink{};
    if (!rotator) {
        *reason = "out of memory";
        return Rotator{nullptr, nullptr};
    }
    rotator->limits = limits;
    rotator->answerMs = std::llround(limits.answerSeconds * kMsPerSecond);
    SetUpHamlibLink(&rotator->link, host, port, name);
    SetHamlibAnswerTimeout(&rotator->link, rotator->answerMs);
    rotator->fault = HamlibLinkFault(&rotator->link);
    return Rotator{&kRotctldBackend, rotator};
}
