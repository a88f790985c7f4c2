// Orbit propagation: Kepler's orbit with the decay of the mean motion and the secular turning
// of node and perigee, beneath a turning Earth.
//
// Start reading at ComputeSatPosition; its steps follow the order of the computation. The
// numbers are the program's own (pi as 3.141592654 and so on), so that its results are kept
// to the last bit for ordinary elements. Elements for which the formulas are undefined give a
// state without a position (NaN latitude, longitude and radius) instead of a hang or garbage.
#include "model/Propagation.h"

#include <cmath>
#include <limits>

#include "model/SatModel.h"

SatModel satModel = {};

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr double kAxisOfOneMinute = 331.25; // km, semi-major axis of a one-minute orbit
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kOblatenessExponent = 3.5;
constexpr double kNodeRateScale = 9.95;    // deg/day
constexpr double kPerigeeRateScale = 4.97; // deg/day
constexpr double kPerigeeCosFactor = 5.0;
constexpr double kKeplerTolerance = 1e-6; // rad, also the window around pi of the anomaly
constexpr int kKeplerIterations = 100;    // Newton converges in a few; this bounds bad input
constexpr double kSiderealPerSolarDay = 1.0027379093;
constexpr double kSiderealAt1970 = 0.27601916; // turns, at 1970-01-01 00:00 UTC
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether the element set describes an orbit the formulas are defined for.
bool HasDefinedOrbit(const ElementSet& e) {
    return std::isfinite(e.meanMotion) && e.meanMotion > 0 && std::isfinite(e.eccentricity) &&
           e.eccentricity >= 0 && e.eccentricity < 1 && std::isfinite(e.inclination) &&
           std::isfinite(e.raOfNode) && std::isfinite(e.argOfPerigee) &&
           std::isfinite(e.meanAnomaly) && std::isfinite(e.decayRate);
}

void SetNoPosition(SatState* state) {
    state->latitude = kNaN;
    state->longitude = kNaN;
    state->radius = kNaN;
}

// Semi-major axis, km, of an orbit with `meanMotion` rev/day.
double AxisForMeanMotion(double meanMotion) {
    return kAxisOfOneMinute * std::exp(kTwoThirds * std::log(kMinutesPerDay / meanMotion));
}

double ClampUnit(double x) {
    return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
}

// Sets orbitNumber and phase from the revolutions `revs` and returns the fraction of the
// current revolution, 0 to below 1. Revolutions before the count began are floored, so the
// phase stays in range; a count beyond 32 bits is held at the nearest end.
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

// Kepler's equation E - e sin E = M by Newton's method.
double SolveKepler(double meanAnomaly, double e) {
    double anomaly = meanAnomaly;
    for (int i = 0; i < kKeplerIterations; ++i) {
        double delta =
            (anomaly - e * std::sin(anomaly) - meanAnomaly) / (1 - e * std::cos(anomaly));
        anomaly = anomaly - delta;
        if (std::fabs(delta) < kKeplerTolerance) break;
    }
    return anomaly;
}

double TrueAnomaly(double eccentricAnomaly, double e) {
    if (std::fabs(eccentricAnomaly - kPi) < kKeplerTolerance) return kPi;
    double v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(eccentricAnomaly / 2));
    return v < 0 ? v + kTwoPi : v;
}

// Brings an angle into the range above -pi and up to pi by whole turns.
double ReduceToHalfTurn(double angle) {
    double reduced = std::fmod(angle, kTwoPi);
    if (reduced > kPi) {
        reduced -= kTwoPi;
    } else if (reduced <= -kPi) {
        reduced += kTwoPi;
    }
    return reduced;
}

} // namespace

void SetCurrentSat(const ElementSet* elements) {
    satModel.elements = elements;
}

bool SatHasPosition(const SatState* state) {
    return std::isfinite(state->latitude) && std::isfinite(state->longitude) &&
           std::isfinite(state->radius);
}

void ComputeSatPosition(SatState* state, int32_t t) {
    satModel.state = state;
    satModel.time = t;
    satModel.timeValue = t;
    const ElementSet* elements = satModel.elements;
    if (elements == nullptr || !HasDefinedOrbit(*elements)) {
        state->orbitNumber = elements != nullptr ? elements->epochRev : 0;
        state->phase = 0;
        SetNoPosition(state);
        return;
    }
    const ElementSet& el = *elements;
    double days = static_cast<double>(int64_t{t} - el.epochTime) / kSecondsPerDay;
    double i = el.inclination;
    double e = el.eccentricity;
    double ne = el.meanMotion;

    // Axis at the epoch and the secular rates of node and perigee, rad/day.
    double a0 = AxisForMeanMotion(ne);
    double q = std::pow(kEarthRadius / a0, kOblatenessExponent);
    double oneMinusE2 = 1 - e * e;
    double cosI = std::cos(i);
    double nodeRate = kNodeRateScale * q * cosI / (oneMinusE2 * oneMinusE2) * kDegToRad;
    double perigeeRate = kPerigeeRateScale * q * (kPerigeeCosFactor * cosI * cosI - 1) /
                         (oneMinusE2 * oneMinusE2) * kDegToRad;

    // Revolutions and mean motion now.
    double revsAtEpoch = el.epochRev + el.meanAnomaly / kTwoPi;
    double meanMotion = ne + el.decayRate * days;
    double revs = (ne + el.decayRate * days / 2) * days + revsAtEpoch;
    if (!(meanMotion > 0) || !std::isfinite(meanMotion) || !std::isfinite(revs)) {
        // Decay has run the mean motion out: there is no orbit at this time.
        state->orbitNumber = el.epochRev;
        state->phase = 0;
        SetNoPosition(state);
        return;
    }
    double a = AxisForMeanMotion(meanMotion);
    double fraction = SetOrbitAndPhase(state, revs, el.maxPhase);
    double meanAnomaly = fraction * kTwoPi;

    // Position in the orbit.
    double eccentricAnomaly = SolveKepler(meanAnomaly, e);
    double v = TrueAnomaly(eccentricAnomaly, e);
    state->radius = a * oneMinusE2 / (1 + e * std::cos(v));

    // The point beneath the satellite.
    double perigee = el.argOfPerigee + perigeeRate * days;
    double u = perigee + v;
    double latitude = std::asin(ClampUnit(std::sin(i) * std::sin(u)));
    double node = el.raOfNode - nodeRate * days;
    double alongEquator = std::acos(ClampUnit(std::cos(u) / std::cos(latitude)));
    bool positiveAngle = (i > kHalfPi && latitude < 0) || (i < kHalfPi && latitude > 0);
    double rightAscension = node + (positiveAngle ? alongEquator : -alongEquator);
    double sidereal =
        kTwoPi * (satModel.timeValue / kSecondsPerDay * kSiderealPerSolarDay + kSiderealAt1970);
    double longitude = ReduceToHalfTurn(rightAscension - sidereal);

    state->latitude = latitude / kDegToRad;
    state->longitude = longitude / kDegToRad;
    // Rounding may put a point a hair above -pi onto -180 degrees; that meridian is +180.
    if (state->longitude <= -180.0) state->longitude = 180.0;
    if (!SatHasPosition(state)) SetNoPosition(state);
}
