// The tuning rule: what the radio is set to for a satellite's Doppler shift. Arithmetic only.
//
// The program computes the Doppler shift at a reference frequency (RangeRateRatio's inputs);
// their ratio is the range rate over the speed of light, and each frequency is corrected by
// itself times that ratio. The downlink is heard higher while the satellite comes nearer; the
// uplink is heard higher on the satellite likewise, so it is sent lower by as much, and the
// satellite hears it where the mode says.
#pragma once

#include <cstdint>

struct RadioTuning {
    int64_t receiveHz;  // the radio's receive frequency: the corrected downlink
    bool transmits;     // the mode has an uplink
    int64_t transmitHz; // the radio's transmit (split) frequency: the corrected uplink
};

// The range rate over the speed of light, positive while approaching, from a Doppler shift
// in kHz computed at `referenceMHz`; 0 when there is no reference to divide by.
double RangeRateRatio(double dopplerKHz, double referenceMHz);

// The frequencies for a downlink and an uplink (MHz, 0: none) at `ratio`, to the hertz.
RadioTuning TuneFor(double downlinkMHz, double uplinkMHz, double ratio);

// Whether `wantedHz` is to be sent after `sentHz`: it moved by `stepHz` or more, or `force`
// and it moved at all.
bool TuningDue(int64_t sentHz, int64_t wantedHz, int64_t stepHz, bool force);
