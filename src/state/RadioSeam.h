// The entry to radio tuning, which lives with the rotator code: the Options command, the
// main window's hooks, and the info strip's status.
#pragma once

#include "win/Types.h"

// The main window's timer polling the radio's link.
constexpr UINT TIMER_RADIO = 5;

// Switches tuning on (reading the profile's "Radio" and "RadioStep") or off, with the check
// mark of the menu item.
void ToggleRadioTuning();
// After every update of the satellites: tunes to the selected satellite.
void TuneRadio();
// TIMER_RADIO.
void PollRadio();
// While tuning is on and the radio is not tuned, "No radio: " and the reason, or "No split: "
// and the reason when only the transmit frequency cannot be set; else "". Valid until the
// next call.
const char* RadioStatusText();
// At the program's end: the link closed, the timer gone.
void ShutdownRadio();
