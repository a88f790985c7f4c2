// The propagator seam: each call goes to the satellite's own model.
#include "model/SatPosition.h"

#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/sgp4/Sgp4SatState.h"

void ComputeRecordPosition(SatRecord* sat, int32_t t) {
    if (sat->model == SAT_MODEL_SGP4) {
        // The null station asks for the position alone; the view below passes CurrentStation()
        // instead.
        ComputeSgp4State(&sat->sgp4, &sat->elements, &sat->state, t, nullptr);
        return;
    }
    ComputeSatPosition(sat->elements, t, &sat->state);
}

void ComputeRecordView(SatRecord* sat, int32_t t) {
    // Every 32-bit second is exact as a double, so no time is lost here.
    ComputeRecordViewAt(sat, t, true);
}

void ComputeRecordViewAt(SatRecord* sat, double t, bool doppler) {
    if (sat->model == SAT_MODEL_SGP4) {
        ComputeSgp4StateAt(&sat->sgp4, &sat->elements, &sat->state, t, CurrentStation(), doppler);
        return;
    }
    // Carries the latitude's terms from the propagation to the view, so the propagation must run
    // first.
    LatitudeTerms latitude;
    ComputeSatPositionAt(sat->elements, t, &sat->state, &latitude);
    if (doppler) {
        ComputeObserverView(sat->elements, t, &sat->state, &latitude);
        return;
    }
    sat->state.lastSampleTime = 0; // no range sample before: no mode is looked up
    ComputeObserverView(sat->elements, t, &sat->state, &latitude);
    // Clears whatever the view left, so a later call with Doppler finds no earlier sample to
    // difference against.
    sat->state.doppler = 0;
    sat->state.lastSampleTime = 0;
    sat->state.lastSampleRange = 0;
}

double RangeRateAt(const SatRecord* sat, double t) {
    // Works on a copy, leaving the caller's state and range sample untouched; the copy shares the
    // mode table's handle and must not free it.
    SatRecord copy = *sat;
    if (copy.model == SAT_MODEL_SGP4) return Sgp4RangeRateAt(&copy.sgp4, t, CurrentStation());
    const double half = kRangeRateSpan / 2;
    ComputeRecordViewAt(&copy, t - half, false);
    const double before = copy.state.range;
    ComputeRecordViewAt(&copy, t + half, false);
    // Earlier minus later makes approach positive: 1002 km, then 999 km half a second on, gives 6
    // km/s.
    return (before - copy.state.range) / kRangeRateSpan;
}

Sgp4Result UseSgp4(SatRecord* sat, const Sgp4Elements* elements) {
    sat->model = SAT_MODEL_SGP4;
    return Sgp4Init(&sat->sgp4, elements);
}

double SatHeight(const SatRecord* sat) {
    // A radius of 7178.16 km gives 800 km; a NaN radius stays NaN.
    return sat->model == SAT_MODEL_SGP4 ? sat->state.height : sat->state.radius - kEarthRadius;
}

const char* SatModelName(const SatRecord* sat) {
    return sat->model == SAT_MODEL_SGP4 ? "sgp4" : "kepler";
}
