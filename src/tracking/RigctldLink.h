// A radio behind hamlib's rigctld: profile setting "Radio=rigctld:HOST:PORT".
//
// It keeps the frequencies it is given and sends them over a hamlib link (HamlibLink.h),
// polled from the main window's timer; nothing waits on the network. How they reach the radio
// depends on the arrangement (RadioVfo):
//   split    the receive frequency "F hz", the transmit frequency "I hz" on the split VFO,
//            after "S 1 VFOB" has switched split on for the connection;
//   duplex   a satellite radio's two receivers: receive on Main, transmit on Sub;
//   simplex  one VFO: the transmit frequency while the radio reports PTT ("t"), the receive
//            frequency otherwise;
//   rx       the receive frequency only.
// A rigctld started with -o (VFO mode) wants the VFO in every command; the link asks
// ("\chk_vfo") once per connection and names it ("F VFOA hz", "F Sub hz"). Without VFO mode
// a duplex radio is switched between Main and Sub with "V".
//
// A frequency is sent when it moved by the step or more since the last one sent, or when
// forced and it moved at all, but never when the radio already holds it; after every new
// connection all is sent again, a restarted rigctld knowing nothing of it. The radio's mode
// ("M", "X" for the split VFO) and CTCSS tone ("C") go out when given anew and after every
// connection. While `hold` is set (the operator is turning a dial) nothing is written; in
// split and duplex nothing is written while the radio transmits unless `tuneOnTx`.
//
// The dials are read ("f", and "i" or "f Sub" for the transmit side, "t" for PTT) every
// `readMs`, so that the operator's turns are seen and a rigctld that stops answering or
// talks nonsense is noticed. A fault stays ("No radio: ...") until a command succeeds again.
//
// A radio refusing split, the transmit frequency or a mode still receives: those refusals
// are kept apart (`splitFault`, `modeFault`), and the receive side stays well.
#pragma once

#include "tracking/HamlibLink.h"

#include <cstdint>
#include <string>

constexpr int64_t kRigctldCheckMs = 2000; // between two reads of an idle link, at most

enum class RadioVfo : uint8_t { SPLIT, DUPLEX, SIMPLEX, RX };

struct RigctldLink {
    HamlibLink link;
    RadioVfo vfo = RadioVfo::SPLIT;
    bool tuneOnTx = false;  // write while the radio transmits (split, duplex)
    int64_t stepHz = 0;     // Hz
    int64_t readMs = kRigctldCheckMs; // between two reads of the dials
    int64_t wanted[2] = {}; // Hz, receive and transmit; 0 nothing to set
    int64_t sent[2] = {};   // Hz, the last sent on this connection; 0 none
    bool forced[2] = {};    // send even when it moved less than the step
    int64_t heard[2] = {};  // Hz, the dials as last read on this connection; 0 unknown
    uint32_t reads = 0;     // read rounds completed: a new reading when it changes
    bool ptt = false;       // the radio reported PTT at the last read
    bool hold = false;      // the owner's: write nothing now
    std::string mode[2];    // the radio's mode for receive and transmit, or empty
    int toneTenths = 0;     // the CTCSS tone in tenths of Hz, 0 none
    bool modeDue = false;   // mode and tone to go out
    int modeStep = 0;       // of the mode's commands, the next
    // What the connection has found out.
    bool vfoKnown = false;  // VFO mode asked
    bool vfoMode = false;   // rigctld -o: every command names its VFO
    int selected = -1;      // duplex without VFO mode: 0 Main, 1 Sub selected, -1 unknown
    bool split = false;     // split is on for this connection
    bool splitAsked = false;
    bool pttRefused = false; // the radio cannot report PTT
    int readStep = -1;      // of the read round, the next; -1 no round under way
    int out = -1;           // the command out (RigctldLink.cpp's roles)
    int64_t askedHz = 0;    // Hz of the frequency out
    int64_t nextRead = 0;   // ns, links' clock
    std::string fault;      // why the radio is not tuned, or empty
    std::string splitFault; // why the transmit frequency is not set, or empty
    std::string modeFault;  // why the mode or tone is not set, or empty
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

// The radio's modes for receive and transmit (hamlib's names, "" none) and the CTCSS tone
// (tenths of Hz, 0 none), sent at the next poll.
void SetRigctldMode(RigctldLink* radio, const std::string& receive, const std::string& transmit,
                    int toneTenths);

// Does what the connection allows now.
void PollRigctldLink(RigctldLink* radio);

// Connected, answering, and nothing refused.
bool RigctldLinkWell(const RigctldLink* radio);
// What an operator is told: "" while all is well, "No radio: REASON" while the receive
// frequency cannot be set, "No split: REASON" while only the transmit frequency cannot,
// "No mode: REASON" while the radio refuses the mode or tone.
std::string RigctldLinkStatus(const RigctldLink* radio);
// Nothing out and nothing due: what was asked has been sent.
bool RigctldLinkSettled(const RigctldLink* radio);

void CloseRigctldLink(RigctldLink* radio);
