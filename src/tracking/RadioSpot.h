// The spot: where on the satellite's transponder the operator works, and what the radio is
// set to for it. Arithmetic only.
//
// On a linear transponder the spot is a frequency of the downlink passband at the satellite,
// kept as its distance from the passband's low edge; the uplink's matching point lies as far
// from the uplink's low edge, or on an inverting transponder as far below its high edge. On a
// channel (FM, a beacon) the spot is the channel itself, and what the operator turns is a fine
// offset of the receive or the transmit frequency, for a radio that is a little off.
//
// With r the range rate over the speed of light (positive while approaching), the radio
// receives a satellite frequency f at f (1 + r) and sends f at f (1 - r); a transverter's
// local oscillator is subtracted from the sky frequency, and the radio's reference offset
// added, before a frequency goes to the radio.
#pragma once

#include <cstdint>

#include "model/SatRecord.h"
#include "tracking/RadioTuning.h"

// What a mode gives the radio to work with, in Hz at the satellite.
struct RadioPlan {
    bool linear;    // a passband; else a channel
    bool inverting; // the uplink's matching point runs down from its high edge
    bool transmits; // there is an uplink
    double downLow, downHigh; // Hz; a channel's both edges are its frequency
    double upLow, upHigh;     // Hz; 0 without an uplink
};

struct RadioSpot {
    double offset;   // Hz, linear: the spot's distance from the downlink's low edge
    double rxFine;   // Hz, channel: the receive frequency's fine offset
    double txFine;   // Hz, channel: the transmit frequency's fine offset
};

// What stands between a sky frequency and the radio's dial: a transverter's oscillators
// (subtracted) and the radio's own offset (added).
struct RadioFrame {
    int64_t downLO; // Hz
    int64_t upLO;   // Hz
    int64_t offset; // Hz
};

RadioPlan PlanOfMode(const ModeEntry& mode);
// Without a mode: the receive frequency alone, a channel.
RadioPlan PlanOfReceive(double receiveMHz);

// Where tuning starts: the passband's centre, or the channel without a fine offset.
RadioSpot CentreSpot(const RadioPlan& plan);

// The radio's frequencies for `spot` at `ratio`, to the hertz.
RadioTuning TuneSpot(const RadioPlan& plan, const RadioSpot& spot, double ratio,
                     const RadioFrame& frame);

// The spot after the operator turned the receive (or transmit) dial to `dialHz` at `ratio`.
RadioSpot SpotFromReceive(const RadioPlan& plan, RadioSpot spot, int64_t dialHz, double ratio,
                          const RadioFrame& frame);
RadioSpot SpotFromTransmit(const RadioPlan& plan, RadioSpot spot, int64_t dialHz, double ratio,
                           const RadioFrame& frame);

// Whether a linear spot lies in the passband; a channel's always does.
bool SpotInPassband(const RadioPlan& plan, const RadioSpot& spot);

// How far the dial may stand from what was set before it counts as turned by the operator:
// more than a radio's rounding on a linear mode, more than a channel radio's coarse steps.
constexpr int64_t kLinearDialHz = 20;
constexpr int64_t kChannelDialHz = 300;
int64_t DialThresholdHz(const RadioPlan& plan);
