// The sdl backend: one SDL2 window is the screen, shown at an integer scale (the desktop's,
// made smaller where the display's usable area needs it). It copies the composed screen's
// dirty part into a plain window surface, waits on the X connection and the close signals'
// pipe (so an idle program sleeps until input, a signal or the next timer), and turns SDL's
// events into the layer's input: mouse coordinates scaled back, key codes as virtual keys,
// typed text as characters.
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "win/User.h"
#include "win/backend/Backend.h"
#include "win/backend/DesktopScale.h"
#include "win/backend/SdlKeys.h"
#include "win/backend/SdlLibrary.h"
#include "win/user/CloseSignals.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PELIK_LSAN_DISABLE() __lsan_disable()
#define PELIK_LSAN_ENABLE() __lsan_enable()
#else
#define PELIK_LSAN_DISABLE()
#define PELIK_LSAN_ENABLE()
#endif

namespace {

constexpr int kMaxScale = 4; // the highest scale taken from the desktop; one given is kept
constexpr int kShapeCount = 4;
// The window class (X11 WM_CLASS) that task bars and the desktop entry's StartupWMClass match.
constexpr const char* kWindowClass = "pelik";

struct SdlState {
    SDL_Window* window = nullptr;
    int scale = 1;
    int requestedScale = 0;      // 0: the desktop's
    bool frameToFit = false;     // the user's scale: the window still to fit with its frame
    SDL_Rect usable{0, 0, 0, 0}; // display pixels the window and its frame may take
    SDL_Cursor* cursors[kShapeCount] = {};
    int displayFd = -1; // the X connection, watched with the close signals' pipe; -1: none
    void* screenPixels = nullptr; // the window surface's pixels the core composes into
    // The character of the last printable key pressed with Ctrl or Alt, which the layer makes
    // into a WM_CHAR or WM_SYSCHAR itself; X still sends it as text, which is dropped. 0: none.
    char keyedChar = 0;
    int screenWidth = 0, screenHeight = 0; // the screen, in screen pixels
    // The part of the screen the window shows: all of it, or a box that stands alone. While a
    // box stands alone the window's size is the box's, and no resize reaches the screen.
    bool alone = false;
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
};

SdlState& State() {
    static SdlState state;
    return state;
}

// Set before any other call: Init opens nothing without the library.
const SdlLibrary* api = nullptr;
const SdlLibrary& Api() {
    return *api;
}

// What the X server says of the desktop now: its resources (xrdb sets them on the root window)
// and the DPI of its screen, which Xvfb's -dpi and a server's own setting give.
struct XDesktop {
    std::string resources;
    float screenDpi = 0;
};

XDesktop AskXServer() {
    XDesktop desktop;
    Display* display = Api().XOpenDisplay(nullptr);
    if (!display) return desktop;
    if (const char* resources = Api().XResourceManagerString(display))
        desktop.resources = resources;
    const int screen = DefaultScreen(display);
    const int millimetres = DisplayWidthMM(display, screen);
    constexpr float kMillimetresPerInch = 25.4f;
    if (millimetres > 0)
        desktop.screenDpi = static_cast<float>(DisplayWidth(display, screen)) *
                            kMillimetresPerInch / static_cast<float>(millimetres);
    Api().XCloseDisplay(display);
    return desktop;
}

int ChosenScale() {
    const SdlState& s = State();
    if (s.requestedScale > 0) return s.requestedScale;
    DesktopSettings settings;
    settings.gdkScale = std::getenv("GDK_SCALE");
    const XDesktop x = AskXServer();
    settings.xResources = x.resources.c_str();
    float dpi = 0;
    settings.monitorDpi = x.screenDpi;
    if (!(settings.monitorDpi > 0) && Api().SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0)
        settings.monitorDpi = dpi;
    return DesktopScale(settings, kMaxScale);
}

// The layer composes in software: a plain window surface is all it needs. Letting SDL turn it
// into a GL texture loads a GL driver, its threads and some hundred megabytes for nothing.
// The user's own environment still decides. The layer handles the signals itself
// (CloseSignals.h), and the window class is the program's.
void SetHints() {
    Api().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Api().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
}

int DisplayFdOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!Api().SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    return ConnectionNumber(info.info.x11.display);
}

// SDL falls back to its off-screen driver when it cannot reach the display, and the program
// would then run in a window that nobody sees, with nothing said. Only a driver that puts the
// window on the user's desktop is taken, unless the user named one with SDL_VIDEODRIVER.
bool ShowsOnDesktop(const char* driver) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

bool InitWindow(int* width, int* height) {
    SdlState& s = State();
    SetHints();
    if (Api().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!ShowsOnDesktop(Api().SDL_GetCurrentVideoDriver())) {
        Api().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Rect usable{0, 0, 0, 0};
    Api().SDL_GetDisplayUsableBounds(0, &usable);
    const ScaleChoice choice = s.requestedScale > 0 ? ScaleChoice::user : ScaleChoice::desktop;
    const WindowFit fit = FitWindow(ChosenScale(), *width, *height, usable.w, usable.h, choice);
    s.scale = fit.scale;
    *width = fit.width;
    *height = fit.height;
    s.screenWidth = s.viewWidth = fit.width;
    s.screenHeight = s.viewHeight = fit.height;
    s.window =
        Api().SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               fit.width * fit.scale, fit.height * fit.scale, SDL_WINDOW_RESIZABLE);
    if (!s.window) {
        Api().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    s.frameToFit = choice == ScaleChoice::user && usable.w > 0 && usable.h > 0;
    s.usable = usable;
    s.displayFd = DisplayFdOf(s.window);
    const SDL_SystemCursor shapes[kShapeCount] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,
                                                  SDL_SYSTEM_CURSOR_IBEAM,
                                                  SDL_SYSTEM_CURSOR_CROSSHAIR};
    for (int i = 0; i < kShapeCount; ++i)
        s.cursors[i] = Api().SDL_CreateSystemCursor(shapes[i]);
    Api().SDL_StartTextInput();
    return true;
}

// The system libraries that SDL loads (the X client, D-Bus, drivers) keep allocations for the
// life of the process that a leak checker would report as ours; it is told to ignore them.
bool Init(int* width, int* height) {
    PELIK_LSAN_DISABLE();
    api = LoadSdlLibrary();
    if (!api) {
        PELIK_LSAN_ENABLE();
        return false;
    }
    bool ok = InitWindow(width, height);
    PELIK_LSAN_ENABLE();
    return ok;
}

void Shutdown() {
    SdlState& s = State();
    if (!api) return;
    for (SDL_Cursor*& c : s.cursors) {
        if (c) Api().SDL_FreeCursor(c);
        c = nullptr;
    }
    PELIK_LSAN_DISABLE();
    if (s.window) Api().SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.screenPixels = nullptr;
    s.displayFd = -1;
    Api().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    PELIK_LSAN_ENABLE();
}

// The screen's 0x00RRGGBB values are the window surface's own pixels in these formats.
bool DirectFormat(const SDL_Surface* out) {
    return out->format->format == SDL_PIXELFORMAT_RGB888 ||
           out->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// Copies one box of the screen into the window surface; returns the window's box it covers,
// empty when none.
SDL_Rect CopyBox(const Surface& screen, RECT dirty, SDL_Surface* out, int scale) {
    const SdlState& s = State();
    const int originX = s.viewX, originY = s.viewY;
    int left = std::max<int>(originX, dirty.left), top = std::max<int>(originY, dirty.top);
    int right = std::min<int>(screen.width, dirty.right);
    int bottom = std::min<int>(screen.height, dirty.bottom);
    right = std::min(right, originX + out->w / scale);
    bottom = std::min(bottom, originY + out->h / scale);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    const bool direct = DirectFormat(out);
    const size_t width = static_cast<size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
        const uint32_t* src =
            &screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width)];
        auto rowOf = [&](int windowRow) {
            return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                               static_cast<ptrdiff_t>(windowRow) * out->pitch);
        };
        // The window's own row and column of the screen's (left, y).
        const int windowY = y - originY;
        const int windowLeft = left - originX;
        uint32_t* first = rowOf(windowY * scale);
        if (direct && scale == 1) {
            std::memcpy(first + windowLeft, src + left, width * sizeof(uint32_t));
            continue;
        }
        for (int x = left; x < right; ++x) {
            uint32_t p = src[x];
            if (!direct)
                p = Api().SDL_MapRGB(out->format, static_cast<Uint8>(p >> 16),
                                     static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
            for (int sx = 0; sx < scale; ++sx)
                first[(x - originX) * scale + sx] = p;
        }
        // The other rows of a scaled pixel row are copies of the first.
        for (int sy = 1; sy < scale; ++sy)
            std::memcpy(rowOf(windowY * scale + sy) + windowLeft * scale,
                        first + windowLeft * scale,
                        width * static_cast<size_t>(scale) * sizeof(uint32_t));
    }
    return SDL_Rect{(left - originX) * scale, (top - originY) * scale, (right - left) * scale,
                    (bottom - top) * scale};
}

// At scale 1 the window surface is the screen itself: the core composes into it, and no
// second copy of the screen is kept.
uint32_t* ScreenPixels(int width, int height, size_t* pitch) {
    SdlState& s = State();
    s.screenPixels = nullptr;
    // A box alone shows a part of the screen: the window's pixels are not the screen's.
    if (!api || !s.window || s.scale != 1 || s.alone) return nullptr;
    PELIK_LSAN_DISABLE();
    SDL_Surface* out = Api().SDL_GetWindowSurface(s.window);
    PELIK_LSAN_ENABLE();
    if (!out || SDL_MUSTLOCK(out) || !DirectFormat(out) || out->w != width || out->h != height ||
        out->pitch % 4 != 0)
        return nullptr;
    s.screenPixels = out->pixels;
    *pitch = static_cast<size_t>(out->pitch) / 4;
    return static_cast<uint32_t*>(out->pixels);
}

// Has the window show the boxes of its surface that were written.
void ShowBoxes(SDL_Window* window, const std::vector<SDL_Rect>& shown) {
    if (shown.empty()) return;
    PELIK_LSAN_DISABLE();
    Api().SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
    PELIK_LSAN_ENABLE();
}

// Shows the boxes the core composed straight into the window surface. A surface SDL has made
// anew (the window was resized) holds none of them: the core then composes the screen again.
void PresentComposed(SDL_Surface* out, const RECT* dirty, int count) {
    SdlState& s = State();
    if (out->pixels != s.screenPixels) {
        ScreenPixelsMoved();
        return;
    }
    std::vector<SDL_Rect> shown;
    for (int i = 0; i < count; ++i) {
        const int left = std::max<int>(0, dirty[i].left), top = std::max<int>(0, dirty[i].top);
        const int right = std::min<int>(out->w, dirty[i].right);
        const int bottom = std::min<int>(out->h, dirty[i].bottom);
        if (right > left && bottom > top)
            shown.push_back(SDL_Rect{left, top, right - left, bottom - top});
    }
    ShowBoxes(s.window, shown);
}

void Present(const Surface& screen, const RECT* dirty, int count) {
    SdlState& s = State();
    PELIK_LSAN_DISABLE();
    SDL_Surface* out = s.window ? Api().SDL_GetWindowSurface(s.window) : nullptr;
    PELIK_LSAN_ENABLE();
    if (!out || count <= 0) return;
    if (screen.pixels.empty()) {
        PresentComposed(out, dirty, count);
        return;
    }
    std::vector<SDL_Rect> shown;
    if (SDL_MUSTLOCK(out)) Api().SDL_LockSurface(out);
    for (int i = 0; i < count; ++i) {
        const SDL_Rect r = CopyBox(screen, dirty[i], out, s.scale);
        if (r.w > 0 && r.h > 0) shown.push_back(r);
    }
    if (SDL_MUSTLOCK(out)) Api().SDL_UnlockSurface(out);
    ShowBoxes(s.window, shown);
}

void PushMouse(InputKind kind, int x, int y, int button) {
    int scale = State().scale;
    InputEvent e;
    e.kind = kind;
    e.x = x / scale + State().viewX;
    e.y = y / scale + State().viewY;
    e.button = button;
    e.modifiers = ModifiersOf(static_cast<Uint16>(Api().SDL_GetModState()));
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
    if (k.type == SDL_KEYDOWN)
        State().keyedChar = printable && !e.textFollows ? static_cast<char>(k.keysym.sym) : 0;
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

// A scale the user gave is kept, and the screen made smaller for it must leave room for the
// window manager's frame too. The frame is known only once the manager has framed the
// window, some window events after it was made; until then each window event asks again.
void FitInsideFrame() {
    SdlState& s = State();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (Api().SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) != 0) return;
    if (top == 0 && left == 0 && bottom == 0 && right == 0) return;
    s.frameToFit = false;
    int width = 0, height = 0;
    Api().SDL_GetWindowSize(s.window, &width, &height);
    const WindowFit framed =
        FitWindow(s.scale, width / s.scale, height / s.scale, s.usable.w - left - right,
                  s.usable.h - top - bottom, ScaleChoice::user);
    if (framed.width * s.scale == width && framed.height * s.scale == height) return;
    Api().SDL_SetWindowSize(s.window, framed.width * s.scale, framed.height * s.scale);
    Api().SDL_SetWindowPosition(s.window, s.usable.x + left, s.usable.y + top);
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
        if (State().frameToFit) FitInsideFrame();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The window sized to a box alone leaves the screen as it is.
            if (State().alone) break;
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
    case SDL_TEXTINPUT: {
        // Alt+R gives the text "r" as well as the key: one character, made from the key. A
        // character that differs from the key's (AltGr+Q giving "@") is the user's text.
        const char keyed = State().keyedChar;
        State().keyedChar = 0;
        const char* text = e.text.text;
        const bool keyedOnly = keyed != 0 && text[0] != 0 && text[1] == 0 &&
                               std::tolower(static_cast<unsigned char>(text[0])) ==
                                   std::tolower(static_cast<unsigned char>(keyed));
        if (!keyedOnly) PushText(text);
        break;
    }
    default: break;
    }
}

// Takes every event SDL has; returns whether there was one.
bool Poll() {
    SDL_Event e;
    bool any = false;
    for (;;) {
        PELIK_LSAN_DISABLE();
        int got = Api().SDL_PollEvent(&e);
        PELIK_LSAN_ENABLE();
        if (!got) break;
        Translate(e);
        any = true;
    }
    return any;
}

void PollHook() {
    Poll();
}

// Waits on the X connection and the close signals' pipe together, so that a signal wakes an
// idle loop as input does. SDL_PollEvent has read everything the connection had buffered, so
// the descriptor tells the truth about what is still to come.
void WaitOnDisplay(int displayFd, int32_t timeoutMs) {
    pollfd fds[2] = {{displayFd, POLLIN, 0}, {CloseSignalFd(), POLLIN, 0}};
    poll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutMs);
}

// Without an X connection to watch (another video driver), SDL waits in slices short enough
// for a signal's close to be felt within a second.
constexpr int32_t kSliceMs = 200;

bool Wait(int32_t timeoutMs) {
    if (Poll()) return true;
    const int displayFd = State().displayFd;
    if (displayFd >= 0) {
        WaitOnDisplay(displayFd, timeoutMs);
    } else {
        const int32_t slice = timeoutMs < 0 ? kSliceMs : std::min(timeoutMs, kSliceMs);
        SDL_Event e;
        PELIK_LSAN_DISABLE();
        int got = Api().SDL_WaitEventTimeout(&e, slice);
        PELIK_LSAN_ENABLE();
        if (got) Translate(e);
    }
    Poll();
    return true;
}

uint64_t NowMs() {
    return Api().SDL_GetTicks64();
}
int64_t NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void SetTitle(const char* title) {
    if (State().window) Api().SDL_SetWindowTitle(State().window, title);
}

void ShowAlone(const RECT* place) {
    SdlState& s = State();
    if (!s.window || (place == nullptr && !s.alone)) return;
    s.alone = place != nullptr;
    if (place != nullptr) {
        s.viewX = std::clamp<int>(place->left, 0, s.screenWidth - 1);
        s.viewY = std::clamp<int>(place->top, 0, s.screenHeight - 1);
        s.viewWidth = std::clamp<int>(place->right - s.viewX, 1, s.screenWidth - s.viewX);
        s.viewHeight = std::clamp<int>(place->bottom - s.viewY, 1, s.screenHeight - s.viewY);
    } else {
        s.viewX = s.viewY = 0;
        s.viewWidth = s.screenWidth;
        s.viewHeight = s.screenHeight;
    }
    PELIK_LSAN_DISABLE();
    Api().SDL_SetWindowSize(s.window, s.viewWidth * s.scale, s.viewHeight * s.scale);
    Api().SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    PELIK_LSAN_ENABLE();
    // The window's surface is made anew at its new size: the core composes for it again.
    ScreenPixelsMoved();
    ScreenNeedsPresent();
}

void SetIcon(const uint32_t* argb, int width, int height) {
    SDL_Window* window = State().window;
    if (!window || !argb || width <= 0 || height <= 0) return;
    SDL_Surface* icon = Api().SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    Api().SDL_SetWindowIcon(window, icon);
    Api().SDL_FreeSurface(icon);
}

void SetCursorShape(int shape) {
    if (shape >= 0 && shape < kShapeCount && State().cursors[shape])
        Api().SDL_SetCursor(State().cursors[shape]);
}

const Backend kSdl = [] {
    Backend b;
    b.name = "sdl";
    b.hostsMainWindow = true;
    b.init = Init;
    b.shutdown = Shutdown;
    b.present = Present;
    b.screenPixels = ScreenPixels;
    b.poll = PollHook;
    b.wait = Wait;
    b.nowMs = NowMs;
    b.nowSeconds = NowSeconds;
    b.setTitle = SetTitle;
    b.showAlone = ShowAlone;
    b.setIcon = SetIcon;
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
    Api().SDL_GetWindowPosition(w, x, y);
    Api().SDL_GetWindowSize(w, width, height);
    return true;
}
