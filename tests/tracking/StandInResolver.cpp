/*
 * Answers host look-ups from one shared state, so a test can change what they give while they run
 * on other threads. Building a StandInResolver installs Resolve, which counts the call under the
 * mutex and then answers, or waits on the condition variable until the answer is no longer NEVER.
 * The same condition variable serves held look-ups, a test in WaitForCalls and the destructor, so
 * each waits with its own predicate.
 */
#include "StandInResolver.h"

#include "tracking/HamlibSocket.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// One resolver at a time: SetHostResolver takes a plain function.
struct ResolverState {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread::id windowThread;
    ResolverAnswer answer = ResolverAnswer::NOT_FOUND;
    int calls = 0;
    int onWindowThread = 0;
    int held = 0;
} state;

bool Resolve(const std::string& host, uint16_t port, std::vector<SocketAddress>* addresses,
             std::string* reason) {
    std::unique_lock<std::mutex> hold(state.mutex);
    ++state.calls;
    const bool windowThread = std::this_thread::get_id() == state.windowThread;
    if (windowThread) ++state.onWindowThread;
    // Told before any hold, so that WaitForCalls can return while this look-up is still waiting.
    state.changed.notify_all();
    if (state.answer == ResolverAnswer::NEVER) {
        ++state.held;
        const auto limit =
            std::chrono::milliseconds(windowThread ? kWindowThreadHoldMs : kHeldLookupMs);
        // Waiting releases the mutex, which lets Answer and the counters work meanwhile. If NEVER
        // still stands when the limit runs out, the switch below takes its NEVER case and the
        // look-up fails with a reason.
        state.changed.wait_for(hold, limit, [] { return state.answer != ResolverAnswer::NEVER; });
        --state.held;
        // The destructor may be waiting for held to come down to 0.
        state.changed.notify_all();
    }
    switch (state.answer) {
    case ResolverAnswer::NEVER:
        *reason = "cannot look up " + host + ": no answer from the name server";
        return false;
    case ResolverAnswer::NOT_FOUND: *reason = "unknown host " + host; return false;
    case ResolverAnswer::LOOPBACK: break;
    }
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_port = htons(port);
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    SocketAddress to{};
    std::memcpy(&to.address, &loopback, sizeof loopback);
    to.length = sizeof loopback;
    addresses->push_back(to);
    return true;
}

} // namespace

StandInResolver::StandInResolver(ResolverAnswer answer) {
    {
        const std::lock_guard<std::mutex> hold(state.mutex);
        state.windowThread = std::this_thread::get_id();
        state.answer = answer;
        state.calls = 0;
        state.onWindowThread = 0;
    }
    // Installed last, so that the first look-up finds the answer and the counters already set.
    SetHostResolver(Resolve);
}

StandInResolver::~StandInResolver() {
    SetHostResolver(nullptr);
    std::unique_lock<std::mutex> hold(state.mutex);
    // Any answer but NEVER ends the predicate of a held look-up. The wait below gives up after
    // kHeldLookupMs even if one is still held.
    state.answer = ResolverAnswer::NOT_FOUND;
    state.changed.notify_all();
    state.changed.wait_for(hold, std::chrono::milliseconds(kHeldLookupMs),
                           [] { return state.held == 0; });
}

void StandInResolver::Answer(ResolverAnswer answer) {
    const std::lock_guard<std::mutex> hold(state.mutex);
    state.answer = answer;
    state.changed.notify_all();
}

int StandInResolver::Calls() const {
    const std::lock_guard<std::mutex> hold(state.mutex);
    return state.calls;
}

int StandInResolver::OnWindowThread() const {
    const std::lock_guard<std::mutex> hold(state.mutex);
    return state.onWindowThread;
}

int StandInResolver::Held() const {
    const std::lock_guard<std::mutex> hold(state.mutex);
    return state.held;
}

bool StandInResolver::WaitForCalls(int count, int64_t ms) const {
    std::unique_lock<std::mutex> hold(state.mutex);
    return state.changed.wait_for(hold, std::chrono::milliseconds(ms),
                                  [count] { return state.calls >= count; });
}
