// The message queue and the loop's calls: SendMessage, PostMessage, GetMessage, PeekMessage,
// DispatchMessage and the nested modal loop.
//
// GetMessage takes, in this order: a posted message, WM_QUIT, input, WM_PAINT for a window
// with an invalid area, a due WM_TIMER; with nothing to take it shows the screen and waits on
// the backend until input comes or the next timer is due, so an idle program uses no CPU.
// Input and paint are not queued as messages: they are made when they are taken, from the
// state at that moment, so a WM_PAINT is never duplicated and the hit test of a click sees
// the windows as the click's handling finds them.
#include <cstdio>
#include <cstdlib>

#include "win/Memory.h"
#include "win/backend/Backend.h"
#include "win/user/CloseSignals.h"
#include "win/user/WindowCore.h"

namespace {

bool InRange(UINT message, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
    return (window == 0 || m.hwnd == window) && InRange(m.message, first, last);
}

void Stamp(MSG* m) {
    const LayerState& s = Layer();
    m->time = static_cast<DWORD>(NowMs());
    m->pt = POINT{Clamp16(s.cursorX), Clamp16(s.cursorY)};
}

// `paintFrames`: frames that need painting are painted on the way (not for a peek that
// removes nothing, which must not run the program's code).
bool FetchMessage(MSG* out, HWND window, UINT first, UINT last, bool remove) {
    LayerState& s = Layer();
    if (TakeCloseSignal()) {
        InputEvent close;
        close.kind = InputKind::Quit;
        PushInputEvent(close);
    }
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (!Matches(it->msg, window, first, last)) continue;
        *out = it->msg;
        if (remove) s.posted.erase(it);
        return true;
    }
    // WM_QUIT belongs to no window: a peek for one window's messages, or for a range without
    // it (the advance's removal of a waiting WM_TIMER), must not take it away.
    if (s.quitPosted && window == 0 && InRange(WM_QUIT, first, last)) {
        *out = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, POINT{0, 0}};
        Stamp(out);
        if (remove) s.quitPosted = false;
        return true;
    }
    if (TakeInputMessage(out, window, first, last, remove)) return true;
    if (InRange(WM_PAINT, first, last)) {
        for (HWND h = FindWindowToPaint(window); h; h = FindWindowToPaint(window)) {
            WindowRec* w = FindWindowRec(h);
            if (window && h != window && w->invalid) break; // a child's paint is its own
            if (w->invalid) {
                *out = MSG{h, WM_PAINT, 0, 0, 0, POINT{0, 0}};
                Stamp(out);
                return true;
            }
            if (!remove) break;
            PaintFrameNow(h);
        }
    }
    return TakeTimerMessage(out, window, first, last, remove);
}

void CheckLockedBlocks() {
#if defined(PELIK_DEBUG_MEMORY) && PELIK_DEBUG_MEMORY
    static int reported = 0;
    int locked = GlobalLockedBlocks();
    if (locked > 0 && reported == 0) {
        std::fprintf(stderr,
                     "window layer: %d movable memory block(s) still locked on return to the "
                     "message loop\n",
                     locked);
        const char* abortFlag = std::getenv("PELIK_ABORT_ON_LOCKED_BLOCK");
        if (abortFlag && abortFlag[0] == '1') std::abort();
    }
    reported = locked;
#endif
}

void ReportDeadlock(MSG* message) {
    std::fprintf(stderr, "window layer: GetMessage has nothing to do and nothing to wait for "
                         "(no input, no timer, no idle hook): ending the loop\n");
    *message = MSG{0, WM_QUIT, 0, 0, 0, POINT{0, 0}};
}

} // namespace

uint64_t NowMs() {
    const LayerState& s = Layer();
    return (s.backend && s.backend->nowMs) ? s.backend->nowMs() : 0;
}

BOOL SetMessageQueue(int size) {
    EnsureBackend();
    return size > 0 ? TRUE : FALSE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRec* w = FindWindowRec(window);
    if (!w || !w->proc) return 0;
    return w->proc(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LayerState& s = Layer();
    if (window != 0 && !FindWindowRec(window)) return FALSE;
    if (s.posted.size() >= s.queueLimit) return FALSE;
    MSG m{window, message, wParam, lParam, 0, POINT{0, 0}};
    Stamp(&m);
    s.posted.push_back(PostedMessage{m});
    ++s.postCount;
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    LayerState& s = Layer();
    s.quitPosted = true;
    s.quitCode = exitCode;
    ++s.postCount;
}

void PurgeMessagesFor(HWND window) {
    LayerState& s = Layer();
    std::erase_if(s.posted, [window](const PostedMessage& p) { return p.msg.hwnd == window; });
    std::erase_if(s.inputMessages,
                  [window](const InputMessage& m) { return m.msg.hwnd == window; });
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
    if (!message) return FALSE;
    CheckLockedBlocks();
    LayerState& s = Layer();
    for (;;) {
        const uint64_t posts = s.postCount;
        if (FetchMessage(message, window, first, last, true)) {
            s.messageTime = message->time;
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        if (s.postCount != posts) continue;
        PresentScreen(true);
        if (!s.backend || !s.backend->wait) {
            ReportDeadlock(message);
            return FALSE;
        }
        int64_t untilTimer = MsUntilNextTimer();
        int32_t timeout =
            untilTimer < 0 ? -1 : static_cast<int32_t>(std::min<int64_t>(untilTimer, INT32_MAX));
        if (!s.backend->wait(timeout)) {
            ReportDeadlock(message);
            return FALSE;
        }
    }
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags) {
    if (!message) return FALSE;
    LayerState& s = Layer();
    if (s.backend && s.backend->poll) s.backend->poll();
    bool remove = (flags & PM_REMOVE) != 0;
    if (!FetchMessage(message, window, first, last, remove)) {
        // Only a loop that looked at the whole queue and found it empty has finished what it
        // was doing. A peek at one window's messages, or a range of them, comes from the
        // middle of an operation (a satellite's update yielding, a timer's tick taken away),
        // and what it would show is a picture half made: a map hidden while its satellites
        // move shows the window behind it.
        if (window == 0 && first == 0 && last == 0) PresentScreen(false);
        return FALSE;
    }
    if (remove) s.messageTime = message->time;
    return TRUE;
}

void WaitMessage() {
    LayerState& s = Layer();
    MSG m;
    const uint64_t posts = s.postCount;
    if (FetchMessage(&m, 0, 0, 0, false) || s.postCount != posts || !s.rawInput.empty()) return;
    PresentScreen(true);
    if (s.backend && s.backend->wait) {
        int64_t untilTimer = MsUntilNextTimer();
        s.backend->wait(
            untilTimer < 0 ? -1 : static_cast<int32_t>(std::min<int64_t>(untilTimer, INT32_MAX)));
    }
}

LONG DispatchMessage(const MSG* message) {
    if (!message) return 0;
    if (message->message == WM_TIMER) {
        if (TIMERPROC proc = TimerProcOf(message->hwnd, message->wParam)) {
            proc(message->hwnd, WM_TIMER, message->wParam, message->time);
            return 0;
        }
    }
    if (message->hwnd == 0) return 0;
    if (message->message != WM_PAINT)
        return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
    // A procedure that neither paints nor validates would be asked again for ever; what it
    // left as it was is taken as painted.
    WindowRec* w = FindWindowRec(message->hwnd);
    PixelRect before = w ? w->invalidBox : PixelRect{};
    LONG result = SendMessage(message->hwnd, WM_PAINT, message->wParam, message->lParam);
    w = FindWindowRec(message->hwnd);
    if (w && w->invalid && w->invalidBox.left == before.left && w->invalidBox.top == before.top &&
        w->invalidBox.right == before.right && w->invalidBox.bottom == before.bottom)
        ValidateRect(message->hwnd, nullptr);
    return result;
}

DWORD GetMessageTime() {
    return Layer().messageTime;
}

bool RunModalLoop(bool* done, bool (*filter)(MSG* message, void* context), void* context) {
    MSG m;
    while (!done || !*done) {
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int16_t>(m.wParam));
            return false;
        }
        if (filter && filter(&m, context)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return true;
}
