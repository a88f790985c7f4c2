// The sdl backend: one SDL2 window is the screen, shown at an integer scale. It copies the
// composed screen's dirty part into the window surface, waits in SDL_WaitEventTimeout (so an
// idle program sleeps until input comes or the next timer is due), and turns SDL's events into
// the layer's input: mouse coordinates scaled back, key codes as virtual keys, typed text as
// characters.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "win/User.h"
#include "win/backend/Backend.h"
#include "win/backend/SdlKeys.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PELIK_LSAN_DISABLE() __lsan_disable()
#define PELIK_LSAN_ENABLE() __lsan_enable()
#else
#define PELIK_LSAN_DISABLE()
#define PELIK_LSAN_ENABLE()
#endif

namespace {

constexpr int kMaxScale = 4;
constexpr float kBaseDpi = 96.0f;
constexpr int kShapeCount = 4;

struct SdlState {
    SDL_Window* window = nullptr;
    int scale = 1;
    int requestedScale = 0; // 0: from the display's DPI
    SDL_Cursor* cursors[kShapeCount] = {};
};

SdlState& State() {
    static SdlState state;
    return state;
}

int ScaleFromDpi() {
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) return 1;
    float ratio = std::ceil(dpi / kBaseDpi);
    if (!(ratio >= 1.0f)) return 1;
    return ratio > static_cast<float>(kMaxScale) ? kMaxScale : static_cast<int>(ratio);
}

bool InitWindow(int width, int height) {
    SdlState& s = State();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    s.scale = s.requestedScale > 0 ? std::min(s.requestedScale, kMaxScale) : ScaleFromDpi();
    s.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * s.scale,
                                height * s.scale, SDL_WINDOW_RESIZABLE);
    if (!s.window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const SDL_SystemCursor shapes[kShapeCount] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,
                                                  SDL_SYSTEM_CURSOR_IBEAM,
                                                  SDL_SYSTEM_CURSOR_CROSSHAIR};
    for (int i = 0; i < kShapeCount; ++i)
        s.cursors[i] = SDL_CreateSystemCursor(shapes[i]);
    SDL_StartTextInput();
    return true;
}

// The system libraries that SDL loads (the X client, D-Bus, drivers) keep allocations for the
// life of the process that a leak checker would report as ours; it is told to ignore them.
bool Init(int width, int height) {
    PELIK_LSAN_DISABLE();
    bool ok = InitWindow(width, height);
    PELIK_LSAN_ENABLE();
    return ok;
}

void Shutdown() {
    SdlState& s = State();
    for (SDL_Cursor*& c : s.cursors) {
        if (c) SDL_FreeCursor(c);
        c = nullptr;
    }
    PELIK_LSAN_DISABLE();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    PELIK_LSAN_ENABLE();
}

void Present(const Surface& screen, RECT dirty) {
    SdlState& s = State();
    PELIK_LSAN_DISABLE();
    SDL_Surface* out = s.window ? SDL_GetWindowSurface(s.window) : nullptr;
    PELIK_LSAN_ENABLE();
    if (!out) return;
    int left = std::max<int>(0, dirty.left), top = std::max<int>(0, dirty.top);
    int right = std::min<int>(screen.width, dirty.right);
    int bottom = std::min<int>(screen.height, dirty.bottom);
    right = std::min(right, out->w / s.scale);
    bottom = std::min(bottom, out->h / s.scale);
    if (right <= left || bottom <= top) return;
    bool direct = out->format->format == SDL_PIXELFORMAT_RGB888 ||
                  out->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
    for (int y = top; y < bottom; ++y) {
        const uint32_t* src =
            &screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width)];
        for (int sy = 0; sy < s.scale; ++sy) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                            static_cast<ptrdiff_t>(y * s.scale + sy) * out->pitch);
            for (int x = left; x < right; ++x) {
                uint32_t p = src[x];
                if (!direct)
                    p = SDL_MapRGB(out->format, static_cast<Uint8>(p >> 16),
                                   static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
                for (int sx = 0; sx < s.scale; ++sx)
                    row[x * s.scale + sx] = p;
            }
        }
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    SDL_Rect r{left * s.scale, top * s.scale, (right - left) * s.scale, (bottom - top) * s.scale};
    PELIK_LSAN_DISABLE();
    SDL_UpdateWindowSurfaceRects(s.window, &r, 1);
    PELIK_LSAN_ENABLE();
}

void PushMouse(InputKind kind, int x, int y, int button) {
    int scale = State().scale;
    InputEvent e;
    e.kind = kind;
    e.x = x / scale;
    e.y = y / scale;
    e.button = button;
    e.modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
    PushInputEvent(e);
}

int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

void PushKey(const SDL_KeyboardEvent& k) {
    int vk = VirtualKeyOf(k.keysym.sym);
    if (vk == 0) return;
    InputEvent e;
    e.kind = k.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
    e.key = vk;
    e.modifiers = ModifiersOf(k.keysym.mod);
    // Printable keys without Ctrl or Alt also arrive as text input, which gives the character.
    bool printable = k.keysym.sym >= 32 && k.keysym.sym < 127;
    e.textFollows = printable && !(e.modifiers & (MK_CONTROL | MK_ALT));
    PushInputEvent(e);
}

// Text input is UTF-8; the layer's characters are Latin-1, so code points above 255 are
// dropped.
void PushText(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned code = *p++;
        if (code >= 0x80) {
            int more = (code >= 0xF0) ? 3 : (code >= 0xE0) ? 2 : (code >= 0xC0) ? 1 : 0;
            code &= (0x3Fu >> more);
            for (int i = 0; i < more && (*p & 0xC0) == 0x80; ++i)
                code = (code << 6) | (*p++ & 0x3Fu);
            if (more == 0 || code > 0xFF) continue;
        }
        InputEvent e;
        e.kind = InputKind::Char;
        e.key = static_cast<int>(code);
        PushInputEvent(e);
    }
}

void Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: {
        InputEvent q;
        q.kind = InputKind::Quit;
        PushInputEvent(q);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            InputEvent r;
            r.kind = InputKind::Resize;
            r.x = e.window.data1 / State().scale;
            r.y = e.window.data2 / State().scale;
            PushInputEvent(r);
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
            InputEvent m;
            m.kind = e.window.event == SDL_WINDOWEVENT_MINIMIZED ? InputKind::Minimized
                                                                 : InputKind::Restored;
            PushInputEvent(m);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            ScreenNeedsPresent();
        }
        break;
    case SDL_MOUSEMOTION: PushMouse(InputKind::MouseMove, e.motion.x, e.motion.y, 0); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int b = ButtonOf(e.button.button))
            PushMouse(e.type == SDL_MOUSEBUTTONDOWN ? InputKind::ButtonDown : InputKind::ButtonUp,
                      e.button.x, e.button.y, b);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: PushKey(e.key); break;
    case SDL_TEXTINPUT: PushText(e.text.text); break;
    default: break;
    }
}

void Poll() {
    SDL_Event e;
    for (;;) {
        PELIK_LSAN_DISABLE();
        int got = SDL_PollEvent(&e);
        PELIK_LSAN_ENABLE();
        if (!got) break;
        Translate(e);
    }
}

bool Wait(int32_t timeoutMs) {
    SDL_Event e;
    PELIK_LSAN_DISABLE();
    int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    PELIK_LSAN_ENABLE();
    if (got) Translate(e);
    Poll();
    return true;
}

uint64_t NowMs() {
    return SDL_GetTicks64();
}
int64_t NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void SetTitle(const char* title) {
    if (State().window) SDL_SetWindowTitle(State().window, title);
}

void SetCursorShape(int shape) {
    if (shape >= 0 && shape < kShapeCount && State().cursors[shape])
        SDL_SetCursor(State().cursors[shape]);
}

const Backend kSdl = [] {
    Backend b;
    b.name = "sdl";
    b.hostsMainWindow = true;
    b.init = Init;
    b.shutdown = Shutdown;
    b.present = Present;
    b.poll = Poll;
    b.wait = Wait;
    b.nowMs = NowMs;
    b.nowSeconds = NowSeconds;
    b.setTitle = SetTitle;
    b.setCursor = SetCursorShape;
    return b;
}();

} // namespace

const Backend* SdlBackend() {
    return &kSdl;
}
void SetSdlScale(int scale) {
    State().requestedScale = scale;
}

bool SdlWindowPlace(int* x, int* y, int* width, int* height) {
    SDL_Window* w = State().window;
    if (!w) return false;
    SDL_GetWindowPosition(w, x, y);
    SDL_GetWindowSize(w, width, height);
    return true;
}
