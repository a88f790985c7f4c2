// Timers: a table of kTimerLimit entries, each a window and id with its interval.
//
// WM_TIMER is never queued: when a loop looks for work and a timer is due, the message is
// made on the spot, and taking it sets the timer's next due time from now. So a timer has at
// most one tick waiting, a tick that was late is not followed by a burst of others, and a
// waiting tick that a PeekMessage removed (or a KillTimer cancelled) never arrives.
#include <algorithm>

#include "win/user/WindowCore.h"

namespace {

TimerRec* Find(HWND window, UINT id) {
    for (TimerRec& t : Layer().timers)
        if (t.used && t.window == window && t.id == id) return &t;
    return nullptr;
}

} // namespace

UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC proc) {
    LayerState& s = Layer();
    if (window && !FindWindowRec(window)) return 0;
    uint64_t now = NowMs();
    if (window) {
        if (TimerRec* t = Find(window, id)) {
            t->interval = elapse;
            t->due = now + elapse;
            t->proc = proc;
            return id ? id : 1;
        }
    } else {
        id = s.nextThreadTimerId++;
        if (s.nextThreadTimerId == 0) s.nextThreadTimerId = 0x100;
    }
    auto free =
        std::find_if(s.timers.begin(), s.timers.end(), [](const TimerRec& t) { return !t.used; });
    if (free == s.timers.end()) return 0;
    *free = TimerRec{window, id, elapse, now + elapse, proc, true};
    return (window && id == 0) ? 1 : id;
}

BOOL KillTimer(HWND window, UINT id) {
    TimerRec* t = Find(window, id);
    if (!t) return FALSE;
    *t = TimerRec{};
    return TRUE;
}

void KillTimersOf(HWND window) {
    for (TimerRec& t : Layer().timers)
        if (t.used && t.window == window) t = TimerRec{};
}

TIMERPROC TimerProcOf(HWND window, UINT id) {
    TimerRec* t = Find(window, id);
    return t ? t->proc : nullptr;
}

bool TakeTimerMessage(MSG* out, HWND window, UINT first, UINT last, bool remove) {
    if (!(first == 0 && last == 0) && !(WM_TIMER >= first && WM_TIMER <= last)) return false;
    LayerState& s = Layer();
    uint64_t now = NowMs();
    TimerRec* due = nullptr;
    for (TimerRec& t : s.timers) {
        if (!t.used || t.due > now) continue;
        if (window && t.window != window) continue;
        if (!due || t.due < due->due) due = &t;
    }
    if (!due) return false;
    *out = MSG{due->window,
               WM_TIMER,
               static_cast<WPARAM>(due->id),
               0,
               static_cast<DWORD>(now),
               POINT{Clamp16(s.cursorX), Clamp16(s.cursorY)}};
    if (remove) due->due = now + due->interval;
    return true;
}

int64_t MsUntilNextTimer() {
    uint64_t now = NowMs();
    int64_t best = -1;
    for (const TimerRec& t : Layer().timers) {
        if (!t.used) continue;
        int64_t wait = t.due > now ? static_cast<int64_t>(t.due - now) : 0;
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}
