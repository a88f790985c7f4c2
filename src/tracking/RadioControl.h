// Radio tuning, the Options command's "Radio tuning": the main window's hooks switch it, tune
// after every update of the satellites and poll the link; the info strip shows its status.
#pragma once

#include <cstdint>

#include "win/Types.h"

// The main window's timer polling the radio's link.
constexpr UINT TIMER_RADIO = 5;

// Switches tuning on (reading the profile's radio settings, RadioSetting.h) or off, with the
// check mark of the menu item.
void ToggleRadioTuning();
// After every update of the satellites: tunes to the selected satellite.
void TuneRadio();
// TIMER_RADIO.
void PollRadio();
// While tuning is on and the radio is not tuned, "No radio: " and the reason, or "No split: "
// and the reason when only the transmit frequency cannot be set, "No mode: " when the radio
// refuses its mode or tone, "outside the passband" when the spot has left it; else "". Valid
// until the next call.
const char* RadioStatusText();
// While tuning is on for the selected satellite, what the radio was set to last (Hz; the
// transmit frequency 0 when none is set); false otherwise.
bool RadioTunedFrequencies(int64_t* receiveHz, int64_t* transmitHz);
// At the program's end: the link closed, the timer gone.
void ShutdownRadio();

// What radio tuning asks of the parts above it, registered by the shell at start-up. A
// missing hook does nothing; ResetProgramState takes them away with the rest of a run's state.
struct RadioHooks {
    // RadioStatusText has changed: whatever shows it is to be repainted.
    void (*statusChanged)() = nullptr;
};
void SetRadioHooks(const RadioHooks& hooks);
