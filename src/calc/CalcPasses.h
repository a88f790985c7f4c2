// The passes of a whole catalogue, computed on several threads at once.
#pragma once

#include <vector>

#include "model/Passes.h"
#include "model/SatRecord.h"

// One pass of the satellite at `index` of the records searched.
struct CatalogPass {
    int index;
    Pass pass;
};

// The most threads FindCatalogPasses is given: far beyond the cores of any machine it runs on.
constexpr int kMaxPassThreads = 1024;

// The threads that spread the work over the processors this process may run on.
int ProcessorThreads();

// Every pass of each of `records` (read only, none of them null) from the current station
// (Observer.h), from `start` to `end` (s since 1970 UTC) above `minElevation` degrees, sorted
// by AOS; passes with the same AOS keep the records' order. The records are shared out among
// `threads` threads (1 computes them on the calling one); the result is the same for any
// number of them.
std::vector<CatalogPass> FindCatalogPasses(const std::vector<const SatRecord*>& records,
                                           double start, double end, double minElevation,
                                           int threads);
