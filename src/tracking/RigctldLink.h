// A radio behind hamlib's rigctld: profile setting "Radio=rigctld:HOST:PORT".
//
// It keeps the frequencies it is given and sends them over a hamlib link (HamlibLink.h),
// polled from the main window's timer; nothing waits on the network. The receive frequency
// goes out as "F hz"; a transmit frequency as "I hz" on the split VFO, after "S 1 VFOB" has
// switched split on for the connection. A frequency is sent when it moved by the step or more
// since the last one sent, or when forced and it moved at all; after every new connection both
// are sent again, a restarted rigctld knowing nothing of them. While nothing is due, the
// receive frequency is asked ("f") every kRigctldCheckMs, so that a rigctld that stops
// answering or talks nonsense is noticed.
//
// A radio without a split VFO, or one refusing the transmit frequency, still receives: that
// refusal is kept apart (`splitFault`), and the receive side stays well.
#pragma once

#include "tracking/HamlibLink.h"

#include <cstdint>
#include <string>

constexpr int64_t kRigctldCheckMs = 2000; // between two checks of an idle link

struct RigctldLink {
    HamlibLink link;
    int64_t stepHz = 0;     // Hz
    int64_t wanted[2] = {}; // Hz, receive and transmit; 0 nothing to set
    int64_t sent[2] = {};   // Hz, the last sent on this connection; 0 none
    bool forced[2] = {};    // send even when it moved less than the step
    bool split = false;     // split is on for this connection
    int out = -1;           // the command out: 0 receive, 1 transmit, 2 split, 3 check
    int64_t askedHz = 0;    // Hz of the frequency out
    int64_t nextCheck = 0;  // ns, links' clock
    std::string fault;      // why the radio is not tuned, or empty
    std::string splitFault; // why the transmit frequency is not set, or empty
};

// Sets the link up for rigctld at `host`:`port` (named `name` in reasons), connecting at the
// first poll; a host name is looked up by the link on a thread of its own (SetUpHamlibLink),
// "looking up HOST..." until it answers.
void SetUpRigctldLink(RigctldLink* radio, const std::string& host, uint16_t port,
                      const std::string& name, int64_t stepHz);

// The frequencies to set (Hz; 0: none), sent as the rule above says at the next poll, so that
// the update that computed them does no I/O; `force` sends them at once, and even when they
// moved less than the step.
void TuneRigctldLink(RigctldLink* radio, int64_t receiveHz, int64_t transmitHz, bool force);

// Does what the connection allows now.
void PollRigctldLink(RigctldLink* radio);

// Connected, answering, and nothing refused.
bool RigctldLinkWell(const RigctldLink* radio);
// What an operator is told: "" while all is well, "No radio: REASON" while the receive
// frequency cannot be set, "No split: REASON" while only the transmit frequency cannot.
std::string RigctldLinkStatus(const RigctldLink* radio);
// Nothing out and nothing due: what was asked has been sent.
bool RigctldLinkSettled(const RigctldLink* radio);

void CloseRigctldLink(RigctldLink* radio);
