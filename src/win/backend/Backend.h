// The seam between the window core and its presentations (sdl, headless).
//
// As in SDL's own video layer, a backend is a table of hooks. The core owns every piece of
// state (windows, rectangles, z-order, invalid areas, timers, the composed screen) and calls a
// hook only to show pixels, to wait for input, or to ask the time; a missing hook is legal.
// Backends hand their input to the core with PushInputEvent.
#pragma once

#include <cstdint>

#include "win/Types.h"
#include "win/gdi/Surface.h"

enum class InputKind : uint8_t {
    MouseMove,
    ButtonDown,
    ButtonUp,
    KeyDown,
    KeyUp,
    Char,      // a typed character (text input); becomes WM_CHAR
    Resize,    // the screen has a new size (the host window was resized)
    Quit,      // the host window was closed
    Minimized, // the host window was minimized (iconified) by the user
    Restored,  // and brought back
};

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    int x = 0;                // screen pixels (mouse), or the new width (Resize)
    int y = 0;                // screen pixels (mouse), or the new height (Resize)
    int button = 0;           // 1 left, 2 right, 3 middle
    int key = 0;              // VK_ code (KeyDown, KeyUp), or the character code (Char)
    WPARAM modifiers = 0;     // MK_SHIFT | MK_CONTROL | MK_ALT held with the event
    bool textFollows = false; // KeyDown: the character will come as a Char event of its own
};

struct Backend {
    const char* name = "";
    // The host frames the first overlapped top-level window itself (its title bar shows the
    // window's title); that window always fills the screen and has no caption of its own.
    bool hostsMainWindow = false;
    // Every chance to show the screen is taken, not one in a few milliseconds: the headless
    // backend's clock stands still while the program works, so a pause would never end.
    bool showsEveryPicture = false;
    // Opens the presentation for a screen of *width x *height pixels; a backend that cannot
    // show that much (a display too small) makes them smaller.
    bool (*init)(int* width, int* height) = nullptr;
    void (*shutdown)() = nullptr;
    // Shows the composed screen; the `count` boxes of `dirty` (inside the screen, few, and
    // they may overlap) are the parts that changed since the last call.
    void (*present)(const Surface& screen, const RECT* dirty, int count) = nullptr;
    // Whether anything is shown at all now; false leaves the screen to be composed when it is
    // read (the headless backend without a test's present hook). Missing: always.
    bool (*showing)() = nullptr;
    // Memory the core may compose the screen into itself: the host window's own pixels, when
    // they are the screen's (0x00RRGGBB, scale 1), for a screen of width x height, in rows of
    // *pitch values. Null, or a missing hook, keeps a screen of the core's own, which present
    // copies. The screen handed to present then has no pixels of its own.
    uint32_t* (*screenPixels)(int width, int height, size_t* pitch) = nullptr;
    // Gathers pending input without waiting.
    void (*poll)() = nullptr;
    // Waits for input at most timeoutMs (negative: without limit). Returns false when no
    // input can ever come (the headless backend with nothing scripted).
    bool (*wait)(int32_t timeoutMs) = nullptr;
    // Milliseconds on the backend's clock, and seconds since 1970 UTC.
    uint64_t (*nowMs)() = nullptr;
    int64_t (*nowSeconds)() = nullptr;
    // Milliseconds since 1970 UTC where the backend keeps its own wall clock; null: the
    // system's.
    int64_t (*nowWallMs)() = nullptr;
    void (*setTitle)(const char* title) = nullptr;
    // The host's window shows only `place` of the screen, at its size, centred on the display:
    // a box that stands alone before any main window (a start-up that is refused) is then all
    // the user sees. Null shows the whole screen again, at the screen's size.
    void (*showAlone)(const RECT* place) = nullptr;
    // The host window's icon, 0xAARRGGBB pixels in rows from the top.
    void (*setIcon)(const uint32_t* argb, int width, int height) = nullptr;
    // 0 arrow, 1 wait, 2 text beam, 3 cross.
    void (*setCursor)(int shape) = nullptr;
};

// Makes `backend` the presentation and opens a screen of the given size. Destroys every
// window and timer of a previous run (tests start each case this way).
bool StartBackend(const Backend* backend, int width, int height);
const Backend* CurrentBackend();
// The layer's start (RunWinMain) leaves the opening of the backend to the program's first call
// to the window system that needs one (SetMessageQueue, RegisterClass), so that a program that
// only answers its command line (--help) and ends opens no window and loads nothing of a
// display.
// `start` opens the backend and returns whether one runs.
void DeferBackendStart(bool (*start)());
// Runs the deferred start once; true when a backend runs (started now, before, or directly
// by StartBackend).
bool EnsureBackend();
void PushInputEvent(const InputEvent& event);
// The backend lost what it showed (an expose): the whole screen is shown again next time.
void ScreenNeedsPresent();
// The memory the backend gave for the screen (screenPixels) has gone: the core asks again, or
// keeps a screen of its own, and composes the whole screen anew.
void ScreenPixelsMoved();

// Composes the screen and has the backend show it now (loops do this before they wait).
void PresentNow();

// The sdl backend's integer scale; 0 chooses it from the display's DPI.
void SetSdlScale(int scale);
// Where the sdl backend's window is on the display, in display pixels; false without one.
bool SdlWindowPlace(int* x, int* y, int* width, int* height);

const Backend* HeadlessBackend();
const Backend* SdlBackend();
