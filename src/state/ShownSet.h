// The shown set: the ids of the satellites shown on the map, kept in app.shownSats in rising
// order, which is the catalogue's order (ids rise as a file is read). The map's icons follow
// it: whoever changes it sends WM_SAT_SHOWN_CHANGED to the map window, which makes an icon for
// each id that has none and destroys the icons of the ids that left.
#pragma once

#include "model/SatCatalogue.h"

// Whether `id` is in the shown set.
bool IsShown(SatId id);

// Adds `id` (kNoSat is never shown). Returns whether it is in the set now: false when the set
// holds kMaxShownSatellites already.
bool AddShown(SatId id);

// Takes `id` out of the set; an id that is not in it changes nothing.
void RemoveShown(SatId id);

// Empties the set.
void ClearShown();
