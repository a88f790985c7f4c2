// From an SGP4 position to the tracker's satellite state. Start reading at ComputeSgp4State.
#include "model/sgp4/Sgp4SatState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "model/Observer.h"
#include "model/sgp4/EarthFixed.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The station's site, kept for the station values it was worked out for: every update of
// every satellite needs it and the station seldom changes.
struct SiteCache {
    uint64_t latitudeBits, longitudeBits, heightBits; // keys: the Station fields' bits
    bool filled;
    GroundSite site;
};

SiteCache siteCache = {};

const GroundSite& SiteOf(const Station& here) {
    uint64_t lat = std::bit_cast<uint64_t>(here.latitude);
    uint64_t lon = std::bit_cast<uint64_t>(here.longitude);
    uint64_t height = std::bit_cast<uint64_t>(here.height);
    SiteCache& c = siteCache;
    if (!c.filled || c.latitudeBits != lat || c.longitudeBits != lon || c.heightBits != height) {
        GroundSiteAt(here.latitude, here.longitude, here.height, &c.site);
        c.latitudeBits = lat;
        c.longitudeBits = lon;
        c.heightBits = height;
        c.filled = true;
    }
    return c.site;
}

// The revolutions since the count began, as the tracker's own model counts them: the epoch's
// revolution and mean anomaly, then the mean motion changing at the decay rate.
void CountRevolutions(const ElementSet* elements, SatState* state, double t) {
    const ElementSet& el = *elements;
    // Whole seconds less the epoch are exact in a double.
    double days = (t - el.epochTime) / kSecondsPerDay;
    double revs = (el.meanMotion + el.decayRate * days / 2) * days + el.epochRev +
                  el.meanAnomaly / (2.0 * kPi);
    if (!std::isfinite(revs)) revs = el.epochRev;
    double whole = std::floor(revs);
    double limit = static_cast<double>(std::numeric_limits<int32_t>::max());
    state->orbitNumber = static_cast<int32_t>(std::clamp(whole, -limit - 1.0, limit));
    // A fraction that rounds up to a whole orbit is the orbit's last unit.
    double units = std::floor((revs - whole) * el.maxPhase);
    int32_t phase =
        el.maxPhase == 0 ? 0 : static_cast<int32_t>(std::clamp(units, 0.0, el.maxPhase - 1.0));
    state->phase = static_cast<int16_t>(static_cast<uint16_t>(phase));
}

// The Doppler reference: the frequency of the transponder mode active at the satellite's
// phase, else the receive frequency. An "R" mode works on the difference of its frequencies.
double DopplerReference(const ElementSet* elements, const SatState* state) {
    ModeEntry mode;
    if (elements->modeTable == 0 ||
        !FindModeForPhase(&mode, elements, static_cast<uint16_t>(state->phase))) {
        return receiveFrequency;
    }
    return mode.kind == MODE_KIND_R ? std::fabs(mode.uplink - mode.downlink)
                                    : mode.uplink + mode.downlink;
}

void ClearPosition(SatState* state) {
    state->latitude = kNaN;
    state->longitude = kNaN;
    state->radius = kNaN;
    state->height = kNaN;
}

} // namespace

void ComputeSgp4State(Sgp4Record* sgp4, const ElementSet* elements, SatState* state, int32_t t,
                      const Station* observer) {
    ComputeSgp4StateAt(sgp4, elements, state, t, observer);
}

void ComputeSgp4StateAt(Sgp4Record* sgp4, const ElementSet* elements, SatState* state,
                        double seconds, const Station* observer) {
    CountRevolutions(elements, state, seconds);
    double r[3];
    double v[3];
    if (Sgp4Propagate(sgp4, Sgp4MinutesSinceEpoch(sgp4, seconds), r, v) != SGP4_OK) {
        state->orbitNumber = elements->epochRev;
        state->phase = 0;
        ClearPosition(state);
        if (observer != nullptr) SetNoView(state);
        return;
    }
    double fixed[3];
    double fixedVelocity[3];
    TemeToEarthFixed(r, v, MeanSiderealTimeAt(seconds), fixed, fixedVelocity);
    GeodeticPoint point;
    GeodeticOfEarthFixed(fixed, &point);
    state->latitude = point.latitude * kRadToDeg;
    state->longitude = point.longitude * kRadToDeg;
    // The map's meridian of the date line is +180.
    if (state->longitude <= -180.0) state->longitude = 180.0;
    state->radius = std::sqrt(fixed[0] * fixed[0] + fixed[1] * fixed[1] + fixed[2] * fixed[2]);
    state->height = point.height;
    if (observer == nullptr) return;

    LookAngles look;
    LookAnglesOf(&SiteOf(*observer), fixed, fixedVelocity, &look);
    state->azimuth = look.azimuth * kRadToDeg;
    state->elevation = look.elevation * kRadToDeg;
    state->range = look.range;
    state->doppler = DopplerOfRangeRate(DopplerReference(elements, state), look.rangeRate);
    state->lastSampleTime = seconds;
    state->lastSampleRange = look.range;
}
