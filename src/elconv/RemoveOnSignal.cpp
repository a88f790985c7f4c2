// Removal of the run's new file on a signal. The handler does only what is safe in a signal
// handler: unlink, a plain flag, and the signal raised again with its default action.
#include "elconv/RemoveOnSignal.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

char gPath[PATH_MAX];
volatile sig_atomic_t gArmed = 0;
bool gInstalled = false;

sigset_t CaughtSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

extern "C" void RemoveAndEnd(int signal) {
    if (gArmed != 0) unlink(gPath);
    gArmed = 0;
    // The signal is held while its handler runs: raised again with the default action, it
    // ends the process as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void Install() {
    for (const int signal : kSignals) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveAndEnd;
        handler.sa_mask = CaughtSignals();
        sigaction(signal, &handler, nullptr);
    }
    gInstalled = true;
}

} // namespace

HeldSignals::HeldSignals() {
    const sigset_t set = CaughtSignals();
    sigprocmask(SIG_BLOCK, &set, &before_);
}

HeldSignals::~HeldSignals() {
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}

void RemoveOnSignal(const char* path) {
    const HeldSignals held;
    if (!gInstalled) Install();
    const std::size_t length = std::strlen(path);
    if (length >= sizeof gPath) {
        gArmed = 0;
        return;
    }
    std::memcpy(gPath, path, length + 1);
    gArmed = 1;
}

void ForgetRemoveOnSignal() {
    const HeldSignals held;
    gArmed = 0;
}
