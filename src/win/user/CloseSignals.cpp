// The close signals' handler and its pipe (CloseSignals.h).
#include "win/user/CloseSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t closeRequested = 0;

void OnCloseSignal(int) {
    const int savedErrno = errno;
    closeRequested = 1;
    for (int s : kCloseSignals)
        std::signal(s, SIG_DFL);
    if (pipeEnds[1] >= 0) {
        const char byte = 1;
        // A full pipe already wakes the wait; the byte is only a wake-up.
        [[maybe_unused]] ssize_t written = write(pipeEnds[1], &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

void InstallCloseSignals() {
    if (pipeEnds[0] < 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
    }
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kCloseSignals)
        sigaddset(&action.sa_mask, s);
    // No SA_RESTART: a wait that the backend makes in poll() returns at once.
    action.sa_flags = 0;
    for (int s : kCloseSignals)
        sigaction(s, &action, nullptr);
}

int CloseSignalFd() {
    return pipeEnds[0];
}

bool TakeCloseSignal() {
    if (!closeRequested) return false;
    closeRequested = 0;
    char bytes[16];
    if (pipeEnds[0] >= 0)
        while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
    return true;
}
