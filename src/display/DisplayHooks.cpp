/*
 * Holds the registered functions and tests each for null before calling it, so the displays can
 * call at any time, even before registration or after a reset.
 */
#include "display/DisplayHooks.h"

#include "state/ProgramParts.h"

namespace {

// Registered by every start of the program; the reset leaves none.
constexpr DisplayHooks& hooks = programPart<DisplayHooks>.value;

} // namespace

void SetDisplayHooks(const DisplayHooks& newHooks) {
    // The whole set is replaced: a hook left null in `newHooks` is gone, not kept from before.
    hooks = newHooks;
}

int OpenTrackDialogHook() {
    return hooks.openTrackDialog != nullptr ? hooks.openTrackDialog() : 0;
}

void SatelliteClosingHook(SatId satellite) {
    if (hooks.satelliteClosing != nullptr) hooks.satelliteClosing(satellite);
}

const char* RadioStatusHook() {
    const char* status = hooks.radioStatus != nullptr ? hooks.radioStatus() : nullptr;
    return status != nullptr ? status : "";
}

bool RadioFrequenciesHook(int64_t* receiveHz, int64_t* transmitHz) {
    return hooks.radioFrequencies != nullptr && hooks.radioFrequencies(receiveHz, transmitHz);
}
