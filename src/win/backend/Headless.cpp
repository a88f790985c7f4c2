// The headless backend: the screen is the core's own surface, time is a counter that tests
// move on, and input is what tests inject. A loop with nothing to do asks the idle hook; with
// no hook, or when it declines, waiting fails and the loop reports the deadlock.
#include "win/backend/Headless.h"

#include <ctime>

#include "win/User.h"
#include "win/backend/Backend.h"
#include "win/user/WindowCore.h"

namespace {

struct HeadlessState {
    uint64_t ms = 0;       // the virtual clock
    int64_t epoch = 0;     // seconds since 1970 at ms 0
    bool epochSet = false; // HeadlessSetEpoch was called
    std::function<bool()> idle;
    std::function<void(const Surface&)> present;
    bool deadlocked = false;
};

HeadlessState& State() {
    static HeadlessState state;
    return state;
}

bool Init(int*, int*) {
    HeadlessState& h = State();
    h.ms = 0;
    if (!h.epochSet) h.epoch = static_cast<int64_t>(std::time(nullptr));
    h.deadlocked = false;
    return true;
}

bool Wait(int32_t) {
    HeadlessState& h = State();
    if (h.idle && h.idle()) return true;
    h.deadlocked = true;
    return false;
}

void Present(const Surface& screen, const RECT*, int) {
    if (State().present) State().present(screen);
}

// Nobody looks at the screen but a test's present hook: without one, composing on every pause
// of the loop would be work for nothing, and the screen is composed when it is read.
bool Showing() {
    return static_cast<bool>(State().present);
}

uint64_t VirtualMs() {
    return State().ms;
}
int64_t VirtualSeconds() {
    const HeadlessState& h = State();
    return h.epoch + static_cast<int64_t>(h.ms / 1000);
}

int64_t VirtualWallMs() {
    const HeadlessState& h = State();
    return h.epoch * 1000 + static_cast<int64_t>(h.ms);
}

const Backend kHeadless = [] {
    Backend b;
    b.name = "headless";
    b.init = Init;
    b.wait = Wait;
    b.present = Present;
    b.showing = Showing;
    b.showsEveryPicture = true;
    b.nowMs = VirtualMs;
    b.nowSeconds = VirtualSeconds;
    b.nowWallMs = VirtualWallMs;
    return b;
}();

void Push(InputKind kind, int x, int y, int button, int key, WPARAM modifiers) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.key = key;
    e.modifiers = modifiers;
    PushInputEvent(e);
}

} // namespace

const Backend* HeadlessBackend() {
    return &kHeadless;
}

void HeadlessStart(int width, int height) {
    State().idle = nullptr;
    State().present = nullptr;
    StartBackend(&kHeadless, width, height);
}

void HeadlessSetEpoch(int64_t secondsSince1970) {
    HeadlessState& h = State();
    h.epoch = secondsSince1970 - static_cast<int64_t>(h.ms / 1000);
    h.epochSet = true;
}

void HeadlessAdvance(uint32_t ms) {
    State().ms += ms;
}

bool HeadlessAdvanceToNextTimer(uint32_t limitMs) {
    int64_t wait = MsUntilNextTimer();
    if (wait < 0 || wait > static_cast<int64_t>(limitMs)) return false;
    State().ms += static_cast<uint64_t>(wait);
    return true;
}

bool HeadlessPump() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) return false;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return true;
}

bool HeadlessRunFor(uint32_t ms) {
    HeadlessState& h = State();
    uint64_t end = h.ms + ms;
    for (;;) {
        if (!HeadlessPump()) return false;
        int64_t wait = MsUntilNextTimer();
        if (wait < 0 || h.ms + static_cast<uint64_t>(wait) > end) break;
        // A timer of interval 0 is due at once again; the clock still moves on a little.
        h.ms += static_cast<uint64_t>(wait > 0 ? wait : 1);
    }
    h.ms = end;
    return HeadlessPump();
}

void HeadlessMouseMove(int x, int y, WPARAM modifiers) {
    Push(InputKind::MouseMove, x, y, 0, 0, modifiers);
}
void HeadlessMouseDown(int x, int y, int button, WPARAM modifiers) {
    Push(InputKind::ButtonDown, x, y, button, 0, modifiers);
}
void HeadlessMouseUp(int x, int y, int button, WPARAM modifiers) {
    Push(InputKind::ButtonUp, x, y, button, 0, modifiers);
}
void HeadlessClick(int x, int y, int button, WPARAM modifiers) {
    HeadlessMouseMove(x, y, modifiers);
    HeadlessMouseDown(x, y, button, modifiers);
    HeadlessMouseUp(x, y, button, modifiers);
}
void HeadlessDoubleClick(int x, int y, int button, WPARAM modifiers) {
    HeadlessClick(x, y, button, modifiers);
    HeadlessMouseDown(x, y, button, modifiers);
    HeadlessMouseUp(x, y, button, modifiers);
}

void HeadlessKey(int virtualKey, WPARAM modifiers) {
    Push(InputKind::KeyDown, 0, 0, 0, virtualKey, modifiers);
    Push(InputKind::KeyUp, 0, 0, 0, virtualKey, modifiers);
}

void HeadlessText(const char* text) {
    for (const char* p = text; p && *p; ++p)
        Push(InputKind::Char, 0, 0, 0, static_cast<unsigned char>(*p), 0);
}

void HeadlessSetIdleHook(std::function<bool()> hook) {
    State().idle = std::move(hook);
}
void HeadlessSetPresentHook(std::function<void(const Surface& screen)> hook) {
    State().present = std::move(hook);
}
bool HeadlessDeadlocked() {
    return State().deadlocked;
}

const Surface& HeadlessScreen() {
    ComposeScreen();
    return Layer().screen;
}

uint32_t ScreenPixel(int x, int y) {
    const Surface& s = HeadlessScreen();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    return s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)];
}

Surface WindowSurfaceCopy(HWND window, bool clientOnly) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return Surface{};
    EnsureSurfaceRows(*w, w->height);
    if (!clientOnly) return w->surface;
    PixelRect c = ClientBoxInWindow(*w);
    Surface out{
        c.Width(), c.Height(), false,
        std::vector<uint32_t>(static_cast<size_t>(c.Width()) * static_cast<size_t>(c.Height()))};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(c.Width()) +
                       static_cast<size_t>(x)] =
                w->surface
                    .pixels[static_cast<size_t>(y + c.top) * static_cast<size_t>(w->surface.width) +
                            static_cast<size_t>(x + c.left)];
    return out;
}

bool WriteScreenPng(const char* path) {
    return WriteSurfacePng(HeadlessScreen(), path);
}

bool WriteScreenAreaPng(RECT area, const char* path) {
    return WriteSurfaceAreaPng(HeadlessScreen(), area, path);
}

// The window's own pixels are written in place, its client area as a rectangle of them.
bool WriteWindowPng(HWND window, const char* path, bool clientOnly) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return false;
    EnsureSurfaceRows(*w, w->height);
    if (!clientOnly) return WriteSurfacePng(w->surface, path);
    return WriteSurfaceAreaPng(w->surface, ToRect(ClientBoxInWindow(*w)), path);
}
