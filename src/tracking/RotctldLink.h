// A hamlib rotctld network rotator: profile setting "Rotator=rotctld:HOST:PORT".
//
// It takes the axis operations directly, over a hamlib link (HamlibLink.h) polled from the
// tracking dialog's timer; nothing waits on the network. The targets the dialog gives are
// kept, and sent as "P az el" in tenths of a degree at the next poll when one moved by the
// threshold or more (so a satellite's update does no I/O), or at once when the dialog forces
// it (a position the user asked for); after every new connection
// the current targets are sent again, since a restarted rotctld knows nothing of them. While
// no command is out, the position is asked ("p") every kRotctldPositionMs.
//
// An axis is present while rotctld is connected and reports positions, ready while the
// reported position is within kRotctldReadyDegrees of the current target, and manual while
// rotctld refuses the last position sent (a negative RPRT).
//
// The azimuth given is brought into the rotator's range (RotatorLimits): of the equivalent
// directions within the end stops, the one nearest the last command, so the antenna turns
// the short way. Told the coming pass (planPass), the link places the next azimuth instead
// nearest the start from which the whole pass stays within the stops (PassPlan.h), so that
// a pass over north goes on into the overlap, or starts on the side that needs none.
#pragma once

#include "tracking/RotatorBackend.h"
#include "tracking/RotatorSetting.h"

#include <cstdint>
#include <string>

constexpr int64_t kRotctldPositionMs = 1000;  // between two position queries
constexpr double kRotctldReadyDegrees = 1.0;  // how near the target counts as standing there
constexpr double kRotctldMaxDegrees = 1000.0; // larger positions are not a rotator's

// A link to rotctld at `host` (a name or a numeric address) and `port`, connecting at the
// first poll; a name is looked up by the link on a thread of its own (SetUpHamlibLink), and
// until it is found the fault says "looking up HOST...". Fails only when memory is short: a
// Rotator with no back end and the reason in `reason`. `name` is how the reasons name the
// peer, for example "127.0.0.1:4533".
Rotator OpenRotctldLink(const std::string& host, uint16_t port, const std::string& name,
                        const RotatorLimits& limits, std::string* reason);
