/*
 * Tells the operator's turning of the dial from the program's own setting, one reading per call,
 * with the caller's DialWatch carrying the turn between calls.
 */
#include "tracking/RadioDial.h"

namespace {

constexpr int64_t kNsPerMs = 1000000;

int64_t Distance(int64_t a, int64_t b) {
    return a > b ? a - b : b - a;
}

} // namespace

DialEvent WatchDial(DialWatch* dial, int64_t heardHz, int64_t setHz, int64_t thresholdHz,
                    int64_t nowNs) {
    // No reading: a turn under way goes on, its quiet time still counting from stillSince.
    if (heardHz <= 0) return dial->turning ? DialEvent::TURNING : DialEvent::NONE;
    if (!dial->turning) {
        if (setHz <= 0 || Distance(heardHz, setHz) <= thresholdHz) return DialEvent::NONE;
        dial->turning = true;
        dial->heard = heardHz;
        dial->stillSince = nowNs;
        return DialEvent::TURNING;
    }
    // Even 1 Hz of change restarts the quiet time.
    if (heardHz != dial->heard) {
        dial->heard = heardHz;
        dial->stillSince = nowNs;
        return DialEvent::TURNING;
    }
    if (nowNs - dial->stillSince < kDialQuietMs * kNsPerMs) return DialEvent::TURNING;
    dial->turning = false;
    return DialEvent::LET_GO;
}
