// What the displays ask of the parts above them. A satellite window's double click opens the
// tracking dialog, a satellite that goes away must no longer be followed by it, and the
// info strip tells the radio's state beside its frequencies: the tracking dialog and the radio
// live with the rotator code, above the displays, so the shell registers these at start-up.
// A missing hook is legal: it does nothing, and the strip then has no radio state to show.
// ResetProgramState takes them away with the rest of a run's state.
#pragma once

#include "model/SatCatalogue.h"
#include "win/Types.h"

struct DisplayHooks {
    // Opens the tracking dialog unless it is open; 1 when it is open, 0 on failure.
    int (*openTrackDialog)() = nullptr;
    // `satellite` is leaving the catalogue with its window.
    void (*satelliteClosing)(SatId satellite) = nullptr;
    // The radio's state for the info strip: "" when there is nothing to say. Valid until the
    // next call.
    const char* (*radioStatus)() = nullptr;
    // While radio tuning is on: the receive and transmit frequencies the radio was set to
    // (Hz; transmit 0 for none); false when there are none to show.
    bool (*radioFrequencies)(int64_t* receiveHz, int64_t* transmitHz) = nullptr;
};
void SetDisplayHooks(const DisplayHooks& hooks);

// The calls through the hooks, as the displays make them.
int OpenTrackDialogHook(); // 0 without the hook
void SatelliteClosingHook(SatId satellite);
const char* RadioStatusHook();
bool RadioFrequenciesHook(int64_t* receiveHz, int64_t* transmitHz); // false without the hook
