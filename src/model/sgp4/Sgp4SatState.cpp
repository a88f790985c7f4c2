// From an SGP4 position to the tracker's satellite state. Start reading at ComputeSgp4State.
#include "model/sgp4/Sgp4SatState.h"

#include <cmath>
#include <limits>

#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/sgp4/EarthFixed.h"
#include "model/sgp4/Sgp4Terms.h"

namespace {

constexpr double kRadToDeg = 180.0 / kSgp4Pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

void ComputeSgp4State(Sgp4Record* sgp4, const ElementSet* elements, SatState* state, int32_t t,
                      const Station* observer) {
    // The whole second widens to double without loss, so both entry points share one path, here
    // with the Doppler shift switched on.
    ComputeSgp4StateAt(sgp4, elements, state, t, observer, true);
}

void ComputeSgp4StateAt(Sgp4Record* sgp4, const ElementSet* elements, SatState* state,
                        double seconds, const Station* observer, bool doppler) {
    // The revolutions as the tracker's own model counts them from `elements`, in true turns.
    // Whole seconds less the epoch are exact in a double.
    double days = (seconds - elements->epochTime) / kSecondsPerDay;
    // Negative before the epoch: twelve hours before epochTime gives days = -0.5. This count uses
    // the epoch in `elements`, while the position below uses the one held in `sgp4`.
    double revs = CountRevolutions(elements, days, kSgp4TwoPi);
    // A count that is not finite falls back to the epoch's revolution number. This comes before
    // the Doppler step, which is handed the same state.
    SetOrbitAndPhase(state, std::isfinite(revs) ? revs : elements->epochRev, elements->maxPhase);
    double r[3];
    double v[3];
    // Fails for a time that is not finite, for a set whose initialisation failed, and where the
    // orbit breaks down or decays at this time.
    if (Sgp4Propagate(sgp4, Sgp4MinutesSinceEpoch(sgp4, seconds), r, v) != SGP4_OK) {
        // Replaces the orbit and phase already set above, so a failed time shows the epoch's
        // revolution at phase 0.
        state->orbitNumber = elements->epochRev;
        state->phase = 0;
        SetNoPosition(state);
        state->height = kNaN;
        if (observer != nullptr) SetNoView(state);
        return;
    }
    double fixed[3];
    double fixedVelocity[3];
    // Turns the inertial position and velocity by the sidereal angle of the same moment; the look
    // angles need both in the Earth's frame.
    TemeToEarthFixed(r, v, MeanSiderealTimeAt(seconds), fixed, fixedVelocity);
    GeodeticPoint point;
    GeodeticOfEarthFixed(fixed, &point);
    state->latitude = point.latitude * kRadToDeg;
    state->longitude = point.longitude * kRadToDeg;
    // The map's meridian of the date line is +180.
    if (state->longitude <= -180.0) state->longitude = 180.0;
    state->radius = std::sqrt(fixed[0] * fixed[0] + fixed[1] * fixed[1] + fixed[2] * fixed[2]);
    state->height = point.height;
    // Without a station the view fields keep whatever the caller had in them.
    if (observer == nullptr) return;

    LookAngles look;
    LookAnglesOf(&StationTermsOf(*observer).site, fixed, fixedVelocity, &look);
    state->azimuth = look.azimuth * kRadToDeg;
    state->elevation = look.elevation * kRadToDeg;
    state->range = look.range;
    if (!doppler) {
        state->doppler = 0;
        state->lastSampleTime = 0;
        state->lastSampleRange = 0;
        return;
    }
    // The range rate passed here is positive while the satellite recedes, the opposite sign to
    // what Sgp4RangeRateAt returns.
    state->doppler = DopplerOfRangeRate(DopplerReferenceFrequency(elements, state), look.rangeRate);
    state->lastSampleTime = seconds;
    state->lastSampleRange = look.range;
}

bool Sgp4SightAt(Sgp4Record* sgp4, double seconds, const Station* observer, bool ground,
                 Sgp4Sight* sight) {
    *sight = {kNaN, kNaN, kNaN, kNaN, kNaN};
    double r[3];
    double v[3];
    if (Sgp4Propagate(sgp4, Sgp4MinutesSinceEpoch(sgp4, seconds), r, v) != SGP4_OK) return false;
    double fixed[3];
    double fixedVelocity[3];
    TemeToEarthFixed(r, v, MeanSiderealTimeAt(seconds), fixed, fixedVelocity);
    // The station is dereferenced unchecked: unlike in ComputeSgp4StateAt, `observer` must not be
    // null.
    ElevationOf(&StationTermsOf(*observer).site, fixed, &sight->elevation, &sight->range);
    sight->elevation *= kRadToDeg;
    if (!ground) return true;
    GeodeticPoint point;
    GeodeticOfEarthFixed(fixed, &point);
    sight->latitude = point.latitude * kRadToDeg;
    sight->longitude = point.longitude * kRadToDeg;
    // The same date line rule as in ComputeSgp4StateAt, -180 becoming 180, so that both give equal
    // longitudes.
    if (sight->longitude <= -180.0) sight->longitude = 180.0;
    sight->radius = std::sqrt(fixed[0] * fixed[0] + fixed[1] * fixed[1] + fixed[2] * fixed[2]);
    return true;
}

double Sgp4RangeRateAt(Sgp4Record* sgp4, double seconds, const Station* observer) {
    double r[3];
    double v[3];
    if (Sgp4Propagate(sgp4, Sgp4MinutesSinceEpoch(sgp4, seconds), r, v) != SGP4_OK) return kNaN;
    double fixed[3];
    double fixedVelocity[3];
    TemeToEarthFixed(r, v, MeanSiderealTimeAt(seconds), fixed, fixedVelocity);
    LookAngles look;
    LookAnglesOf(&StationTermsOf(*observer).site, fixed, fixedVelocity, &look);
    return -look.rangeRate; // the look angles count it positive while the satellite recedes
}
