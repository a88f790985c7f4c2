// The new kepler.dat of a run that is ended by a signal: the hidden file beside the old one
// is removed before the process ends, so that an interrupted conversion leaves no copy of the
// whole catalogue behind. SIGTERM, SIGINT, SIGHUP and SIGPIPE (a closed reader of the echo)
// are caught, each only when it is not ignored already; after the removal the process ends by
// the same signal, as it would have without the handler.
#pragma once

#include <csignal>

// Names the file to remove on one of those signals (copied; at most PATH_MAX bytes) and
// installs the handlers on the first call. Signals are held back while the name changes.
void RemoveOnSignal(const char* path);

// The file has been renamed or removed by the run itself: a signal now removes nothing.
void ForgetRemoveOnSignal();

// Holding the signals back around a step that creates or renames the file, so that no signal
// falls between the step and the naming of its result.
struct HeldSignals {
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t before_; // the mask to go back to, so that holds may nest
};
