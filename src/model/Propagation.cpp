// Orbit propagation: Kepler's orbit with the decay of the mean motion and the secular turning
// of node and perigee, beneath a turning Earth.
//
// Start reading at ComputeSatPosition; its steps follow the order of the computation. The
// numbers are the program's own (pi as 3.141592654 and so on), so that its results are kept
// to the last bit for ordinary elements. Every update of every satellite runs this, so calls
// are spared where the value is at hand: the latitude, longitude and phase still come out
// bit for bit as the formulas give them (near the nodes acos turns a last bit of its argument
// into much more), while the radius, which takes the axis and cos v by identities, may differ
// from them in its last bits. Elements for which the formulas are undefined give a state
// without a position (NaN latitude, longitude and radius) instead of a hang or garbage.
#include "model/Propagation.h"

#include <bit>
#include <cmath>
#include <limits>

#include "model/Angles.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr double kAxisOfOneMinute = 331.25; // km, semi-major axis of a one-minute orbit
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kOblatenessExponent = 3.5;
constexpr double kNodeRateScale = 9.95;    // deg/day
constexpr double kPerigeeRateScale = 4.97; // deg/day
constexpr double kPerigeeCosFactor = 5.0;
constexpr double kKeplerTolerance = 1e-6;   // rad, also the window around pi of the anomaly
constexpr int kKeplerIterations = 100;      // Newton converges in a few; this bounds bad input
constexpr double kSmallEccentricity = 0.02; // below it Kepler's sines are turned on, not taken
constexpr double kSmallStep = 0.00390625;   // rad, 2^-8: the largest step they are turned by
constexpr double kSmallMotionChange = 0.0009765625; // 2^-10: the largest fraction by which the
                                                    // axis is taken from the one at the epoch
constexpr double kSiderealPerSolarDay = 1.0027379093;
constexpr double kSiderealAt1970 = 0.27601916; // turns, at 1970-01-01 00:00 UTC
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTurnExcess = 8.204137140613246e-10; // rad, kTwoPi minus the true 2 pi

// Whether the element set describes an orbit the formulas are defined for.
bool HasDefinedOrbit(const ElementSet& e) {
    return std::isfinite(e.meanMotion) && e.meanMotion > 0 && std::isfinite(e.eccentricity) &&
           e.eccentricity >= 0 && e.eccentricity < 1 && std::isfinite(e.inclination) &&
           std::isfinite(e.raOfNode) && std::isfinite(e.argOfPerigee) &&
           std::isfinite(e.meanAnomaly) && std::isfinite(e.decayRate);
}

// Semi-major axis, km, of an orbit with `meanMotion` rev/day.
double AxisForMeanMotion(double meanMotion) {
    return kAxisOfOneMinute * std::exp(kTwoThirds * std::log(kMinutesPerDay / meanMotion));
}

// The semi-major axis, km, for the mean motion `meanMotion` rev/day, from the axis
// `axisAtEpoch` of the mean motion `atEpoch`. Decay changes the mean motion by little, a
// fraction x, so the axis is axisAtEpoch x (1 + x)^(-2/3) by its binomial series, whose terms
// beyond the sixth lie below 1e-18 while x is within kSmallMotionChange: it differs from
// AxisForMeanMotion only in rounding, and saves its logarithm and exponential.
double AxisNow(double axisAtEpoch, double atEpoch, double meanMotion) {
    double x = (meanMotion - atEpoch) / atEpoch;
    if (!(std::fabs(x) <= kSmallMotionChange)) return AxisForMeanMotion(meanMotion);
    constexpr double c1 = -2.0 / 3.0; // the binomial coefficients of the power -2/3
    constexpr double c2 = 5.0 / 9.0;
    constexpr double c3 = -40.0 / 81.0;
    constexpr double c4 = 110.0 / 243.0;
    constexpr double c5 = -308.0 / 729.0;
    return axisAtEpoch * (1 + x * (c1 + x * (c2 + x * (c3 + x * (c4 + x * c5)))));
}

double ClampUnit(double x) {
    return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
}

// Sine and cosine of an angle.
struct SineCosine {
    double sine;
    double cosine;
};

// The sine and cosine of E - step from those of E, for a step of at most kSmallStep, by the
// sum formulas with the series of the step's own sine and cosine (their next terms lie below
// 1e-20). The result is within a few units of the last place of 1 of sin and cos themselves.
SineCosine TurnBack(SineCosine of, double step) {
    constexpr double sin3 = -1.0 / 6; // the series' coefficients, multiplied, not divided by
    constexpr double sin5 = 1.0 / 120;
    constexpr double sin7 = -1.0 / 5040;
    constexpr double cos2 = -0.5;
    constexpr double cos4 = 1.0 / 24;
    constexpr double cos6 = -1.0 / 720;
    double s2 = step * step;
    double sinStep = step + step * s2 * (sin3 + s2 * (sin5 + s2 * sin7));
    double cosStepLessOne = s2 * (cos2 + s2 * (cos4 + s2 * cos6));
    return {of.sine + (of.sine * cosStepLessOne - of.cosine * sinStep),
            of.cosine + (of.cosine * cosStepLessOne + of.sine * sinStep)};
}

// Kepler's equation E - e sin E = M by Newton's method. For a nearly circular orbit, where
// e sin E moves E by little, the sine and cosine of each new E are turned on from those of
// the last one instead of being computed afresh: an error of a unit in their last place moves
// the next E by e times as much, which is below E's own last place.
double SolveKepler(double meanAnomaly, double e) {
    double anomaly = meanAnomaly;
    SineCosine at = {std::sin(anomaly), std::cos(anomaly)};
    for (int i = 0; i < kKeplerIterations; ++i) {
        double delta = (anomaly - e * at.sine - meanAnomaly) / (1 - e * at.cosine);
        double last = anomaly;
        anomaly = anomaly - delta;
        if (std::fabs(delta) < kKeplerTolerance) break;
        double step = last - anomaly; // delta as the subtraction rounded it
        if (e < kSmallEccentricity && std::fabs(step) < kSmallStep) {
            at = TurnBack(at, step);
        } else {
            at = {std::sin(anomaly), std::cos(anomaly)};
        }
    }
    return anomaly;
}

// The true anomaly v from the eccentric one, with its cosine; `factor` is
// sqrt((1 + e) / (1 - e)).
struct TrueAnomalyValue {
    double angle;  // rad, 0 to 2 pi
    double cosine; // cos of the angle
};

// With w = tan(v / 2) = factor x tan(E / 2), cos v = (1 - w^2) / (1 + w^2) and
// sin v = 2 w / (1 + w^2): no second call for the cosine. A negative angle is moved up by
// kTwoPi, which is kTurnExcess more than a whole turn, so its cosine is that of v turned on by
// kTurnExcess: cos v - kTurnExcess x sin v (the cosine of so small an angle is 1 in a double).
// The cosine differs from cos of the angle only in rounding, and the radius takes it times e.
TrueAnomalyValue TrueAnomaly(double eccentricAnomaly, double factor) {
    if (std::fabs(eccentricAnomaly - kPi) < kKeplerTolerance) return {kPi, -1.0};
    double halfTangent = factor * std::tan(eccentricAnomaly / 2);
    double v = 2 * std::atan(halfTangent);
    double squared = halfTangent * halfTangent;
    if (v >= 0) return {v, (1 - squared) / (1 + squared)};
    return {v + kTwoPi, ((1 - squared) - 2 * halfTangent * kTurnExcess) / (1 + squared)};
}

// The constants of an orbit with the mean motion `meanMotion` rev/day at the epoch, the
// eccentricity `e` and the inclination `i` rad.
OrbitConstants ComputeOrbitConstants(double meanMotion, double e, double i) {
    OrbitConstants c;
    double axisAtEpoch = AxisForMeanMotion(meanMotion);
    double q = std::pow(kEarthRadius / axisAtEpoch, kOblatenessExponent);
    double oneMinusE2 = 1 - e * e;
    double cosI = std::cos(i);
    c.meanMotion = meanMotion;
    c.eccentricity = e;
    c.inclination = i;
    c.oneMinusE2 = oneMinusE2;
    c.nodeRate = kNodeRateScale * q * cosI / (oneMinusE2 * oneMinusE2) * kDegToRad;
    c.perigeeRate = kPerigeeRateScale * q * (kPerigeeCosFactor * cosI * cosI - 1) /
                    (oneMinusE2 * oneMinusE2) * kDegToRad;
    c.sinI = std::sin(i);
    c.anomalyFactor = std::sqrt((1 + e) / (1 - e));
    c.axisAtEpoch = axisAtEpoch;
    return c;
}

// Whether `c` was computed from exactly these values of `el` (to the bit: -0 and +0 give
// inclinations whose sines differ in sign).
bool ComputedFrom(const OrbitConstants& c, const ElementSet& el) {
    return std::bit_cast<uint64_t>(c.meanMotion) == std::bit_cast<uint64_t>(el.meanMotion) &&
           std::bit_cast<uint64_t>(c.eccentricity) == std::bit_cast<uint64_t>(el.eccentricity) &&
           std::bit_cast<uint64_t>(c.inclination) == std::bit_cast<uint64_t>(el.inclination);
}

// The constants of `el`: those kept with it, or computed afresh when they were computed from
// other values.
OrbitConstants ConstantsOf(const ElementSet& el) {
    return ComputedFrom(el.orbit, el)
               ? el.orbit
               : ComputeOrbitConstants(el.meanMotion, el.eccentricity, el.inclination);
}

// Brings an angle into the range above -pi and up to pi by whole turns.
double ReduceToHalfTurn(double angle) {
    double reduced = TurnRemainder(angle);
    if (reduced > kPi) {
        reduced -= kTwoPi;
    } else if (reduced <= -kPi) {
        reduced += kTwoPi;
    }
    return reduced;
}

} // namespace

void SetNoPosition(SatState* state) {
    state->latitude = kNaN;
    state->longitude = kNaN;
    state->radius = kNaN;
}

double CountRevolutions(const ElementSet* elements, double days, double turn) {
    const ElementSet& el = *elements;
    double revsAtEpoch = el.epochRev + el.meanAnomaly / turn;
    return (el.meanMotion + el.decayRate * days / 2) * days + revsAtEpoch;
}

double SetOrbitAndPhase(SatState* state, double revs, uint16_t maxPhase) {
    double whole = revs >= 0 ? std::trunc(revs) : std::floor(revs);
    double fraction = revs - whole;
    if (whole >= static_cast<double>(INT32_MAX)) {
        state->orbitNumber = INT32_MAX;
    } else if (whole <= static_cast<double>(INT32_MIN)) {
        state->orbitNumber = INT32_MIN;
    } else {
        state->orbitNumber = static_cast<int32_t>(whole);
    }
    double phase = maxPhase * fraction;
    uint16_t phaseUnits = 0;
    if (phase >= 1.0) {
        phaseUnits =
            phase >= maxPhase ? static_cast<uint16_t>(maxPhase - 1) : static_cast<uint16_t>(phase);
    }
    state->phase = static_cast<int16_t>(phaseUnits); // wraps above 32767 as a 16-bit word does
    return fraction;
}

void InitOrbitConstants(ElementSet* elements) {
    elements->orbit =
        ComputeOrbitConstants(elements->meanMotion, elements->eccentricity, elements->inclination);
}

bool SatHasPosition(const SatState* state) {
    return std::isfinite(state->latitude) && std::isfinite(state->longitude) &&
           std::isfinite(state->radius);
}

void ComputeSatPosition(const ElementSet& elements, int32_t t, SatState* state) {
    ComputeSatPositionAt(elements, t, state);
}

void ComputeSatPositionAt(const ElementSet& el, double t, SatState* state,
                          LatitudeTerms* latitudeTerms) {
    if (latitudeTerms != nullptr) *latitudeTerms = LatitudeTerms();
    if (!HasDefinedOrbit(el)) {
        state->orbitNumber = el.epochRev;
        state->phase = 0;
        SetNoPosition(state);
        return;
    }
    // Whole seconds less the epoch are exact in a double, so a whole t gives the same days as
    // its integer difference would.
    double days = (t - el.epochTime) / kSecondsPerDay;
    double e = el.eccentricity;
    double ne = el.meanMotion;
    const OrbitConstants orbit = ConstantsOf(el);

    // Revolutions and mean motion now.
    double meanMotion = ne + el.decayRate * days;
    double revs = CountRevolutions(&el, days, kTwoPi);
    if (!(meanMotion > 0) || !std::isfinite(meanMotion) || !std::isfinite(revs)) {
        // Decay has run the mean motion out: there is no orbit at this time.
        state->orbitNumber = el.epochRev;
        state->phase = 0;
        SetNoPosition(state);
        return;
    }
    double a = AxisNow(orbit.axisAtEpoch, ne, meanMotion);
    double i = el.inclination;
    double fraction = SetOrbitAndPhase(state, revs, el.maxPhase);
    double meanAnomaly = fraction * kTwoPi;

    // Position in the orbit.
    double eccentricAnomaly = SolveKepler(meanAnomaly, e);
    TrueAnomalyValue anomaly = TrueAnomaly(eccentricAnomaly, orbit.anomalyFactor);
    double v = anomaly.angle;
    state->radius = a * orbit.oneMinusE2 / (1 + e * anomaly.cosine);

    // The point beneath the satellite.
    double perigee = el.argOfPerigee + orbit.perigeeRate * days;
    double u = perigee + v;
    double sinU = std::sin(u);
    double latitude = std::asin(ClampUnit(orbit.sinI * sinU));
    double node = el.raOfNode - orbit.nodeRate * days;
    double sinLatitude = std::sin(latitude); // one sincos with the cosine
    double cosLatitude = std::cos(latitude);
    if (latitudeTerms != nullptr) *latitudeTerms = {latitude, sinLatitude, cosLatitude};
    double alongEquator = std::acos(ClampUnit(std::cos(u) / cosLatitude));
    // The angle from the node has the sign of the latitude, turned for a retrograde orbit.
    // An equatorial orbit has no latitude to take it from, and at 180 degrees the program's
    // pi, a little above the true one, makes sin i negative: there the sign is that of the
    // true angle along the equator, cos i x sin u.
    bool positiveAngle = latitude == 0 || !(orbit.sinI > 0)
                             ? std::cos(i) * sinU > 0
                             : (i > kHalfPi && latitude < 0) || (i < kHalfPi && latitude > 0);
    double rightAscension = node + (positiveAngle ? alongEquator : -alongEquator);
    double sidereal =
        kTwoPi * (t / kSecondsPerDay * kSiderealPerSolarDay + kSiderealAt1970);
    double longitude = ReduceToHalfTurn(rightAscension - sidereal);

    state->latitude = latitude / kDegToRad;
    state->longitude = longitude / kDegToRad;
    // Rounding may put a point a hair above -pi onto -180 degrees; that meridian is +180.
    if (state->longitude <= -180.0) state->longitude = 180.0;
    if (!SatHasPosition(state)) SetNoPosition(state);
}

bool ComputeOrbitPlane(const ElementSet* elements, double t, double normal[3]) {
    if (elements == nullptr || !HasDefinedOrbit(*elements)) return false;
    const ElementSet& el = *elements;
    const OrbitConstants orbit = ConstantsOf(el);
    // The node's longitude over the Earth, as ComputeSatPositionAt turns the node and the Earth
    // and takes whole turns of kTwoPi off the longitude: each is a little more than a true
    // turn, which turns the program's Earth by kTurnExcess a sidereal day against the stars.
    double days = (t - el.epochTime) / kSecondsPerDay;
    double sidereal = kTwoPi * (t / kSecondsPerDay * kSiderealPerSolarDay + kSiderealAt1970);
    double node = ReduceToHalfTurn(el.raOfNode - orbit.nodeRate * days - sidereal);
    normal[0] = orbit.sinI * std::sin(node);
    normal[1] = -orbit.sinI * std::cos(node);
    normal[2] = std::cos(el.inclination);
    return std::isfinite(normal[0]) && std::isfinite(normal[1]);
}

bool ComputeOrbitBounds(const ElementSet* elements, double from, double to, OrbitBounds* bounds) {
    // The margins cover rounding and the small terms the bounds leave out.
    constexpr double kSpeedMargin = 1.02;
    constexpr double kSpeedAllowance = 0.01; // km/s
    constexpr double kRadiusMargin = 0.001;  // of the radius
    // A mean motion that runs out within the time leaves positions only where it is above
    // zero; the slowest is then held here, which makes the largest radius a distance no
    // satellite of the tracker reaches.
    constexpr double kSlowestMeanMotion = 1e-6; // rev/day
    if (elements == nullptr || !HasDefinedOrbit(*elements)) return false;
    const ElementSet& el = *elements;
    double atFrom = el.meanMotion + el.decayRate * ((from - el.epochTime) / kSecondsPerDay);
    double atTo = el.meanMotion + el.decayRate * ((to - el.epochTime) / kSecondsPerDay);
    double fastest = std::fmax(atFrom, atTo);
    if (!(fastest > 0) || !std::isfinite(fastest)) return false;
    double slowest = std::fmax(std::fmin(atFrom, atTo), kSlowestMeanMotion);
    const OrbitConstants orbit = ConstantsOf(el);
    double e = el.eccentricity;
    double smallestAxis = AxisForMeanMotion(fastest);
    double largestAxis = AxisForMeanMotion(slowest);
    double maxRadius = largestAxis * (1 + e);
    // Kepler's orbit is fastest at perigee, n a (1 + e) / sqrt(1 - e^2), and n a grows with
    // n; the turning of node and perigee, the change of the axis by decay and the turning
    // Earth beneath add to it at most their rates times the radius.
    double motion = fastest * kTwoPi / kSecondsPerDay; // rad/s
    double orbital = motion * smallestAxis * (1 + e) / std::sqrt(orbit.oneMinusE2);
    double turning = (std::fabs(orbit.nodeRate) + std::fabs(orbit.perigeeRate)) / kSecondsPerDay;
    double earth = kTwoPi * kSiderealPerSolarDay / kSecondsPerDay;
    double axisChange =
        kTwoThirds * largestAxis / slowest * std::fabs(el.decayRate) / kSecondsPerDay; // km/s
    bounds->maxSpeed =
        (orbital + (turning + earth) * maxRadius + axisChange) * kSpeedMargin + kSpeedAllowance;
    // The radius changes fastest a quarter turn of the true anomaly from perigee, at
    // n a e / sqrt(1 - e^2).
    double radial = motion * smallestAxis * e / std::sqrt(orbit.oneMinusE2);
    bounds->maxRadialSpeed = (radial + axisChange) * kSpeedMargin + kSpeedAllowance / 10;
    bounds->minRadius = smallestAxis * (1 - e) * (1 - kRadiusMargin);
    bounds->maxRadius = maxRadius * (1 + kRadiusMargin);
    // Along the plane the satellite runs at the true anomaly's rate, n (1 + e cos v)^2 /
    // (1 - e^2)^1.5, with the perigee's turning; over the Earth the plane turns about the
    // pole at the node's rate less the Earth's, which takes cos i of it along the plane.
    double slowMotion = slowest * kTwoPi / kSecondsPerDay; // rad/s
    double oneMinusE2Cubed = orbit.oneMinusE2 * std::sqrt(orbit.oneMinusE2);
    double perigee = orbit.perigeeRate / kSecondsPerDay;
    double planeTurn = -orbit.nodeRate / kSecondsPerDay - earth; // rad/s, about the pole
    double along = planeTurn * std::cos(el.inclination) + perigee;
    double slowAlong = slowMotion * (1 - e) * (1 - e) / oneMinusE2Cubed + along;
    double fastAlong = motion * (1 + e) * (1 + e) / oneMinusE2Cubed + along;
    constexpr double kRateMargin = 0.01;    // of a rate
    constexpr double kRateAllowance = 1e-8; // rad/s
    bounds->minPlaneRate = slowAlong - kRateMargin * std::fabs(slowAlong) - kRateAllowance;
    bounds->maxPlaneRate = fastAlong + kRateMargin * std::fabs(fastAlong) + kRateAllowance;
    bounds->planeTurnRate = std::fabs(planeTurn * orbit.sinI) * (1 + kRateMargin) + kRateAllowance;
    return std::isfinite(bounds->maxSpeed) && std::isfinite(bounds->maxRadius);
}
