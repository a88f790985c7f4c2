// Whether a pass can be seen with the eye: the satellite in sunlight while the station is in
// darkness, at one moment of the pass at least. What an observer looking for a satellite in
// the evening or morning sky wants from the list of passes.
#pragma once

#include "model/ModelPasses.h"
#include "model/Passes.h"

// Moments looked at, at most, and the least time between two of them, s: a pass of ten
// minutes is looked at every ten seconds, a day-long one at 240 moments.
constexpr int kVisibleSamples = 240;
constexpr double kVisibleStep = 10.0;

// Whether, at some sampled moment from AOS to LOS of `pass`, the satellite of `context`
// (RecordSatView) has part of the Sun's disc in view (SunlitFraction above 0) while the Sun
// stands below kCivilTwilightElevation at the current station.
bool PassIsVisible(RecordPassContext* context, const Pass& pass);

// Whether a satellite seen in `view` at `t` (s since 1970 UTC) is sunlit while the station is
// dark: one moment of PassIsVisible.
bool VisibleAt(const SatView& view, double t);
