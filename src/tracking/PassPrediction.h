// The coming pass of a satellite over the station, predicted on a copy of its record, for the
// tracking dialog to tell a rotator with end stops before the pass begins.
#pragma once

#include <cstdint>

#include "model/SatRecord.h"

constexpr int32_t kPassStepS = 20;      // s between two directions of a predicted pass
constexpr int32_t kPassAheadS = 900;    // s: how far ahead a rising is looked for
constexpr int32_t kLongestPassS = 3600; // s of a pass predicted at most
constexpr int kPassPoints = kLongestPassS / kPassStepS + 2;

struct PredictedPass {
    int count;                    // directions in `azimuths`; 0: no pass within kPassAheadS
    double azimuths[kPassPoints]; // degrees, 0 to 360: at the rise (now, in a pass under
                                  // way), every kPassStepS from now within the pass, at the set
    int64_t end;                  // s since 1970 UTC: the first whole second past the set, or
                                  // the next step of a pass cut at kLongestPassS
    double aos;                   // s since 1970 UTC: the rise (in the past for one under way)
};

// The pass of `sat` in sight at `now` (s since 1970 UTC) or rising within kPassAheadS, by the
// record's own model, its rise and set as the model's pass finder gives them. The record is
// left as it was: the directions are computed on a copy of it.
void PredictPass(const SatRecord* sat, int64_t now, PredictedPass* pass);
// The same, for a pass rising within `aheadS` seconds.
void PredictPassWithin(const SatRecord* sat, int64_t now, int32_t aheadS, PredictedPass* pass);
