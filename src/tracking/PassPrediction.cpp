#include "tracking/PassPrediction.h"

#include <cstring>

#include "model/Observer.h"
#include "model/Propagation.h"

void PredictPass(const SatRecord* sat, int64_t now, PredictedPass* pass) {
    pass->count = 0;
    pass->end = now;
    SatRecord copy;
    std::memcpy(&copy, sat, sizeof copy);
    SetCurrentSat(&copy.elements);
    // The clock ends with 32-bit seconds: no pass is looked for past it.
    const auto upAt = [&copy](int64_t t) {
        if (t > INT32_MAX) return false;
        ComputeSatPosition(&copy.state, static_cast<int32_t>(t));
        ComputeObserverView();
        return copy.state.elevation > 0;
    };
    int64_t t = now;
    while (t <= now + kPassAheadS && !upAt(t))
        t += kPassStepS;
    if (t > now + kPassAheadS) return;
    do {
        pass->azimuths[pass->count++] = copy.state.azimuth;
        t += kPassStepS;
    } while (pass->count < kPassPoints && upAt(t));
    pass->end = t;
}
