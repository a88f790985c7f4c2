// Bounds of the motion SGP4/SDP4 gives a satellite over a stretch of time, for the pass
// finder: drawn from SGP4's own states, so that drag, the Earth's shape and the Moon and the
// Sun are in them, and the stretch cut where SGP4 loses the satellite.
#pragma once

#include "model/OrbitBounds.h"
#include "model/sgp4/Sgp4.h"

// The time in which SGP4 places a satellite, s since 1970 UTC: it gives positions after
// `first` and before `last`, and the pass finder takes none outside.
struct Sgp4Stretch {
    double first;
    double last;
};

// Bounds of the motion of `record` (its integrator moves on) at every time from `from` to `to`
// (s since 1970 UTC) within the stretch around `around` in which SGP4 places it: from the
// last time before `around` to the first after it at which SGP4 loses the satellite (it
// decays, or its elements leave their range), as far as `from` and `to`. Returns false when
// SGP4 cannot place the satellite at `around` or gives an orbit that is not closed.
bool ComputeSgp4Bounds(Sgp4Record* record, double from, double to, double around,
                       OrbitBounds* bounds, Sgp4Stretch* stretch);
