// The rigctld back end over its hamlib link: the link's events first, then, when no command
// is out, the next one: the receive frequency if due, the split switch and the transmit
// frequency if due, else a check of the receive frequency when one is due.
#include "tracking/RigctldLink.h"

#include "tracking/RadioTuning.h"

#include <cmath>

namespace {

constexpr int kReceive = 0;
constexpr int kTransmit = 1;
constexpr int kSplit = 2;
constexpr int kCheck = 3;
constexpr int kNothing = -1;
constexpr int64_t kNsPerMs = 1000000;
constexpr double kHighestHz = 1e12; // no radio's frequency
constexpr const char* kSplitOn = "S 1 VFOB\n";

bool Due(const RigctldLink* radio, int which) {
    if (radio->wanted[which] <= 0) return false;
    if (radio->sent[which] <= 0) return true;
    return TuningDue(radio->sent[which], radio->wanted[which], radio->stepHz, radio->forced[which]);
}

void Send(RigctldLink* radio, int which, std::string command, int valueLines) {
    radio->out = which;
    SendHamlibCommand(&radio->link, std::move(command), valueLines, kHamlibAnswerMs);
}

void SendFrequency(RigctldLink* radio, int which) {
    radio->askedHz = radio->wanted[which];
    radio->forced[which] = false;
    Send(radio, which, (which == kReceive ? "F " : "I ") + std::to_string(radio->askedHz) + "\n",
         0);
}

std::string Refused(const RigctldLink* radio, int out, const HamlibAnswer& answer) {
    const char* what = out == kSplit      ? "split"
                       : out == kTransmit ? "the transmit frequency"
                                          : "the receive frequency";
    return radio->link.name + " refused " + what + " (RPRT " + std::to_string(answer.code) + ")";
}

void TakeAnswer(RigctldLink* radio) {
    const HamlibAnswer& answer = radio->link.answer;
    const int out = radio->out;
    radio->out = kNothing;
    if (out == kCheck) {
        double hz = 0;
        if (answer.kind == HamlibAnswerKind::REPORT) {
            radio->fault = "the radio behind " + radio->link.name + " does not answer (RPRT " +
                           std::to_string(answer.code) + ")";
        } else if (!ReadNumber(answer.values[0], &hz) || hz < 0 || hz > kHighestHz) {
            DropHamlibLink(&radio->link, radio->link.name + " answered " +
                                             QuoteAnswer(radio->link.answerText) +
                                             " for a frequency");
        } else {
            radio->fault.clear();
        }
        return;
    }
    if (answer.kind != HamlibAnswerKind::REPORT) return;
    std::string* fault = out == kReceive ? &radio->fault : &radio->splitFault;
    if (answer.code < 0)
        *fault = Refused(radio, out, answer);
    else
        fault->clear();
    if (out == kSplit) radio->split = answer.code >= 0;
    // A refused frequency counts as sent: asking again at every tick would flood the bus.
    if (out == kReceive || out == kTransmit) radio->sent[out] = radio->askedHz;
}

void SendNext(RigctldLink* radio) {
    if (!HamlibReady(&radio->link)) return;
    if (Due(radio, kReceive)) {
        SendFrequency(radio, kReceive);
    } else if (radio->wanted[kTransmit] > 0 && !radio->split && radio->sent[kTransmit] == 0) {
        Send(radio, kSplit, kSplitOn, 0);
        radio->sent[kTransmit] = -1; // asked once per connection; a refusal stands
    } else if (Due(radio, kTransmit) && radio->split) {
        SendFrequency(radio, kTransmit);
    } else if (LinkNowNs() >= radio->nextCheck) {
        radio->nextCheck = LinkNowNs() + kRigctldCheckMs * kNsPerMs;
        Send(radio, kCheck, "f\n", 1);
    }
}

} // namespace

void SetUpRigctldLink(RigctldLink* radio, const std::string& host, uint16_t port,
                      const std::string& name, int64_t stepHz) {
    radio->stepHz = stepHz;
    SetUpHamlibLink(&radio->link, host, port, name);
    radio->fault = HamlibLinkFault(&radio->link);
}

void TuneRigctldLink(RigctldLink* radio, int64_t receiveHz, int64_t transmitHz, bool force) {
    radio->wanted[kReceive] = receiveHz > 0 ? receiveHz : 0;
    radio->wanted[kTransmit] = transmitHz > 0 ? transmitHz : 0;
    radio->forced[kReceive] = radio->forced[kReceive] || force;
    radio->forced[kTransmit] = radio->forced[kTransmit] || force;
    if (force) PollRigctldLink(radio);
}

void PollRigctldLink(RigctldLink* radio) {
    PollHamlibEvents(&radio->link, [radio](HamlibEvent event) {
        if (event == HamlibEvent::CONNECTED) {
            radio->sent[kReceive] = 0;
            radio->sent[kTransmit] = 0;
            radio->split = false;
            radio->out = kNothing;
            radio->nextCheck = LinkNowNs();
            radio->fault.clear();
            radio->splitFault.clear();
        }
        if (event == HamlibEvent::ANSWER) TakeAnswer(radio);
        if (radio->link.state != HamlibState::UP) {
            radio->out = kNothing;
            radio->fault = HamlibLinkFault(&radio->link);
        }
        SendNext(radio);
    });
}

bool RigctldLinkWell(const RigctldLink* radio) {
    return radio->link.state == HamlibState::UP && radio->fault.empty();
}

std::string RigctldLinkStatus(const RigctldLink* radio) {
    if (!RigctldLinkWell(radio))
        return "No radio: " + (radio->fault.empty() ? HamlibLinkFault(&radio->link) : radio->fault);
    if (radio->wanted[kTransmit] > 0 && !radio->splitFault.empty())
        return "No split: " + radio->splitFault;
    return "";
}

bool RigctldLinkSettled(const RigctldLink* radio) {
    return radio->link.state == HamlibState::UP && !radio->link.busy && !Due(radio, kReceive) &&
           !(Due(radio, kTransmit) && radio->split);
}

void CloseRigctldLink(RigctldLink* radio) {
    CloseHamlibLink(&radio->link);
}
