// The tracker's satellites behind the pass finder (Passes.h), seen from the program's station:
// a record by whichever model places it, its own or SGP4/SDP4, through the propagator seam
// (SatPosition.h).
#pragma once

#include <vector>

#include "model/Passes.h"
#include "model/SatRecord.h"
#include "model/sgp4/Sgp4Bounds.h"

// What a record's view function works on: a copy of the record, so that neither its state
// nor its SGP4 integrator is touched, and the stretch of time in which its model places it.
struct RecordPassContext {
    SatRecord copy;
    bool limited = false;     // whether positions are given only within the stretch
    Sgp4Stretch stretch = {}; // s since 1970 UTC: for SGP4/SDP4, between the times it loses
                              // the satellite (MakeRecordPassSource finds them)
};

// The view of context->copy at `t` by the record's own model, from the station of
// CurrentStation (Observer.h); no position outside the context's stretch where it has one.
bool RecordSatView(void* context, double t, SatView* view);

// Makes `source` the view of `sat` through `context`, with the bounds for the time the query
// searches. Returns false when the record's elements give no orbit there. A record of
// SGP4/SDP4 has bounds from SGP4's own states, and where SGP4 loses the satellite (it decays)
// before or after the query's start, the view gives no position beyond: no pass after it.
bool MakeRecordPassSource(const SatRecord* sat, const PassQuery* query, RecordPassContext* context,
                          PassSource* source);

// The passes of `sat` by its own model, seen from the current station (Observer.h), from
// `start` to `end` (s since 1970 UTC) above `minElevation` degrees, appended to `passes`.
void FindRecordPasses(const SatRecord* sat, double start, double end, double minElevation,
                      std::vector<Pass>* passes);
