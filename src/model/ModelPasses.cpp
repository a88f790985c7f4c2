// The tracker's models as pass sources: a copy of the record, viewed through the propagator
// seam.
#include "model/ModelPasses.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatPosition.h"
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

// SGP4's view is geodetic: its station and the point beneath the satellite lie up to 0.2
// degrees from the geocentric ones of the finder's sphere.
constexpr double kSgp4Margin = 0.007; // rad, 0.4 degrees

bool Outside(const RecordPassContext* record, double t) {
    return record->limited && !(t > record->stretch.first && t < record->stretch.last);
}

// SGP4's sight of the satellite for the finder's search: as RecordSatView gives it, without
// what the search does not read (see PassSource).
bool Sgp4SearchView(void* context, double t, SatView* view, bool ground) {
    RecordPassContext* record = static_cast<RecordPassContext*>(context);
    *view = {NAN, NAN, NAN, NAN, NAN, NAN};
    Sgp4Sight sight;
    if (Outside(record, t) || !Sgp4SightAt(&record->copy.sgp4, t, CurrentStation(), ground, &sight))
        return false;
    view->elevation = sight.elevation;
    view->range = sight.range;
    view->latitude = sight.latitude;
    view->longitude = sight.longitude;
    view->radius = sight.radius;
    return std::isfinite(sight.elevation) && std::isfinite(sight.range);
}

bool Sgp4GroundView(void* context, double t, SatView* view) {
    return Sgp4SearchView(context, t, view, true) && std::isfinite(view->latitude) &&
           std::isfinite(view->longitude) && std::isfinite(view->radius);
}

bool Sgp4ElevationView(void* context, double t, SatView* view) {
    return Sgp4SearchView(context, t, view, false);
}

bool RecordPlane(void* context, double t, double normal[3]) {
    return ComputeOrbitPlane(&static_cast<RecordPassContext*>(context)->copy.elements, t, normal);
}

} // namespace

bool RecordSatView(void* context, double t, SatView* view) {
    RecordPassContext* record = static_cast<RecordPassContext*>(context);
    SatRecord& sat = record->copy;
    if (Outside(record, t)) {
        *view = {NAN, NAN, NAN, NAN, NAN, NAN};
        return false;
    }
    ComputeRecordViewAt(&sat, t, false); // no Doppler between the finder's samples
    TakeView(sat.state, view);
    return SatHasPosition(&sat.state) && std::isfinite(sat.state.elevation);
}

bool MakeRecordPassSource(const SatRecord* sat, const PassQuery* query, RecordPassContext* context,
                          PassSource* source) {
    double from = 0;
    double to = 0;
    PassSearchLimits(query, &from, &to);
    std::memcpy(&context->copy, sat, sizeof context->copy);
    context->limited = false;
    context->stretch = {};
    source->view = RecordSatView;
    source->context = context;
    source->ground = nullptr;
    source->sight = nullptr;
    if (sat->model != SAT_MODEL_SGP4) {
        source->margin = 0; // the observer view is the finder's own sphere
        source->plane = RecordPlane;
        return ComputeOrbitBounds(&sat->elements, from, to, &source->bounds);
    }
    source->margin = kSgp4Margin;
    source->plane = nullptr;
    source->ground = Sgp4GroundView;
    source->sight = Sgp4ElevationView;
    context->limited = true;
    double around = std::fmax(from, std::fmin(to, query->start));
    return ComputeSgp4Bounds(&context->copy.sgp4, from, to, around, &source->bounds,
                             &context->stretch);
}

void FindRecordPasses(const SatRecord* sat, double start, double end, double minElevation,
                      std::vector<Pass>* passes) {
    const Station* here = CurrentStation();
    PassQuery query = {here->latitude, here->longitude, start, end, minElevation};
    // The copy of a record is large: on the heap, not the caller's stack.
    auto context = std::make_unique<RecordPassContext>();
    PassSource source;
    if (MakeRecordPassSource(sat, &query, context.get(), &source))
        FindPasses(&source, &query, passes);
}
