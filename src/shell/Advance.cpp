// The advance: the one place where the program clock moves on.
//
// The clock counts signed 32-bit seconds and ends in January 2038. A step or a time that
// would carry it past either end is refused and the clock stays where it was, so that the
// display never jumps back to 1901.
#include "shell/Advance.h"

#include <cstdint>

#include "model/TimeBase.h"
#include "shell/PassesDialog.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"

namespace {

constexpr uint32_t kSimulationTickMs = 200;
constexpr int32_t kSecondsPerMinute = 60;
constexpr uint32_t kMsPerSecond = 1000;

// Whether `utcSeconds`, and the clock's count with the time-zone offset, fit 32 bits.
bool ClockCanHold(int64_t utcSeconds) {
    const int64_t shifted = utcSeconds + TimeZoneOffset();
    return utcSeconds >= INT32_MIN && utcSeconds <= INT32_MAX && shifted >= INT32_MIN &&
           shifted <= INT32_MAX;
}

void StepClock() {
    const int64_t utc = int64_t{programClock.clockSeconds} - TimeZoneOffset() + StepSeconds();
    if (!ClockCanHold(utc)) return;
    programClock.clockSeconds = static_cast<int32_t>(utc + TimeZoneOffset());
    ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
}

// Arms the tick of the next advance; false when the window system has no timer left.
bool ArmAdvanceTimer() {
    // The interval is 32-bit: the longest step, 65535 minutes and 65535 seconds, is
    // 3,997,635,000 ms and fits.
    const uint32_t interval = app.realTime
                                  ? static_cast<uint32_t>(StepSeconds()) * kMsPerSecond
                                  : kSimulationTickMs;
    return SetTimer(app.mainWindow, TIMER_ADVANCE, interval) != 0;
}

} // namespace

int32_t StepSeconds() {
    return kSecondsPerMinute * int32_t{app.stepMinutes} + int32_t{app.stepSeconds};
}

void StopAdvanceTimer() {
    KillTimer(app.mainWindow, TIMER_ADVANCE);
    MSG waiting;
    PeekMessage(&waiting, app.mainWindow, WM_TIMER, WM_TIMER, PM_REMOVE);
}

AdvanceResult Advance() {
    if (app.realTime)
        ClockSetNowChecked();
    else
        StepClock();
    SendMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    PassesClockMoved();
    if (app.running && !ArmAdvanceTimer()) return AdvanceResult::NoTimer;
    return AdvanceResult::Done;
}

bool ClockSetNowChecked() {
    if (!ClockCanHold(CurrentTime())) return false;
    ClockSetNow();
    return true;
}

bool ClockSetTo(int64_t utcSeconds) {
    if (!ClockCanHold(utcSeconds)) return false;
    programClock.clockSeconds = static_cast<int32_t>(utcSeconds + TimeZoneOffset());
    ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
    return true;
}
