// Pass prediction: when a satellite comes over the station, how high it gets, where it rises
// and sets.
//
// The finder knows no propagator: it asks a PassSource for the satellite's view at a time and
// trusts the source's bounds of its motion to step over the time in which the satellite cannot
// reach the sky, then finds the rise, the set and the highest point by root finding. The
// tracker's own model stands behind the seam through ModelPasses.h; any other propagator does
// by giving a view function and its bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "model/OrbitBounds.h"

// The satellite as the station sees it at one time.
struct SatView {
    double azimuth;   // deg, 0 to 360 from north through east
    double elevation; // deg above the station's horizon
    double range;     // km, slant range from the station
    double latitude;  // deg, north positive, of the point beneath the satellite
    double longitude; // deg, east positive, of that point
    double radius;    // km from the Earth's centre
};

// Writes the view at `t` (s since 1970 UTC, fractions allowed) into `view` and returns true,
// or returns false where the propagator gives no position at that time. The elevation must
// follow from the point beneath the satellite, its radius and the station as on a sphere,
// within the source's margin: the finder steps by that geometry.
using SatViewFunction = bool (*)(void* context, double t, SatView* view);

// Writes into `normal` the unit vector normal to the plane in which the source keeps the
// satellite at `t`, in the Earth's frame (x to latitude 0 and longitude 0, y to longitude 90
// east, z to the north pole), on the side from which the satellite runs anticlockwise, and
// returns true; or returns false where it cannot.
using OrbitPlaneFunction = bool (*)(void* context, double t, double normal[3]);

// One satellite for the finder.
struct PassSource {
    SatViewFunction view;
    void* context;            // handed to view and plane
    OrbitBounds bounds;       // valid over the whole searched time, PassSearchLimits
    double margin;            // rad, how far the view's elevation may lie from the sphere's
                              // geometry of the point beneath it (see SatViewFunction), at most
                              // kPassMaxMargin; the finder adds its own for rounding
    OrbitPlaneFunction plane; // or nullptr: for a propagator that keeps the point beneath the
                              // satellite exactly on the plane's great circle, which turns as
                              // bounds' plane rates say, so the finder can step by it too
    // Or nullptr: cheaper views for the search, where the source has them. Each fills only
    // some of the view (the rest NaN), and what it fills is the same to the last bit as what
    // `view` gives at that time. `ground` fills all but the azimuth: the steps between and
    // through passes read it. `sight` fills the elevation alone: the refinement of a rise, a
    // set or a top reads nothing else. The azimuth is asked of `view` once a pass's AOS,
    // culmination and LOS are known.
    SatViewFunction ground = nullptr;
    SatViewFunction sight = nullptr;
};

// The largest margin a source may ask for: half a degree, more than the 0.2 degrees by which a
// geodetic station and point beneath the satellite lie from the geocentric ones.
constexpr double kPassMaxMargin = 0.009; // rad

// What to search for, and from where.
struct PassQuery {
    double latitude;     // deg, north positive, of the station the view function sees from
    double longitude;    // deg, east positive
    double start;        // s since 1970 UTC, the window's first moment
    double end;          // s since 1970 UTC, its last moment
    double minElevation; // deg, above -90 and below 90
};

// Pass::flags.
constexpr uint8_t PASS_RISES_BEFORE = 1; // above the minimum all day before the window's start:
                                         // aosTime is the start
constexpr uint8_t PASS_SETS_AFTER = 2;   // above it all day after the window's end, or up to
                                         // the end of the clock: losTime is the end
constexpr uint8_t PASS_ALWAYS_VISIBLE = PASS_RISES_BEFORE | PASS_SETS_AFTER;

struct Pass {
    double aosTime;            // s since 1970 UTC, the elevation rises through the minimum
    double aosAzimuth;         // deg
    double culminationTime;    // s since 1970 UTC, of the highest elevation
    double culminationAzimuth; // deg
    double maxElevation;       // deg
    double losTime;            // s since 1970 UTC, the elevation sinks through the minimum
    double losAzimuth;         // deg
    uint8_t flags;             // PASS_*
};

// How far before the window a pass in progress at its start is followed back to its rise, and
// after the window one under way at its end to its set.
constexpr double kPassEdgeSearch = 86400.0; // s

// The time the finder may look at for a query, the window widened by kPassEdgeSearch and held
// within the 32-bit clock: the time the source's bounds must hold for.
void PassSearchLimits(const PassQuery* query, double* from, double* to);

// Appends to `passes`, in the order of their AOS, every pass of `source` that is above the
// minimum elevation at some moment of the query's window, with its AOS and LOS where they lie
// within kPassEdgeSearch of the window. AOS and LOS are within 0.01 s, the highest elevation
// within 0.01 degrees (at worst for a pass through the zenith; a rounder top comes far
// closer). A pass shorter than two seconds may be missed; every longer one is found.
// A source without a position has no passes; a query with a window that is not a time (or
// ends before it starts) or a minimum elevation out of range finds none.
void FindPasses(const PassSource* source, const PassQuery* query, std::vector<Pass>* passes);
