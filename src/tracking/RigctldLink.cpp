// The rigctld back end over its hamlib link: the link's events first, then, when no command
// is out, the next one, in this order: whether rigctld wants VFOs named, the receive
// frequency, split, the radio's mode and tone, the transmit frequency, then a round of
// reading the dials when one is due. Start reading at SendNext.
#include "tracking/RigctldLink.h"

#include "tracking/RadioTuning.h"

#include <cmath>

namespace {

// The roles of a command out: what its answer means.
constexpr int kReceive = 0; // sets the receive frequency
constexpr int kTransmit = 1; // sets the transmit frequency
constexpr int kSplit = 2;
constexpr int kRead = 3;   // reads the receive dial
constexpr int kReadTx = 4; // reads the transmit dial
constexpr int kPtt = 5;
constexpr int kMode = 6;
constexpr int kTxMode = 7;
constexpr int kTone = 8;
constexpr int kSelectMain = 9; // "V Main"
constexpr int kSelectSub = 10; // "V Sub"
constexpr int kAskVfo = 11;
constexpr int kNothing = -1;
constexpr int kSides = 2; // receive (Main), transmit (Sub)
constexpr int64_t kNsPerMs = 1000000;
constexpr double kHighestHz = 1e12; // no radio's frequency

bool Transmitting(const RigctldLink* radio) {
    return radio->ptt && !radio->pttRefused;
}

// The side the one VFO of a simplex radio shows now.
int SimplexSide(const RigctldLink* radio) {
    return Transmitting(radio) && radio->wanted[1] > 0 ? 1 : 0;
}

// Whether the arrangement sets the transmit frequency at all.
bool SetsTransmit(const RigctldLink* radio) {
    return radio->wanted[1] > 0 && radio->vfo != RadioVfo::RX &&
           (radio->vfo != RadioVfo::SPLIT || radio->split);
}

// Writing is held: the operator turns a dial, or transmits on a radio with two VFOs.
bool WritesHeld(const RigctldLink* radio) {
    if (radio->hold) return true;
    const bool twoVfos = radio->vfo == RadioVfo::SPLIT || radio->vfo == RadioVfo::DUPLEX;
    return twoVfos && Transmitting(radio) && !radio->tuneOnTx;
}

bool Due(const RigctldLink* radio, int which) {
    if (radio->wanted[which] <= 0) return false;
    if (radio->vfo == RadioVfo::SIMPLEX && which != SimplexSide(radio)) return false;
    if (which == kTransmit && !SetsTransmit(radio)) return false;
    if (radio->wanted[which] == radio->heard[which] && radio->sent[which] > 0) return false;
    if (radio->sent[which] <= 0) return true;
    return TuningDue(radio->sent[which], radio->wanted[which], radio->stepHz, radio->forced[which]);
}

// The VFO a command for `side` names in VFO mode, with its blank; "" otherwise.
std::string VfoOf(const RigctldLink* radio, int side) {
    if (!radio->vfoMode) return "";
    if (radio->vfo == RadioVfo::DUPLEX) return side == 1 ? "Sub " : "Main ";
    return "VFOA ";
}

// A duplex radio without VFO mode has the side's receiver selected first; true when that
// had to be sent, and the command waits for the next round.
bool Select(RigctldLink* radio, int side) {
    if (radio->vfo != RadioVfo::DUPLEX || radio->vfoMode || radio->selected == side) return false;
    radio->out = side == 1 ? kSelectSub : kSelectMain;
    SendHamlibCommand(&radio->link, side == 1 ? "V Sub\n" : "V Main\n", 0, kHamlibAnswerMs);
    return true;
}

void Send(RigctldLink* radio, int role, int side, const std::string& command, int valueLines) {
    if (Select(radio, side)) return;
    radio->out = role;
    SendHamlibCommand(&radio->link, command + "\n", valueLines, kHamlibAnswerMs);
}

void SendFrequency(RigctldLink* radio, int which) {
    radio->askedHz = radio->wanted[which];
    const std::string hz = std::to_string(radio->askedHz);
    const bool splitVfo = which == kTransmit && radio->vfo == RadioVfo::SPLIT;
    const int side = radio->vfo == RadioVfo::DUPLEX ? which : 0;
    if (Select(radio, side)) return;
    radio->forced[which] = false;
    Send(radio, which, side, (splitVfo ? "I " : "F ") + VfoOf(radio, side) + hz, 0);
}

// The read round's commands, in order: PTT where it matters, the receive dial, the transmit
// dial where there is one. -1 past the end.
int ReadRole(const RigctldLink* radio, int step) {
    int roles[3];
    int count = 0;
    if (radio->vfo != RadioVfo::RX && !radio->pttRefused && radio->wanted[1] > 0)
        roles[count++] = kPtt;
    roles[count++] = kRead;
    if (SetsTransmit(radio) && radio->vfo != RadioVfo::SIMPLEX) roles[count++] = kReadTx;
    return step < count ? roles[step] : -1;
}

// A reading command: `verb`, and in VFO mode the VFO of `side`.
std::string ReadCommand(const RigctldLink* radio, char verb, int side) {
    std::string command(1, verb);
    const std::string vfo = VfoOf(radio, side);
    if (!vfo.empty()) {
        command += ' ';
        command.append(vfo, 0, vfo.size() - 1);
    }
    return command;
}

void SendRead(RigctldLink* radio, int role) {
    if (role == kPtt) return Send(radio, kPtt, 0, ReadCommand(radio, 't', 0), 1);
    if (role == kRead) return Send(radio, kRead, 0, ReadCommand(radio, 'f', 0), 1);
    if (radio->vfo == RadioVfo::DUPLEX)
        return Send(radio, kReadTx, 1, ReadCommand(radio, 'f', 1), 1);
    Send(radio, kReadTx, 0, ReadCommand(radio, 'i', 0), 1);
}

// The inverting sideband for the transmit side goes with the mode as given; only what the
// arrangement can set is sent. False when nothing was left to send.
bool SendModeStep(RigctldLink* radio) {
    for (; radio->modeStep < 3; ++radio->modeStep) {
        const int step = radio->modeStep;
        if (step == 0 && !radio->mode[0].empty()) {
            Send(radio, kMode, 0, "M " + VfoOf(radio, 0) + radio->mode[0] + " 0", 0);
            return true;
        }
        if (step == 1 && !radio->mode[1].empty() && SetsTransmit(radio)) {
            if (radio->vfo == RadioVfo::SPLIT)
                Send(radio, kTxMode, 0, "X " + VfoOf(radio, 0) + radio->mode[1] + " 0", 0);
            else if (radio->vfo == RadioVfo::DUPLEX)
                Send(radio, kTxMode, 1, "M " + VfoOf(radio, 1) + radio->mode[1] + " 0", 0);
            else
                continue;
            return true;
        }
        if (step == 2 && radio->toneTenths > 0 && radio->vfo != RadioVfo::RX) {
            const int side = radio->vfo == RadioVfo::DUPLEX ? 1 : 0;
            Send(radio, kTone, side, "C " + VfoOf(radio, side) + std::to_string(radio->toneTenths),
                 0);
            return true;
        }
    }
    radio->modeDue = false;
    return false;
}

std::string Refused(const RigctldLink* radio, int out, const HamlibAnswer& answer) {
    const char* what = out == kSplit                      ? "split"
                       : out == kTransmit                 ? "the transmit frequency"
                       : out == kReceive                  ? "the receive frequency"
                       : out == kTone                     ? "the tone"
                       : out == kMode || out == kTxMode   ? "the mode"
                                                          : "the VFO";
    return radio->link.name + " refused " + what + " (RPRT " + std::to_string(answer.code) + ")";
}

void EndOfReadStep(RigctldLink* radio) {
    ++radio->readStep;
    if (ReadRole(radio, radio->readStep) < 0) {
        radio->readStep = -1;
        ++radio->reads;
    }
}

void TakeReading(RigctldLink* radio, int out, const HamlibAnswer& answer) {
    double value = 0;
    if (answer.kind == HamlibAnswerKind::REPORT) {
        if (out == kPtt) {
            radio->pttRefused = true; // a radio that cannot tell: it is taken as receiving
        } else if (out == kRead) {
            radio->fault = "the radio behind " + radio->link.name + " does not answer (RPRT " +
                           std::to_string(answer.code) + ")";
        }
        return EndOfReadStep(radio);
    }
    if (!ReadNumber(answer.values[0], &value) || value < 0 || value > kHighestHz) {
        DropHamlibLink(&radio->link, radio->link.name + " answered " +
                                         QuoteAnswer(radio->link.answerText) +
                                         (out == kPtt ? " for PTT" : " for a frequency"));
        return;
    }
    if (out == kPtt) {
        const bool ptt = value != 0;
        if (ptt != radio->ptt && radio->vfo == RadioVfo::SIMPLEX) {
            radio->sent[0] = radio->sent[1] = 0; // the one VFO goes over to the other side
            radio->heard[0] = radio->heard[1] = 0;
        }
        radio->ptt = ptt;
    } else {
        const int side = out == kReadTx ? 1 : radio->vfo == RadioVfo::SIMPLEX ? SimplexSide(radio)
                                                                               : 0;
        radio->heard[side] = std::llround(value);
        if (out == kRead) radio->fault.clear();
    }
    EndOfReadStep(radio);
}

void TakeAnswer(RigctldLink* radio) {
    const HamlibAnswer& answer = radio->link.answer;
    const int out = radio->out;
    radio->out = kNothing;
    if (out == kAskVfo) {
        double value = 0;
        radio->vfoKnown = true;
        radio->vfoMode = answer.kind != HamlibAnswerKind::REPORT &&
                         ReadNumber(answer.values[0], &value) && value == 1;
        return;
    }
    if (out == kRead || out == kReadTx || out == kPtt) return TakeReading(radio, out, answer);
    if (answer.kind != HamlibAnswerKind::REPORT) return;
    const bool refused = answer.code < 0;
    if (out == kSelectMain || out == kSelectSub) {
        if (refused) radio->fault = Refused(radio, out, answer);
        radio->selected = refused ? -1 : (out == kSelectSub ? 1 : 0);
        return;
    }
    if (out == kMode || out == kTxMode || out == kTone) {
        if (refused)
            radio->modeFault = Refused(radio, out, answer);
        else if (radio->modeStep == 0)
            radio->modeFault.clear();
        ++radio->modeStep;
        return;
    }
    std::string* fault = out == kReceive ? &radio->fault : &radio->splitFault;
    if (refused)
        *fault = Refused(radio, out, answer);
    else
        fault->clear();
    if (out == kSplit) radio->split = !refused;
    // A refused frequency counts as sent: asking again at every tick would flood the bus.
    if (out == kReceive || out == kTransmit) {
        radio->sent[out] = radio->askedHz;
        if (!refused) radio->heard[out] = radio->askedHz;
    }
}

void SendNext(RigctldLink* radio) {
    if (!HamlibReady(&radio->link)) return;
    if (!radio->vfoKnown) {
        radio->out = kAskVfo;
        SendHamlibCommand(&radio->link, "\\chk_vfo\n", 1, kHamlibAnswerMs);
        return;
    }
    const bool held = WritesHeld(radio);
    if (!held && Due(radio, kReceive)) return SendFrequency(radio, kReceive);
    if (radio->vfo == RadioVfo::SPLIT && radio->wanted[kTransmit] > 0 && !radio->splitAsked) {
        radio->splitAsked = true; // asked once per connection; a refusal stands
        Send(radio, kSplit, 0, "S " + VfoOf(radio, 0) + "1 VFOB", 0);
        return;
    }
    if (radio->modeDue && SendModeStep(radio)) return;
    if (!held && Due(radio, kTransmit)) return SendFrequency(radio, kTransmit);
    if (radio->readStep < 0 && LinkNowNs() >= radio->nextRead) {
        radio->readStep = 0;
        radio->nextRead = LinkNowNs() + radio->readMs * kNsPerMs;
    }
    if (radio->readStep >= 0) SendRead(radio, ReadRole(radio, radio->readStep));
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
    // A force is kept until its frequency is sent, since another command may be out now and a
    // later unforced call must not cancel it.
    radio->forced[kReceive] = radio->forced[kReceive] || force;
    radio->forced[kTransmit] = radio->forced[kTransmit] || force;
    if (force) PollRigctldLink(radio);
}

void SetRigctldMode(RigctldLink* radio, const std::string& receive, const std::string& transmit,
                    int toneTenths) {
    radio->mode[0] = receive;
    radio->mode[1] = transmit;
    radio->toneTenths = toneTenths;
    radio->modeDue = !receive.empty() || !transmit.empty() || toneTenths > 0;
    radio->modeStep = 0;
    if (!radio->modeDue) radio->modeFault.clear();
}

void PollRigctldLink(RigctldLink* radio) {
    PollHamlibEvents(&radio->link, [radio](HamlibEvent event) {
        if (event == HamlibEvent::CONNECTED) {
            // The fault of the connection before stays until a command succeeds.
            for (int side = 0; side < kSides; ++side) {
                radio->sent[side] = 0;
                radio->heard[side] = 0;
            }
            radio->vfoKnown = false;
            radio->vfoMode = false;
            radio->selected = -1;
            radio->split = false;
            radio->splitAsked = false;
            radio->pttRefused = false;
            radio->ptt = false;
            radio->readStep = -1;
            radio->out = kNothing;
            radio->nextRead = LinkNowNs();
            radio->modeDue = !radio->mode[0].empty() || !radio->mode[1].empty() ||
                             radio->toneTenths > 0;
            radio->modeStep = 0;
        }
        if (event == HamlibEvent::ANSWER) TakeAnswer(radio);
        if (radio->link.state != HamlibState::UP) {
            radio->out = kNothing;
            radio->readStep = -1;
            if (!radio->link.fault.empty() || radio->fault.empty())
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
    if (radio->wanted[kTransmit] > 0 && radio->vfo != RadioVfo::RX && !radio->splitFault.empty())
        return "No split: " + radio->splitFault;
    if (!radio->modeFault.empty()) return "No mode: " + radio->modeFault;
    return "";
}

bool RigctldLinkSettled(const RigctldLink* radio) {
    return radio->link.state == HamlibState::UP && !radio->link.busy && !radio->modeDue &&
           (WritesHeld(radio) || (!Due(radio, kReceive) && !Due(radio, kTransmit)));
}

void CloseRigctldLink(RigctldLink* radio) {
    CloseHamlibLink(&radio->link);
}
