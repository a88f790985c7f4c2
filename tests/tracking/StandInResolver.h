// A resolver in the system's place (SetHostResolver) for the span of a test: a name server
// that never answers, one that does not know the name, or one that finds it on loopback. It
// counts the look-ups and those made on the thread that put it in place (the window's), and
// it never holds that thread for long: a look-up there gives up after kWindowThreadHoldMs, as
// a resolver's own timeout would, many seconds sooner, so that a test of a window that waits
// on it fails rather than hangs.
#pragma once

#include <cstdint>

enum class ResolverAnswer : uint8_t {
    NEVER,     // the look-up waits until the answer is changed (at most kHeldLookupMs)
    NOT_FOUND, // "unknown host NAME"
    LOOPBACK,  // 127.0.0.1
};

constexpr int64_t kWindowThreadHoldMs = 200;
constexpr int64_t kHeldLookupMs = 30000;

class StandInResolver {
  public:
    explicit StandInResolver(ResolverAnswer answer);
    // The system's resolver again, once every look-up held has been let go.
    ~StandInResolver();
    StandInResolver(const StandInResolver&) = delete;
    StandInResolver& operator=(const StandInResolver&) = delete;

    // What look-ups give from now on; those waiting take it too unless it is NEVER.
    void Answer(ResolverAnswer answer);
    int Calls() const;          // look-ups asked so far
    int OnWindowThread() const; // of them, on the thread that made this resolver
    int Held() const;           // look-ups waiting now
    // True once `count` look-ups have been asked, false after `ms` of real time.
    bool WaitForCalls(int count, int64_t ms) const;
};
