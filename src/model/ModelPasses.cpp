// The tracker's own model as a pass source: ComputeSatPositionAt and ComputeObserverView on a
// state of the context's own.
#include "model/ModelPasses.h"

#include "model/Observer.h"
#include "model/Propagation.h"

bool ModelSatView(void* context, double t, SatView* view) {
    ModelPassContext* model = static_cast<ModelPassContext*>(context);
    SetCurrentSat(model->elements);
    model->state.lastSampleTime = 0; // no Doppler between the finder's samples
    ComputeSatPositionAt(&model->state, t);
    ComputeObserverView();
    const SatState& s = model->state;
    view->azimuth = s.azimuth;
    view->elevation = s.elevation;
    view->range = s.range;
    view->latitude = s.latitude;
    view->longitude = s.longitude;
    view->radius = s.radius;
    return SatHasPosition(&s);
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
    return ComputeOrbitBounds(elements, from, to, &source->bounds);
}

void FindSatPasses(const ElementSet* elements, double start, double end, double minElevation,
                   std::vector<Pass>* passes) {
    PassQuery query = {station.latitude, station.longitude, start, end, minElevation};
    ModelPassContext context;
    PassSource source;
    if (MakeModelPassSource(elements, &query, &context, &source)) {
        FindPasses(&source, &query, passes);
    }
}
