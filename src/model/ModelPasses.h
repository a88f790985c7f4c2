// The tracker's own model behind the pass finder (Passes.h), seen from the program's station.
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

// The passes of `elements` seen from `station` (Observer.h, the station the model computes
// the view from) from `start` to `end` (s since 1970 UTC) above `minElevation` degrees,
// appended to `passes`.
void FindSatPasses(const ElementSet* elements, double start, double end, double minElevation,
                   std::vector<Pass>* passes);
