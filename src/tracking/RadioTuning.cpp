/*
 * Converts a Doppler shift into a ratio and applies it to both frequencies, with zero standing for
 * an unusable input or a frequency not to set.
 */
#include "tracking/RadioTuning.h"

#include <cmath>

namespace {

constexpr double kHzPerMHz = 1e6;
constexpr double kKHzPerMHz = 1e3;
constexpr double kHighestMHz = 1e6; // a terahertz: no radio's, and far inside int64_t

int64_t Hertz(double mhz) {
    if (!std::isfinite(mhz) || mhz <= 0 || mhz > kHighestMHz) return 0;
    return std::llround(mhz * kHzPerMHz);
}

} // namespace

double RangeRateRatio(double dopplerKHz, double referenceMHz) {
    if (!std::isfinite(dopplerKHz) || !std::isfinite(referenceMHz) || referenceMHz <= 0) return 0;
    return dopplerKHz / (referenceMHz * kKHzPerMHz);
}

// A shift of 2.916 kHz at 145.8 MHz gives 0.00002: downlink 145.8 MHz becomes 145802916 Hz, uplink
// 435 MHz becomes 434991300 Hz.
RadioTuning TuneFor(double downlinkMHz, double uplinkMHz, double ratio) {
    RadioTuning tuning{Hertz(downlinkMHz * (1 + ratio)), false, 0};
    tuning.transmitHz = Hertz(uplinkMHz * (1 - ratio));
    tuning.transmits = tuning.transmitHz > 0;
    return tuning;
}

bool TuningDue(int64_t sentHz, int64_t wantedHz, int64_t stepHz, bool force) {
    const int64_t moved = wantedHz > sentHz ? wantedHz - sentHz : sentHz - wantedHz;
    return moved >= stepHz || (force && moved > 0);
}
