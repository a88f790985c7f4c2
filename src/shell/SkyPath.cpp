// The selected satellite's path in the sky view, found by the model's pass finder.
#include "shell/SkyPath.h"

#include <cstring>
#include <memory>
#include <vector>

#include "model/ModelPasses.h"

namespace {

// Holds the sky path of one satellite's pass as sampled azimuth and elevation points.
// UpdateSkyPath compares satellite, record and time with what the path was found for, and on a
// mismatch clears it, searches again and takes the first pass that has not ended. Sample then
// fills the arrays from path->pass, which must therefore be stored first.
void Sample(SkyPath* path, const SatRecord* record) {
    // A copy, so that the record's own state and integrator are not touched.
    const auto context = std::make_unique<RecordPassContext>();
    std::memcpy(&context->copy, record, sizeof context->copy);
    path->count = 0;
    const Pass& p = path->pass;
    for (int i = 0; i < kSkyPathPoints; ++i) {
        const double t = p.aosTime + (p.losTime - p.aosTime) * i / (kSkyPathPoints - 1);
        SatView view;
        // A time without a view is left out and the points close up, so count may end below
        // kSkyPathPoints.
        if (!RecordSatView(context.get(), t, &view)) continue;
        path->azimuth[path->count] = view.azimuth;
        path->elevation[path->count] = view.elevation;
        ++path->count;
    }
}

} // namespace

bool UpdateSkyPath(SkyPath* path, SatId sat, double now) {
    const SatRecord* record = sat == kNoSat ? nullptr : SatRecordOf(sat);
    // A null record never matches, so without a satellite each call clears the path and returns
    // true.
    const bool same = sat == path->sat && record == path->record && record != nullptr;
    if (same && now >= path->from && now <= path->until) return false;
    *path = SkyPath{};
    path->sat = sat;
    path->record = record;
    if (record == nullptr) return true;
    path->from = now;
    path->until = now + kSkyPathSearch;
    std::vector<Pass> found;
    FindRecordPasses(record, now, now + kSkyPathSearch, 0, &found);
    for (const Pass& pass : found) {
        if (pass.losTime < now) continue;
        path->found = true;
        path->pass = pass;
        path->until = pass.losTime;
        Sample(path, record);
        break;
    }
    return true;
}
