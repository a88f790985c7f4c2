/*
 * Converts between a spot on the transponder and the radio's dial, in both directions. A plan is
 * made once from a mode or a bare receive frequency; TuneSpot goes from spot to dial, and the two
 * SpotFrom functions undo the same steps in reverse order, so a change to Dial or to the Doppler
 * factors has to be made in Sky and in them as well.
 */
#include "tracking/RadioSpot.h"

#include <cmath>

namespace {

constexpr double kHzPerMHz = 1e6;
constexpr double kHighestHz = 1e12; // no radio's frequency, and far inside int64_t

// A sky frequency on the radio's dial, to the hertz; 0 for none or one no radio has.
int64_t Dial(double skyHz, int64_t lo, int64_t offset) {
    if (!(skyHz > 0)) return 0;
    const double dial = skyHz - static_cast<double>(lo) + static_cast<double>(offset);
    // Checked before rounding, since llround has no defined result for a value beyond its range.
    if (!std::isfinite(dial) || dial <= 0 || dial > kHighestHz) return 0;
    return std::llround(dial);
}

// The sky frequency of a dial reading.
double Sky(int64_t dialHz, int64_t lo, int64_t offset) {
    return static_cast<double>(dialHz) + static_cast<double>(lo) - static_cast<double>(offset);
}

double UplinkAt(const RadioPlan& plan, double offset) {
    // With an uplink of 435.100 to 435.200 MHz, an offset of 30000 Hz gives 435.170 MHz inverting
    // and 435.130 MHz otherwise.
    return plan.inverting ? plan.upHigh - offset : plan.upLow + offset;
}

} // namespace

RadioPlan PlanOfMode(const ModeEntry& mode) {
    RadioPlan plan{};
    plan.linear = IsLinearMode(mode);
    plan.inverting = mode.kind == MODE_KIND_R;
    if (plan.linear) {
        plan.downLow = mode.downlinkLow * kHzPerMHz;
        plan.downHigh = mode.downlinkHigh * kHzPerMHz;
    } else {
        plan.downLow = plan.downHigh = mode.downlink * kHzPerMHz;
    }
    if (mode.uplinkHigh > mode.uplinkLow) {
        plan.upLow = mode.uplinkLow * kHzPerMHz;
        plan.upHigh = mode.uplinkHigh * kHzPerMHz;
    } else {
        plan.upLow = plan.upHigh = mode.uplink * kHzPerMHz;
    }
    // Without an uplink both edges are 0, and the transmit side is then left alone throughout.
    plan.transmits = plan.upHigh > 0;
    return plan;
}

RadioPlan PlanOfReceive(double receiveMHz) {
    RadioPlan plan{};
    plan.downLow = plan.downHigh = receiveMHz * kHzPerMHz;
    return plan;
}

RadioSpot CentreSpot(const RadioPlan& plan) {
    RadioSpot spot{};
    if (plan.linear) spot.offset = (plan.downHigh - plan.downLow) / 2;
    return spot;
}

RadioTuning TuneSpot(const RadioPlan& plan, const RadioSpot& spot, double ratio,
                     const RadioFrame& frame) {
    RadioTuning tuning{};
    double down = plan.downLow + spot.rxFine;
    double up = plan.upLow + spot.txFine;
    if (plan.linear) {
        down = plan.downLow + spot.offset;
        up = UplinkAt(plan, spot.offset);
    }
    // At a ratio of 0.00001, with no oscillator or offset, 145900000 Hz is received at 145901459
    // Hz and 435000000 Hz is sent at 434995650 Hz.
    tuning.receiveHz = Dial(down * (1 + ratio), frame.downLO, frame.offset);
    if (plan.transmits) tuning.transmitHz = Dial(up * (1 - ratio), frame.upLO, frame.offset);
    tuning.transmits = tuning.transmitHz > 0;
    return tuning;
}

RadioSpot SpotFromReceive(const RadioPlan& plan, RadioSpot spot, int64_t dialHz, double ratio,
                          const RadioFrame& frame) {
    const double sky = Sky(dialHz, frame.downLO, frame.offset) / (1 + ratio);
    // On a linear plan either dial moves the one shared offset, so the next TuneSpot moves the
    // other frequency along; on a channel the two fine offsets stay independent.
    if (plan.linear)
        spot.offset = sky - plan.downLow;
    else
        spot.rxFine = sky - plan.downLow;
    return spot;
}

RadioSpot SpotFromTransmit(const RadioPlan& plan, RadioSpot spot, int64_t dialHz, double ratio,
                           const RadioFrame& frame) {
    if (!plan.transmits) return spot;
    const double sky = Sky(dialHz, frame.upLO, frame.offset) / (1 - ratio);
    if (plan.linear)
        spot.offset = plan.inverting ? plan.upHigh - sky : sky - plan.upLow;
    else
        spot.txFine = sky - plan.upLow;
    return spot;
}

bool SpotInPassband(const RadioPlan& plan, const RadioSpot& spot) {
    // Both edges count as inside, and the width is the downlink's, whichever dial moved the spot.
    return !plan.linear || (spot.offset >= 0 && spot.offset <= plan.downHigh - plan.downLow);
}

int64_t DialThresholdHz(const RadioPlan& plan) {
    return plan.linear ? kLinearDialHz : kChannelDialHz;
}
