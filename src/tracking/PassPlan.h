// Where a rotator with end stops starts a pass so that it never has to turn the long way
// round in the middle of it. Arithmetic only.
#pragma once

#include <cstddef>

// `azimuths` are the pass's directions in order (degrees, any turn), close enough that the
// satellite moves the short way between two of them. Of the directions equivalent to the
// first that lie within `low` to `high`, the one from which the whole pass stays within the
// stops, nearest `from` where several do, goes to `start`. False when none does (a pass over
// the stop of a rotator without overlap): the rotator then has to turn round once.
bool PlanPassStart(const double* azimuths, size_t count, double low, double high, double from,
                   double* start);
