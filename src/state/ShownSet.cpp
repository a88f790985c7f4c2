// The shown set: a sorted array of at most kMaxShownSatellites ids, found by halving.
#include "state/ShownSet.h"

#include <algorithm>

#include "state/AppState.h"

namespace {

SatId* ShownBegin() {
    return app.shownSats;
}

SatId* ShownEnd() {
    return app.shownSats + app.shownCount;
}

// The first place whose id is not below `id`: 5 in {3, 7} gives 7's place, so callers still
// compare.
SatId* PlaceOf(SatId id) {
    return std::lower_bound(ShownBegin(), ShownEnd(), id);
}

} // namespace

bool IsShown(SatId id) {
    const SatId* at = PlaceOf(id);
    return id != kNoSat && at != ShownEnd() && *at == id;
}

bool AddShown(SatId id) {
    if (id == kNoSat) return false;
    SatId* at = PlaceOf(id);
    // Comes before the limit check, so an id already shown succeeds even in a full set.
    if (at != ShownEnd() && *at == id) return true;
    if (app.shownCount >= kMaxShownSatellites) return false;
    // Copies from the last id down, so none is overwritten before it moves.
    std::copy_backward(at, ShownEnd(), ShownEnd() + 1);
    *at = id;
    ++app.shownCount;
    return true;
}

void RemoveShown(SatId id) {
    SatId* at = PlaceOf(id);
    if (id == kNoSat || at == ShownEnd() || *at != id) return;
    std::copy(at + 1, ShownEnd(), at);
    --app.shownCount;
    // The vacated last slot goes back to kNoSat.
    app.shownSats[app.shownCount] = kNoSat;
}

void ClearShown() {
    std::fill(ShownBegin(), ShownEnd(), kNoSat);
    app.shownCount = 0;
}
