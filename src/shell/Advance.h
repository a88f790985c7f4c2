// One advance of the program clock, and the clock settings it refuses.
#pragma once

#include <cstdint>

// What an advance gave: done, or done but the next tick could not be armed because the window
// system had no timer left (the run then has no ticks until it is stopped and started again).
enum class AdvanceResult : uint8_t { Done, NoTimer };

// Sets the clock (the system's in real time, one step on in simulation), brings every shown
// satellite, the map and the info window up to date, and while running arms the next tick.
// Telling the user of a NoTimer is the caller's.
AdvanceResult Advance();

// Kills the advance timer and removes a tick that is already waiting.
void StopAdvanceTimer();

// The step in seconds: 60 x stepMinutes + stepSeconds.
int32_t StepSeconds();

// Sets the program clock to the current time. Returns false, leaving the clock as it was, when
// the current time lies outside what the 32-bit clock can hold.
bool ClockSetNowChecked();

// Sets the program clock to `utcSeconds` (seconds since 1970 UTC), as the step dialog does
// with real time off. Returns false, leaving the clock as it was, for a time that the 32-bit
// clock cannot hold.
bool ClockSetTo(int64_t utcSeconds);
