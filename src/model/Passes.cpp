// The pass finder: steps as far as the satellite's motion allows, then refines.
//
// Start reading at FindPasses. These bounds say how long a sample leaves the sky unchanged,
// where the satellite is below the minimum elevation or above it:
// - The direction from the station turns no faster than the satellite's speed over the range,
//   and the range shrinks no faster than that speed; so an elevation delta away from the
//   minimum takes at least range / speed x (1 - e^-delta) to close.
// - Seen from the Earth's centre the satellite is above the minimum only within a circle
//   around the station, widest at its largest radius, and always within a narrower one; the
//   point beneath it crosses the ground no faster than its speed over its smallest radius.
// - Where the source keeps the satellite on a plane through the Earth's centre, the station
//   lies at an angle b from that plane and, within it, the satellite at an angle a from the
//   station's foot on it; the angle between the two from the centre has cos a cos b, so the
//   satellite is inside the circle only while both are within its radius. The plane turns
//   over the Earth no faster than its turn rate, which bounds how fast b changes, and a
//   changes at the satellite's rate along the plane within (1 + tan b) times that turn rate;
//   so the satellite that has just set cannot come back before it has run round nearly a
//   whole orbit, and one whose plane lies far from the station not before the plane comes.
// The longest of these is taken, but never less than two seconds: a pass shorter than that
// may fall between two samples. Within a pass the step is at least 20 s, so that a low pass
// costs few samples; a dip below the minimum shorter than that, which no real orbit makes
// in the middle of a pass, would go unseen. A rise or set between two samples is found by
// regula falsi, the highest point by Brent's search between the samples on either side of
// each sample that is higher than its neighbours.
#include "model/Passes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kDegToRadian = 0.017453292519943295;
constexpr double kTurn = 6.283185307179586;  // rad
constexpr double kShortestStep = 2.0;        // s, see the opening comment
constexpr double kShortestPassStep = 20.0;   // s, likewise
constexpr double kLongestPassStep = 600.0;   // s: in a pass the samples stay close enough that
                                             // each top lies beside a sample higher than its
                                             // neighbours
constexpr double kNoPositionStep = 60.0;     // s, over time in which the source gives no position
constexpr double kCrossingTolerance = 0.005; // s, of AOS and LOS
constexpr double kPeakTolerance = 0.01;      // s: at a zenith the elevation turns by a degree a
                                             // second, so this is 0.01 degrees at worst
constexpr double kCrossingElevation = 1e-6;  // deg: closer to the minimum is close enough in
                                             // time, unless the elevation turns slower than
                                             // 0.0001 degrees a second
constexpr int kMaxIterations = 100;          // both refinements converge in far fewer
constexpr double kEquatorRadius = 6378.0;    // km, a little under any propagator's
constexpr double kFlattening = 1 / 298.25;   // of the Earth
constexpr double kLowestStation = 1.0;       // km below the sea, deeper than any station
constexpr double kHighestStation = 9.0;      // km above it, higher than any
constexpr double kCircleMargin = 1e-4;       // rad, 600 m on the ground: room for rounding,
                                             // beside the source's own margin
constexpr double kPlaneLimit = 1.0;          // rad: b is held below it while stepping by a,
                                             // so that tan b stays below 1.56
constexpr double kPlaneLimitCos = 0.5403023058681398; // cos kPlaneLimit
constexpr double kClockFirst = INT32_MIN;             // s since 1970 UTC, the 32-bit clock's range
constexpr double kClockLast = INT32_MAX;

struct Sample {
    double t; // s since 1970 UTC
    bool has; // whether the source gave a position
    SatView view;
};

struct Finder {
    const PassSource* source;
    double minElevation; // deg
    double sinLatitude;  // of the station
    double cosLatitude;
    double longitude;   // rad, of the station
    double place[3];    // unit vector to the station from the Earth's centre, Earth's frame
    double margin;      // rad, the finder's and the source's margin on the circles
    double circle;      // rad, the widest circle of visibility, around the station
    double reachRadius; // km: lowest station radius x cos(minimum), the circle's k / radius
    double turnCos;     // cosine and sine of the minimum less the margin, rad, by which the
    double turnSin;     // circle's radius is less than acos(reachRadius / radius)
    double innerCircle; // rad, the narrowest; 0 where there is none
    double groundRate;  // rad/s, fastest motion of the point beneath the satellite
};

double Clamp(double t) {
    return std::fmax(kClockFirst, std::fmin(kClockLast, t));
}

Sample LookBy(const Finder& f, SatViewFunction view, double t) {
    Sample s = {};
    s.t = t;
    s.has = view(f.source->context, t, &s.view) && std::isfinite(s.view.elevation);
    return s;
}

// The whole view, azimuth included: for a pass's AOS, culmination and LOS.
Sample Look(const Finder& f, double t) {
    return LookBy(f, f.source->view, t);
}

// All but the azimuth: what a step reads.
Sample LookGround(const Finder& f, double t) {
    return LookBy(f, f.source->ground != nullptr ? f.source->ground : f.source->view, t);
}

// The elevation: what the refinements read.
Sample LookSight(const Finder& f, double t) {
    if (f.source->sight != nullptr) return LookBy(f, f.source->sight, t);
    return LookGround(f, t);
}

// The azimuth at the time of `s`, a sample of any of the views.
double AzimuthAt(const Finder& f, const Sample& s) {
    return Look(f, s.t).view.azimuth;
}

bool Above(const Finder& f, const Sample& s) {
    return s.has && s.view.elevation >= f.minElevation;
}

// The elevation above the minimum, deg; a time without a position counts as far below.
double Height(const Finder& f, const Sample& s) {
    return s.has ? s.view.elevation - f.minElevation : -180.0;
}

// Great-circle angle, rad, between the station and the point beneath the satellite.
double GroundAngle(const Finder& f, const SatView& v) {
    double latitude = v.latitude * kDegToRadian;
    double across = v.longitude * kDegToRadian - f.longitude;
    double c =
        f.sinLatitude * std::sin(latitude) + f.cosLatitude * std::cos(latitude) * std::cos(across);
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
}

// The circle of visibility for a satellite at `radius`, rad, with the margin; and how fast it
// widens as the radius grows, rad/km.
double CircleAt(const Finder& f, double radius) {
    double r = std::fmin(radius, f.source->bounds.maxRadius);
    return std::acos(std::fmin(1.0, f.reachRadius / r)) - f.minElevation * kDegToRadian + f.margin;
}

double CircleWidening(const Finder& f, double radius) {
    if (radius >= f.source->bounds.maxRadius) return 0;
    double q = f.reachRadius / radius;
    return q / radius / std::sqrt(1 - q * q);
}

// Below the minimum near the widest circle, the circle for the satellite's own radius is
// narrower, and it widens only as fast as the radius grows: the time in which the point
// beneath the satellite cannot reach the circle of the radius it can have by then. That time
// is where room(h) = ground - groundRate h - circle(radius + radialSpeed h) reaches 0; room is
// convex and falling (the circle widens ever more slowly with the radius), so Newton's steps
// from h = 0 stay short of that point. Where the satellite is so low that the circle's
// widening has no bound, the answer is 0.
double StepToCircle(const Finder& f, double ground, double radius) {
    constexpr int kNewtonSteps = 2;
    constexpr double kLowestReach = 1.01; // of reachRadius: below, the widening is unbounded
    double radialSpeed = f.source->bounds.maxRadialSpeed;
    if (!(radius > f.reachRadius * kLowestReach) || !(radialSpeed >= 0)) return 0;
    double h = 0;
    for (int i = 0; i < kNewtonSteps; ++i) {
        double r = radius + radialSpeed * h;
        double room = ground - f.groundRate * h - CircleAt(f, r);
        if (!(room > 0)) break;
        h += room / (f.groundRate + CircleWidening(f, r) * radialSpeed);
    }
    return h;
}

double Dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The time, s, in which an angle `a` (rad, -pi to pi) changing at a rate from `slowest` to
// `fastest` (rad/s) cannot reach the window from -w to w; 0 when it is in it.
double TimeToWindow(double a, double w, double slowest, double fastest) {
    if (!(std::fabs(a) > w)) return 0;
    double forwards = a > w ? kTurn - w - a : -w - a; // rad to the window, running on
    double backwards = a > w ? a - w : a + kTurn - w; // and running back
    double time = INFINITY;
    if (fastest > 0) time = forwards / fastest;
    if (slowest < 0) time = std::fmin(time, backwards / -slowest);
    return time;
}

// How long the satellite at `radius` km stays outside the circle by its plane, which lies at
// the angle b (sine `sinB`, cosine `cosB`) from the station, the satellite at `a` from the
// station's foot on it (the opening comment). Over the horizon the satellite rises no higher
// than its radial speed allows, which bounds the circle; the plane comes no nearer than b
// less its turning x, so the satellite is inside the circle only where cos a >= cos c /
// cos(b - x); and it goes no farther than b + x, which bounds how fast the foot moves. The
// time holds up to the horizon: where it is longer, the satellite stays outside the whole
// horizon. (Sums of angles by their sines and cosines: this runs several times a sample.)
double OutsideWithin(const Finder& f, double a, double b, double sinB, double cosB, double radius,
                     double horizon) {
    const OrbitBounds& bounds = f.source->bounds;
    double q = std::fmin(
        1.0, f.reachRadius / std::fmin(radius + bounds.maxRadialSpeed * horizon, bounds.maxRadius));
    double cosC = q * f.turnCos + std::sqrt(1 - q * q) * f.turnSin; // CircleAt's cosine
    double x = bounds.planeTurnRate * horizon;
    double sinX = std::sin(x);
    double cosX = std::cos(x);
    double cosNearest = b > x ? cosB * cosX + sinB * sinX : 1.0;
    if (cosNearest <= cosC) return INFINITY;
    double sinFarthest = sinB * cosX + cosB * sinX;
    double cosFarthest = cosB * cosX - sinB * sinX;
    if (!(cosFarthest >= kPlaneLimitCos)) return 0;
    double w = std::acos(cosC / cosNearest);
    double spread = (1 + sinFarthest / cosFarthest) * bounds.planeTurnRate;
    return TimeToWindow(a, w, bounds.minPlaneRate - spread, bounds.maxPlaneRate + spread);
}

// How long the satellite below the minimum stays outside the circle by its plane, s; 0 where
// the source knows no plane or the circle is too wide for it. Every horizon gives a sound
// time; a short one a tight window, a long one room for a long step. They are tried from
// short to long while the satellite stays outside the whole horizon.
double PlaneStep(const Finder& f, const Sample& s) {
    constexpr double kFirstHorizon = 16.0; // s
    constexpr double kHorizonGrowth = 4.0;
    const OrbitBounds& bounds = f.source->bounds;
    double turnRate = bounds.planeTurnRate;
    double normal[3];
    if (f.source->plane == nullptr || !(f.circle < kPlaneLimit) || !(turnRate > 0) ||
        !(bounds.maxRadialSpeed >= 0)) {
        return 0;
    }
    if (!f.source->plane(f.source->context, s.t, normal)) return 0;
    double sinB = Dot(f.place, normal);
    double b = std::asin(std::fmin(1.0, std::fabs(sinB)));
    if (!(b < kPlaneLimit)) return (b - f.circle) / turnRate;
    double cosB = std::sqrt(1 - sinB * sinB);
    // The satellite's angle a from the station's foot on the plane, forwards positive.
    double latitude = s.view.latitude * kDegToRadian;
    double longitude = s.view.longitude * kDegToRadian;
    double sat[3] = {std::cos(latitude) * std::cos(longitude),
                     std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
    double foot[3];
    for (int k = 0; k < 3; ++k)
        foot[k] = f.place[k] - sinB * normal[k];
    double ahead[3] = {normal[1] * foot[2] - normal[2] * foot[1],
                       normal[2] * foot[0] - normal[0] * foot[2],
                       normal[0] * foot[1] - normal[1] * foot[0]};
    double a = std::atan2(Dot(sat, ahead), Dot(sat, foot));
    double longest = (kPlaneLimit - b) / turnRate; // b stays below the limit
    double step = 0;
    for (double horizon = kFirstHorizon;; horizon *= kHorizonGrowth) {
        horizon = std::fmin(horizon, longest);
        double outside = OutsideWithin(f, a, b, std::fabs(sinB), cosB, s.view.radius, horizon);
        step = std::fmax(step, std::fmin(outside, horizon));
        if (outside < horizon || horizon >= longest) break;
    }
    return step;
}

// How long the sky stays as the sample finds it, s (the opening comment).
double SafeStep(const Finder& f, const Sample& s) {
    if (!s.has) return kNoPositionStep;
    double delta = std::fabs(s.view.elevation - f.minElevation) * kDegToRadian;
    double step = s.view.range / f.source->bounds.maxSpeed * -std::expm1(-delta);
    double ground = GroundAngle(f, s.view);
    const bool above = Above(f, s);
    if (above) {
        double room = f.innerCircle - ground;
        if (room > 0) step = std::fmax(step, room / f.groundRate);
    } else if (ground > f.circle) {
        step = std::fmax(step, (ground - f.circle) / f.groundRate);
    } else {
        step = std::fmax(step, StepToCircle(f, ground, s.view.radius));
    }
    if (!above) step = std::fmax(step, PlaneStep(f, s));
    return std::fmax(step, kShortestStep);
}

// The moment between `below` and `above` at which the elevation passes the minimum: the
// sample there, or the first above it within the tolerance.
Sample RefineCrossing(const Finder& f, Sample below, Sample above) {
    double a = below.t;
    double b = above.t;
    double fa = Height(f, below);
    double fb = Height(f, above);
    int side = 0; // which end moved last: the Illinois step halves the value of the other
    for (int i = 0; i < kMaxIterations && std::fabs(b - a) > kCrossingTolerance; ++i) {
        double t = below.has ? a + (b - a) * fa / (fa - fb) : (a + b) / 2;
        // Keep the next point clear of the ends: where the secant lands next to one, the point
        // a little inside closes the bracket round the crossing.
        double room = std::fmin(std::fabs(b - a) / 4, kCrossingTolerance / 2);
        double low = std::fmin(a, b) + room;
        double high = std::fmax(a, b) - room;
        t = std::isfinite(t) ? std::fmax(low, std::fmin(high, t)) : (a + b) / 2;
        Sample s = LookSight(f, t);
        double ft = Height(f, s);
        if (Above(f, s)) {
            above = s;
            b = t;
            fb = ft;
            if (side == 1) fa /= 2;
            side = 1;
        } else {
            a = t;
            fa = ft;
            below.has = s.has;
            if (side == -1) fb /= 2;
            side = -1;
        }
        if (std::fabs(ft) < kCrossingElevation) return s;
    }
    return above;
}

// The highest point between `from` and `to` near the sample `best`, by Brent's search: a
// parabola through the three best points where it moves inwards by enough, a golden section
// step where it does not. Where the samples at both ends are at hand (`ends`, or nullptr),
// the first step is the parabola through them and `best`.
Sample RefinePeak(const Finder& f, const Sample& best, double from, double to, const Sample* ends) {
    constexpr double kGoldenStep = 0.3819660112501051; // (3 - sqrt 5) / 2
    double a = from;
    double b = to;
    bool inside = best.t > a && best.t < b;
    Sample x = inside ? best : LookSight(f, a + kGoldenStep * (b - a));
    Sample w = x;
    Sample v = x;
    double step = 0; // the step before last
    double last = 0; // the last step
    if (inside && ends != nullptr && ends[0].has && ends[1].has) {
        bool firstHigher = Height(f, ends[0]) >= Height(f, ends[1]);
        w = ends[firstHigher ? 0 : 1];
        v = ends[firstHigher ? 1 : 0];
        step = b - a; // lets the parabola through the three take the first step
    }
    for (int i = 0; i < kMaxIterations; ++i) {
        double middle = (a + b) / 2;
        double tolerance = kPeakTolerance / 2;
        if (std::fabs(x.t - middle) <= 2 * tolerance - (b - a) / 2) break;
        double fx = -Height(f, x);
        double fw = -Height(f, w);
        double fv = -Height(f, v);
        bool golden = true;
        if (std::fabs(step) > tolerance) {
            double r = (x.t - w.t) * (fx - fv);
            double q = (x.t - v.t) * (fx - fw);
            double p = (x.t - v.t) * q - (x.t - w.t) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::fabs(q);
            if (std::fabs(p) < std::fabs(q * step / 2) && p > q * (a - x.t) && p < q * (b - x.t)) {
                step = last;
                last = p / q;
                double u = x.t + last;
                if (u - a < 2 * tolerance || b - u < 2 * tolerance) {
                    last = x.t < middle ? tolerance : -tolerance;
                }
                golden = false;
            }
        }
        if (golden) {
            step = x.t >= middle ? a - x.t : b - x.t;
            last = kGoldenStep * step;
        }
        double u =
            x.t + (std::fabs(last) >= tolerance ? last : (last > 0 ? tolerance : -tolerance));
        Sample su = LookSight(f, u);
        double fu = -Height(f, su);
        if (fu <= fx) {
            (u >= x.t ? a : b) = x.t;
            v = w;
            w = x;
            x = su;
        } else {
            (u < x.t ? a : b) = u;
            if (fu <= fw || w.t == x.t) {
                v = w;
                w = su;
            } else if (fu <= fv || v.t == x.t || v.t == w.t) {
                v = su;
            }
        }
    }
    return Height(f, x) >= Height(f, best) ? x : best;
}

// Steps from `s`, below the minimum, on towards `limit` until a sample is above. Returns true
// with the last sample below in `s` and the first above in `above`; false with `s` at the
// limit (or beyond it already) when none is.
bool SeekAbove(const Finder& f, Sample* s, double limit, Sample* above) {
    while (s->t < limit) {
        Sample next = LookGround(f, std::fmin(s->t + SafeStep(f, *s), limit));
        if (Above(f, next)) {
            *above = next;
            return true;
        }
        *s = next;
    }
    return false;
}

// Steps back from `s`, above the minimum, towards `limit` until a sample is below. Returns
// true with the first sample below in `below` and the last above in `s`.
bool SeekBelowBackward(const Finder& f, Sample* s, double limit, Sample* below) {
    while (s->t > limit) {
        double step = std::fmin(SafeStep(f, *s), kLongestPassStep);
        Sample next = LookGround(f, std::fmax(s->t - step, limit));
        if (!Above(f, next)) {
            *below = next;
            return true;
        }
        *s = next;
    }
    return false;
}

// The highest point of a pass from its samples `samples` (in time order, from its AOS
// `from` to its LOS `to`): every sample at least as high as those beside it is refined
// between them, so that a long pass with two tops has the higher one.
Sample HighestPoint(const Finder& f, const std::vector<Sample>& samples, double from, double to) {
    Sample top = samples.front();
    std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        double here = Height(f, samples[i]);
        bool rises = i == 0 || here >= Height(f, samples[i - 1]);
        bool falls = i + 1 == n || here >= Height(f, samples[i + 1]);
        if (!rises || !falls) continue;
        double before = i == 0 ? from : samples[i - 1].t;
        double after = i + 1 == n ? to : samples[i + 1].t;
        bool inner = i > 0 && i + 1 < n && before >= from && after <= to;
        Sample ends[2] = {samples[i > 0 ? i - 1 : i], samples[i + 1 < n ? i + 1 : i]};
        Sample refined = RefinePeak(f, samples[i], std::fmax(before, from), std::fmin(after, to),
                                    inner ? ends : nullptr);
        if (Height(f, refined) > Height(f, top)) top = refined;
    }
    return top;
}

// Follows a pass from `first`, above the minimum at the pass's AOS or later, to its set and
// fills the pass's culmination and LOS. Returns the first sample after the set in `after`,
// or false when the satellite is still above at `limit` (the LOS is then the window's end
// `end`, and the culmination the highest point up to it). `samples` is room for the pass's
// samples.
bool FollowPass(const Finder& f, Sample first, double end, double limit, Pass* pass, Sample* after,
                std::vector<Sample>* samples) {
    samples->clear();
    samples->push_back(first);
    Sample s = first;
    bool set = false;
    while (s.t < limit) {
        double step = std::fmax(std::fmin(SafeStep(f, s), kLongestPassStep), kShortestPassStep);
        Sample next = LookGround(f, std::fmin(s.t + step, limit));
        if (!Above(f, next)) {
            Sample los = RefineCrossing(f, next, s);
            pass->losTime = los.t;
            pass->losAzimuth = AzimuthAt(f, los);
            *after = next;
            set = true;
            break;
        }
        samples->push_back(next);
        s = next;
    }
    if (!set) {
        pass->flags |= PASS_SETS_AFTER;
        pass->losTime = end;
        while (samples->size() > 1 && samples->back().t > end)
            samples->pop_back();
    }
    Sample top = HighestPoint(f, *samples, pass->aosTime, pass->losTime);
    pass->culminationTime = top.t;
    pass->culminationAzimuth = AzimuthAt(f, top);
    pass->maxElevation = top.view.elevation;
    if (!set) {
        Sample los = Look(f, end);
        pass->losAzimuth = los.has ? los.view.azimuth : pass->culminationAzimuth;
    }
    return set;
}

// Sets the pass's AOS to the time of `at` with the azimuth there.
void SetAos(const Finder& f, Pass* pass, const Sample& at) {
    pass->aosTime = at.t;
    pass->aosAzimuth = AzimuthAt(f, at);
}

} // namespace

void PassSearchLimits(const PassQuery* query, double* from, double* to) {
    *from = Clamp(Clamp(query->start) - kPassEdgeSearch);
    *to = Clamp(Clamp(query->end) + kPassEdgeSearch);
}

void FindPasses(const PassSource* source, const PassQuery* query, std::vector<Pass>* passes) {
    const OrbitBounds& bounds = source->bounds;
    if (source->view == nullptr || !(bounds.maxSpeed > 0) || !std::isfinite(bounds.maxSpeed) ||
        !(bounds.minRadius > 0) || !(bounds.maxRadius >= bounds.minRadius)) {
        return;
    }
    if (!(query->minElevation > -90 && query->minElevation < 90)) return;
    if (!std::isfinite(query->latitude) || !std::isfinite(query->longitude)) return;
    if (!std::isfinite(query->start) || !std::isfinite(query->end)) return;
    double start = Clamp(query->start);
    double end = Clamp(query->end);
    if (!(end >= start)) return;
    double from = 0;
    double to = 0;
    PassSearchLimits(query, &from, &to);

    Finder f = {};
    f.source = source;
    f.minElevation = query->minElevation;
    f.sinLatitude = std::sin(query->latitude * kDegToRadian);
    f.cosLatitude = std::cos(query->latitude * kDegToRadian);
    f.longitude = query->longitude * kDegToRadian;
    f.place[0] = f.cosLatitude * std::cos(f.longitude);
    f.place[1] = f.cosLatitude * std::sin(f.longitude);
    f.place[2] = f.sinLatitude;
    double lowest = query->minElevation * kDegToRadian;
    // The circle within which the satellite is above the minimum, seen from the Earth's
    // centre, has the radius acos(station radius x cos(minimum) / radius) - minimum: widest
    // for the lowest station and the highest satellite, narrowest the other way round.
    double seaLevel = kEquatorRadius * (1 - kFlattening * f.sinLatitude * f.sinLatitude);
    double narrowest = (seaLevel + kHighestStation) * std::cos(lowest) / bounds.minRadius;
    f.margin = kCircleMargin + std::fmax(0.0, std::fmin(source->margin, kPassMaxMargin));
    f.reachRadius = (seaLevel - kLowestStation) * std::cos(lowest);
    f.circle = CircleAt(f, bounds.maxRadius);
    f.turnCos = std::cos(lowest - f.margin);
    f.turnSin = std::sin(lowest - f.margin);
    f.innerCircle = std::fmax(0.0, std::acos(std::fmin(1.0, narrowest)) - lowest - f.margin);
    f.groundRate = bounds.maxSpeed / bounds.minRadius;

    std::vector<Sample> samples;
    Sample below = LookGround(f, start);
    if (Above(f, below)) {
        // A pass under way at the start: back to its rise.
        Pass pass = {};
        Sample first = below;
        Sample rise = {};
        if (SeekBelowBackward(f, &first, from, &rise)) {
            SetAos(f, &pass, RefineCrossing(f, rise, first));
        } else {
            pass.flags |= PASS_RISES_BEFORE;
            first = below;
            SetAos(f, &pass, first);
        }
        bool set = FollowPass(f, first, end, to, &pass, &below, &samples);
        passes->push_back(pass);
        if (!set) return;
    }
    Sample above = {};
    while (SeekAbove(f, &below, end, &above)) {
        Pass pass = {};
        SetAos(f, &pass, RefineCrossing(f, below, above));
        bool set = FollowPass(f, above, end, to, &pass, &below, &samples);
        passes->push_back(pass);
        if (!set) return;
    }
}
