// Where a rotator with end stops starts a pass so that it never has to turn the long way
// round in the middle of it. Arithmetic only.
#pragma once

#include <cstddef>
#include <cstdint>

// `azimuths` are the pass's directions in order (degrees, any turn), close enough that the
// satellite moves the short way between two of them. Of the directions equivalent to the
// first that lie within `low` to `high`, the one from which the whole pass stays within the
// stops, nearest `from` where several do, goes to `start`. False when none does (a pass over
// the stop of a rotator without overlap): the rotator then has to turn round once.
bool PlanPassStart(const double* azimuths, size_t count, double low, double high, double from,
                   double* start);

// How a pass is followed on a rotator with end stops: as "TILTED" stands when the pass fits
// the stops that way; else, on a rotator turning over the zenith (`canTilt`), the other way
// round for the whole pass when that fits (the antenna reaches each direction by the opposite
// azimuth and the mirrored elevation, and never turns round at a stop); else as it stands,
// turning round once. `azimuths` are the satellite's own, before tilt and correction.
struct PassMode {
    bool tilted;  // the pass is followed tilted
    bool fits;    // the whole pass stays within the stops
    double start; // degrees within the stops where it starts, when it fits
};
PassMode ChoosePassMode(const double* azimuths, size_t count, double low, double high, double from,
                        int16_t azOffset, bool tilted, bool canTilt);
