// One advance of the program clock, and the clock settings it refuses.
#pragma once

#include <cstdint>

// Sets the clock (the system's in real time, one step on in simulation), brings every shown
// satellite, the map and the info window up to date, and while running arms the next tick.
void Advance();

// Kills the advance timer and removes a tick that is already waiting.
void StopAdvanceTimer();

// The step in seconds: 60 x stepMinutes + stepSeconds.
int32_t StepSeconds();

// Sets the program clock to the current time. Returns 0, leaving the clock as it was, when the
// current time lies outside what the 32-bit clock can hold.
int ClockSetNowChecked();

// Sets the program clock to `utcSeconds` (seconds since 1970 UTC), as the step dialog does
// with real time off. Returns 0, leaving the clock as it was, for a time that the 32-bit
// clock cannot hold.
int ClockSetTo(int64_t utcSeconds);
