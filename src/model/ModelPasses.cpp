// The tracker's models as pass sources: ComputeSatPositionAt and ComputeObserverView on a
// state of the context's own, or SGP4/SDP4 on a copy of the record.
#include "model/ModelPasses.h"

#include <cmath>
#include <cstring>

#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/sgp4/Sgp4SatState.h"

namespace {

void TakeView(const SatState& s, SatView* view) {
    view->azimuth = s.azimuth;
    view->elevation = s.elevation;
    view->range = s.range;
    view->latitude = s.latitude;
    view->longitude = s.longitude;
    view->radius = s.radius;
}

// SGP4/SDP4 moves the satellite from where the Kepler orbit of the same elements puts it:
// drag and the Earth's shape by some tens of km in a week for a low orbit, the Moon and the
// Sun by more for a high one. Its bounds are those of that orbit widened to hold all of it:
// the radius by 3 % (over 1,000 km at a geostationary or twelve-hour apogee), the speed by
// 10 %. In the last hours of a decaying orbit, which SGP4 soon gives up, no such bounds hold.
// SGP4's view is geodetic: its station and the point beneath the satellite lie up to 0.2
// degrees from the geocentric ones of the finder's sphere.
constexpr double kSgp4Margin = 0.007; // rad, 0.4 degrees

void WidenForSgp4(OrbitBounds* bounds) {
    constexpr double kRadiusShare = 0.03;
    constexpr double kSpeedShare = 1.1;
    constexpr double kRadialAllowance = 0.2; // km/s
    bounds->maxSpeed *= kSpeedShare;
    bounds->minRadius *= 1 - kRadiusShare;
    bounds->maxRadius *= 1 + kRadiusShare;
    bounds->maxRadialSpeed = bounds->maxRadialSpeed * kSpeedShare + kRadialAllowance;
}

bool ModelPlane(void* context, double t, double normal[3]) {
    return ComputeOrbitPlane(static_cast<ModelPassContext*>(context)->elements, t, normal);
}

bool RecordPlane(void* context, double t, double normal[3]) {
    return ComputeOrbitPlane(&static_cast<RecordPassContext*>(context)->copy.elements, t, normal);
}

} // namespace

bool ModelSatView(void* context, double t, SatView* view) {
    ModelPassContext* model = static_cast<ModelPassContext*>(context);
    SetCurrentSat(model->elements);
    model->state.lastSampleTime = 0; // no Doppler between the finder's samples
    ComputeSatPositionAt(&model->state, t);
    ComputeObserverView();
    TakeView(model->state, view);
    return SatHasPosition(&model->state);
}

bool MakeModelPassSource(const ElementSet* elements, const PassQuery* query,
                         ModelPassContext* context, PassSource* source) {
    double from = 0;
    double to = 0;
    PassSearchLimits(query, &from, &to);
    *context = {};
    context->elements = elements;
    source->view = ModelSatView;
    source->context = context;
    source->margin = 0; // the observer view is the finder's own sphere
    source->plane = ModelPlane;
    return ComputeOrbitBounds(elements, from, to, &source->bounds);
}

void FindSatPasses(const ElementSet* elements, double start, double end, double minElevation,
                   std::vector<Pass>* passes) {
    const Station* here = CurrentStation();
    PassQuery query = {here->latitude, here->longitude, start, end, minElevation};
    ModelPassContext context;
    PassSource source;
    if (MakeModelPassSource(elements, &query, &context, &source)) {
        FindPasses(&source, &query, passes);
    }
}

bool RecordSatView(void* context, double t, SatView* view) {
    SatRecord& sat = static_cast<RecordPassContext*>(context)->copy;
    sat.state.lastSampleTime = 0; // no Doppler between the finder's samples
    if (sat.model == SAT_MODEL_SGP4) {
        ComputeSgp4StateAt(&sat.sgp4, &sat.elements, &sat.state, t, CurrentStation());
    } else {
        SetCurrentSat(&sat.elements);
        ComputeSatPositionAt(&sat.state, t);
        ComputeObserverView();
    }
    TakeView(sat.state, view);
    return SatHasPosition(&sat.state) && std::isfinite(sat.state.elevation);
}

bool MakeRecordPassSource(const SatRecord* sat, const PassQuery* query, RecordPassContext* context,
                          PassSource* source) {
    double from = 0;
    double to = 0;
    PassSearchLimits(query, &from, &to);
    std::memcpy(&context->copy, sat, sizeof context->copy);
    source->view = RecordSatView;
    source->context = context;
    source->margin = sat->model == SAT_MODEL_SGP4 ? kSgp4Margin : 0;
    source->plane = sat->model == SAT_MODEL_SGP4 ? nullptr : RecordPlane;
    if (!ComputeOrbitBounds(&sat->elements, from, to, &source->bounds)) return false;
    if (sat->model == SAT_MODEL_SGP4) WidenForSgp4(&source->bounds);
    return true;
}

void FindRecordPasses(const SatRecord* sat, double start, double end, double minElevation,
                      std::vector<Pass>* passes) {
    const Station* here = CurrentStation();
    PassQuery query = {here->latitude, here->longitude, start, end, minElevation};
    static RecordPassContext context; // a record is large; one finder runs at a time
    PassSource source;
    if (MakeRecordPassSource(sat, &query, &context, &source)) FindPasses(&source, &query, passes);
}
