// The operator's dial: telling a turn of the radio's knob from what the program set, and
// waiting until the knob has been still before taking it. Arithmetic on readings only.
#pragma once

#include <cstdint>

// The quiet time: a dial unchanged this long has been let go.
constexpr int64_t kDialQuietMs = 1000;

struct DialWatch {
    bool turning = false; // the operator has the dial
    int64_t heard = 0;    // Hz, the reading while turning
    int64_t stillSince = 0; // ns, when that reading first came
};

enum class DialEvent : uint8_t {
    NONE,    // the dial stands where the program set it
    TURNING, // the operator has it: nothing is to be written
    LET_GO,  // it has been still for the quiet time at `heard`: the new spot
};

// Takes a reading `heardHz` of a dial the program last set to `setHz` (0: not yet), at
// `nowNs`; a reading more than `thresholdHz` away from it is the operator's.
DialEvent WatchDial(DialWatch* dial, int64_t heardHz, int64_t setHz, int64_t thresholdHz,
                    int64_t nowNs);
