// A hamlib rotctld network rotator: profile setting "Rotator=rotctld:HOST:PORT".
//
// It takes the axis operations directly: a move sends "P az el" with both axes' last
// commanded positions, reading back asks "p" (no scan), an axis is present while rotctld is
// connected and answering, ready within a degree of its commanded position, and manual
// only while rotctld refuses the last position sent (a negative RPRT). No call waits longer
// than kRotctldCallBudgetMs: a command not answered in that time counts as a lost connection
// ("No ant."), and the next status query connects again.
#pragma once

#include "tracking/RotatorBackend.h"

#include <cstdint>
#include <string>

constexpr int64_t kRotctldCallBudgetMs = 100; // longest wait of one operation
constexpr int64_t kRotctldOpenBudgetMs = 500; // longest wait of opening: connect, first "p"
constexpr double kRotctldReadyDegrees = 1.0;  // how near the target counts as standing there

// Connects to rotctld at `host` (a name or a numeric address) and `port` and asks its
// position. On failure returns a Rotator with no back end and puts the reason in `reason`
// ("nothing listening on 127.0.0.1:4533", "no answer from ...", "unknown host ...").
// `name` is how the reasons name the peer, for example "127.0.0.1:4533".
Rotator OpenRotctldLink(const std::string& host, uint16_t port, const std::string& name,
                        std::string* reason);
