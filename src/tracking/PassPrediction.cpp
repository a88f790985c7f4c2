// The coming pass found by the model's pass finder on the record's own model (the tracker's,
// or SGP4/SDP4 for a two-line set), then its directions sampled by the same view.
#include "tracking/PassPrediction.h"

#include <cmath>
#include <memory>
#include <vector>

#include "model/ModelPasses.h"
#include "model/Observer.h"

namespace {

constexpr double kHorizon = 0; // deg: a pass is the time the satellite stands above it

} // namespace

void PredictPass(const SatRecord* sat, int64_t now, PredictedPass* pass) {
    PredictPassWithin(sat, now, kPassAheadS, pass);
}

void PredictPassWithin(const SatRecord* sat, int64_t now, int32_t aheadS, PredictedPass* pass) {
    pass->count = 0;
    pass->end = now;
    pass->aos = static_cast<double>(now);
    // The clock ends with 32-bit seconds: no pass is looked for past it.
    if (now > INT32_MAX) return;
    const Station* here = CurrentStation();
    const PassQuery query = {here->latitude, here->longitude, static_cast<double>(now),
                             static_cast<double>(now + aheadS), kHorizon};
    // The copy of a record is large: on the heap, not the dialog's stack.
    auto context = std::make_unique<RecordPassContext>();
    PassSource source;
    if (!MakeRecordPassSource(sat, &query, context.get(), &source)) return;
    std::vector<Pass> found;
    FindPasses(&source, &query, &found);
    const Pass* coming = nullptr;
    for (const Pass& candidate : found) {
        if (candidate.losTime > now && candidate.aosTime <= now + aheadS) {
            coming = &candidate;
            break;
        }
    }
    if (coming == nullptr) return;
    pass->aos = coming->aosTime;

    // From the rise (or now, in a pass under way) to the set, with the points between on the
    // steps from now: those are the program clock's ticks when it steps by kPassStepS.
    const double from = std::fmax(coming->aosTime, static_cast<double>(now));
    const double to = std::fmin(coming->losTime, static_cast<double>(INT32_MAX));
    const auto add = [&](double t) {
        SatView view{};
        if (source.view(source.context, t, &view)) pass->azimuths[pass->count++] = view.azimuth;
    };
    add(from);
    int64_t t = now + kPassStepS * static_cast<int64_t>(std::floor((from - now) / kPassStepS) + 1);
    for (; t < to && pass->count < kPassPoints - 1; t += kPassStepS)
        add(static_cast<double>(t));
    if (t >= to) {
        add(to);
        t = static_cast<int64_t>(std::floor(to)) + 1;
    }
    pass->end = t;
}
