// The tracker's satellites behind the pass finder (Passes.h), seen from the program's station:
// a set of the tracker's own model (ModelSatView), or a record by whichever model places it,
// its own or SGP4/SDP4 (RecordSatView), as the propagator seam (SatPosition.h) does.
#pragma once

#include <vector>

#include "model/Passes.h"
#include "model/SatRecord.h"

// What the model's view function works on: the satellite and a state of its own, so that no
// record's state is touched.
struct ModelPassContext {
    const ElementSet* elements;
    SatState state;
};

// The view of context->elements at `t` from the station of ComputeObserverView.
bool ModelSatView(void* context, double t, SatView* view);

// Makes `source` the model's view of `elements` through `context`, with the bounds for the
// time the query searches. Returns false when the elements give no orbit there.
bool MakeModelPassSource(const ElementSet* elements, const PassQuery* query,
                         ModelPassContext* context, PassSource* source);

// The passes of `elements` seen from the current station (Observer.h, the one the model computes
// the view from) from `start` to `end` (s since 1970 UTC) above `minElevation` degrees,
// appended to `passes`.
void FindSatPasses(const ElementSet* elements, double start, double end, double minElevation,
                   std::vector<Pass>* passes);

// What a record's view function works on: a copy of the record, so that neither its state
// nor its SGP4 integrator is touched.
struct RecordPassContext {
    SatRecord copy;
};

// The view of context->copy at `t` by the record's own model.
bool RecordSatView(void* context, double t, SatView* view);

// Makes `source` the view of `sat` through `context`, with the bounds for the time the query
// searches. Returns false when the record's elements give no orbit there.
bool MakeRecordPassSource(const SatRecord* sat, const PassQuery* query, RecordPassContext* context,
                          PassSource* source);

// FindSatPasses for a record, by its own model.
void FindRecordPasses(const SatRecord* sat, double start, double end, double minElevation,
                      std::vector<Pass>* passes);
