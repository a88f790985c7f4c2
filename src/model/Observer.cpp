// The view from the ground station: azimuth, elevation and slant range on a flattened Earth,
// and the Doppler shift from the change of the range between two updates.
//
// Start reading at ComputeObserverView. Where the formulas divide by zero (the satellite right
// above the station or at its antipode, a station exactly at a pole) the view takes a defined
// value instead: azimuth 0 (north), elevation +90 or -90 degrees. Arguments of acos and sqrt
// that rounding pushes outside their domain are brought back to its edge.
#include "model/Observer.h"

#include <bit>
#include <cmath>
#include <limits>

#include "model/Propagation.h"

Station station = {};
double receiveFrequency = kDefaultReceiveFrequency;

namespace {

constexpr double kRadiusAtEquatorFactor = 0.9983235540653814;     // 1 - f/2, f = 1/298.25
constexpr double kRadiusFlatteningFactor = 0.0016764459346186086; // f/2
constexpr double kDegToRadTwice = 0.034906585044444445;           // turns a latitude into 2p, rad
constexpr double kMetresPerKm = 1000.0;
constexpr double kSecondsPerKmOfLight = 3.3356404846685625e-06; // 1 / 299792.5 km/s
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const Station* observer = &station;

double ClampUnit(double x) {
    return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
}

// Takes a new range sample and computes the mean Doppler shift since the last one. Two
// updates at the same time keep the value of the first.
void SampleDoppler(const ElementSet* elements, SatState* state, double time) {
    if (state->lastSampleTime == time) return;
    if (state->lastSampleTime == 0) {
        state->doppler = 0;
    } else {
        double rangeRate = (state->lastSampleRange - state->range) * kMetresPerKm /
                           (time - state->lastSampleTime); // m/s, positive approaching
        state->doppler =
            DopplerReferenceFrequency(elements, state) * rangeRate * kSecondsPerKmOfLight;
    }
    state->lastSampleTime = time;
    state->lastSampleRange = state->range;
}

} // namespace

const StationTerms& StationTermsOf(const Station& here) {
    const uint64_t latitudeBits = std::bit_cast<uint64_t>(here.latitude);
    const uint64_t longitudeBits = std::bit_cast<uint64_t>(here.longitude);
    const uint64_t heightBits = std::bit_cast<uint64_t>(here.height);
    StationTerms& terms = here.terms;
    if (terms.filled && terms.latitudeBits == latitudeBits &&
        terms.longitudeBits == longitudeBits && terms.heightBits == heightBits) {
        return terms;
    }
    double ps = here.latitude * kDegToRad;
    terms.latitudeBits = latitudeBits;
    terms.longitudeBits = longitudeBits;
    terms.heightBits = heightBits;
    terms.filled = true;
    terms.sinLatitude = std::sin(ps);
    terms.cosLatitude = std::cos(ps);
    // The Earth's radius at the station's latitude on the flattened Earth.
    terms.radius =
        kEarthRadius * (kRadiusAtEquatorFactor +
                        kRadiusFlatteningFactor * std::cos(here.latitude * kDegToRadTwice)) +
        here.height / kMetresPerKm;
    GroundSiteAt(here.latitude, here.longitude, here.height, &terms.site);
    return terms;
}

double DopplerReferenceFrequency(const ElementSet* elements, const SatState* state) {
    ModeEntry mode;
    if (elements->modeTable != 0 &&
        FindModeForPhase(&mode, elements, static_cast<uint16_t>(state->phase))) {
        // An inverting transponder turns the operator's own signal round: what comes back
        // moves by (downlink - uplink) times the range rate over c, negative where the
        // uplink is the higher frequency.
        if (mode.kind == MODE_KIND_R) return mode.downlink - mode.uplink;
        return mode.uplink + mode.downlink;
    }
    return receiveFrequency;
}

void SetNoView(SatState* state) {
    state->azimuth = kNaN;
    state->elevation = kNaN;
    state->range = kNaN;
    state->doppler = 0;
    state->lastSampleTime = 0;
    state->lastSampleRange = 0;
}

void SetStation(const Station* newObserver) {
    observer = newObserver != nullptr ? newObserver : &station;
}

const Station* CurrentStation() {
    return observer;
}

void ComputeObserverView(const ElementSet& elements, double t, SatState* state,
                         const LatitudeTerms* latitude) {
    if (!SatHasPosition(state)) {
        SetNoView(state);
        return;
    }
    const StationTerms& terms = StationTermsOf(*observer);
    double p = state->latitude * kDegToRad;
    double d = (observer->longitude - state->longitude) * kDegToRad;
    double r = state->radius;
    double sinPs = terms.sinLatitude;
    double cosPs = terms.cosLatitude;
    bool samePoint = latitude != nullptr &&
                     std::bit_cast<uint64_t>(p) == std::bit_cast<uint64_t>(latitude->angle);
    double sinP = samePoint ? latitude->sine : std::sin(p);
    double cosP = samePoint ? latitude->cosine : std::cos(p);

    // Great-circle angle between the station and the point beneath the satellite.
    double cosC = ClampUnit(std::cos(d) * cosPs * cosP + sinPs * sinP);
    double sinC = std::sqrt(1 - cosC * cosC);

    // Azimuth, from north through east.
    double azimuth = 0; // north, where no direction is defined
    if (sinC != 0 && cosPs != 0) {
        azimuth = std::acos(ClampUnit((sinP - sinPs * cosC) / cosPs / sinC));
        if (d < -kPi) d += kTwoPi;
        if (d > kPi) d -= kTwoPi;
        if (d > 0) azimuth = kTwoPi - azimuth; // the satellite lies west of the station
    }

    // Elevation and range over the station's radius on the flattened Earth.
    double stationRadius = terms.radius;
    double rise = r * cosC - stationRadius;
    double across = r * sinC;
    double elevation = across != 0 ? std::atan(rise / across) : (rise < 0 ? -kHalfPi : kHalfPi);
    state->range = std::sqrt(
        std::fmax(r * r - 2 * r * stationRadius * cosC + stationRadius * stationRadius, 0.0));

    if (std::isfinite(state->range)) {
        SampleDoppler(&elements, state, t);
    } else {
        state->doppler = 0;
    }
    state->azimuth = azimuth / kDegToRad;
    state->elevation = elevation / kDegToRad;
}
