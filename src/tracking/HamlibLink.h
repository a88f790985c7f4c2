// One client of hamlib's network protocol (rotctld, rigctld): connecting, one command at a
// time and its answer, RPRT codes, and connecting again, all without waiting on the network.
// The owner polls it from the message loop (a timer): every poll does what the socket allows
// at once and tells what happened.
//
// Every operation has its own deadline, long enough for a station across the internet: a
// connection must be made within kHamlibConnectMs, a command answered within the time its
// request gives. Whatever goes wrong (no answer in time, an answer that is not one, the peer
// closing) drops the connection with the reason in `fault`, and it is tried again
// kHamlibRetryMs later.
//
// Start reading at PollHamlibLink in HamlibLink.cpp.
#pragma once

#include "tracking/HamlibReply.h"
#include "tracking/HamlibSocket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int64_t kHamlibRetryMs = 2000;   // between a fault and the next connection attempt
constexpr int64_t kHamlibConnectMs = 3000; // a connection across the internet, a few round trips
constexpr int64_t kHamlibAnswerMs = 1500;  // a command's answer over a slow link, with margin
constexpr size_t kHamlibInboxLimit = 4096; // bytes kept waiting for a whole answer

enum class HamlibState : uint8_t { DOWN, LOOKING_UP, CONNECTING, UP };

enum class HamlibEvent : uint8_t {
    NONE,      // nothing happened: stop polling for now
    CONNECTED, // a new connection: the peer knows nothing of what it was told before
    ANSWER,    // the command sent has its answer (in the link's `answer`)
    FAULT,     // the connection was dropped; `fault` says why
};

struct HamlibLink {
    std::vector<SocketAddress> addresses; // where the peer was found, tried in order
    std::string host;                     // looked up while there are no addresses, or empty
    uint16_t port = 0;                    // TCP port of `host`
    std::shared_ptr<HostLookup> lookup;   // LOOKING_UP: the look-up under way
    std::string name;                     // HOST:PORT, for the reasons
    Descriptor fd;                        // none while DOWN
    HamlibState state = HamlibState::DOWN;
    size_t addressIndex = 0; // the address being connected to
    int64_t deadline = 0;    // ns, links' clock: of the connection or the answer awaited
    int64_t nextAttempt = 0; // ns, links' clock: when a DOWN link connects again
    bool busy = false;       // a command is out and its answer awaited
    int valueLines = 0;      // lines of the awaited answer unless it is a report
    std::string outbox;      // what is still to be sent of the command
    std::string inbox;       // what has come of its answer
    HamlibAnswer answer{};   // ANSWER: the answer, its views into `answerText`
    std::string answerText;  // the bytes of the last answer
    std::string fault;       // why the link went down; empty while nothing went wrong
    int64_t answerMs = 0;    // ms an answer may take on this link; 0: what each command asks
};

// The answer deadlines a user may set for a link (RadioTimeout, RotatorTimeout), seconds.
constexpr double kLeastAnswerSeconds = 0.5;
constexpr double kMostAnswerSeconds = 10;

// Reads a deadline setting in seconds ("1.5", "3"), from 0.5 to 10, into `ms`; an empty text
// leaves kHamlibAnswerMs. False for anything else.
bool ParseAnswerTimeout(const char* text, int64_t* ms);

// Every answer on `link` may take `ms` from now on (a remote station's long round trip).
void SetHamlibAnswerTimeout(HamlibLink* link, int64_t ms);

// Makes `link` a link to `host` at `port`, named `name` in reasons, down and due to connect
// at the first poll. A numeric address is taken as it is; a name is looked up on a thread of
// its own from the first poll on, and again kHamlibRetryMs after a look-up that failed (its
// reason in `fault`), until it is found. Nothing on the caller's thread ever waits on a name
// server, the setting up included.
void SetUpHamlibLink(HamlibLink* link, const std::string& host, uint16_t port,
                     const std::string& name);

// Does what can be done now; call again until it answers NONE.
HamlibEvent PollHamlibLink(HamlibLink* link);

// Events taken in one poll at most, so that a peer that talks without end cannot hold the
// message loop.
constexpr int kHamlibPollRounds = 8;

// The owner's poll: PollHamlibLink until nothing more happens now (kHamlibPollRounds events
// at most), each event handed to `take`, which answers it and sends the next command.
template <class Take> void PollHamlibEvents(HamlibLink* link, Take take) {
    for (int round = 0; round < kHamlibPollRounds; ++round) {
        const HamlibEvent event = PollHamlibLink(link);
        take(event);
        if (event == HamlibEvent::NONE) return;
    }
}

// Why a link that is not up serves nothing: the fault that took it down, or while there is
// none "looking up HOST..." until its name is first found, then "connecting to NAME".
std::string HamlibLinkFault(const HamlibLink* link);

// Connected and no command out: a command can be sent.
bool HamlibReady(const HamlibLink* link);

// Sends `command` (its "\n" included) when the link is ready; its answer is `valueLines`
// lines unless it is a report, and must come within `answerMs`, or within the link's own
// deadline where one was set.
void SendHamlibCommand(HamlibLink* link, std::string command, int valueLines, int64_t answerMs);

// Drops the connection with `reason` (a peer that answered what the owner cannot use); it
// is tried again kHamlibRetryMs later.
void DropHamlibLink(HamlibLink* link, std::string reason);

// Closes the connection for good.
void CloseHamlibLink(HamlibLink* link);
