// Choosing the backend and opening the screen.
#include "win/gdi/GdiInternal.h"
#include "win/user/WindowCore.h"

namespace {

bool (*deferredStart)() = nullptr;

} // namespace

void DeferBackendStart(bool (*start)()) {
    deferredStart = start;
}

bool EnsureBackend() {
    // The pointer is cleared before the call, so a deferred start runs at most once, and a nested
    // call from inside it goes to the backend check below. A start that fails is not tried again.
    if (bool (*start)() = deferredStart) {
        deferredStart = nullptr;
        return start();
    }
    return Layer().backend != nullptr;
}

bool StartBackend(const Backend* backend, int width, int height) {
    LayerState& s = Layer();
    if (s.backend && s.backend != backend && s.backend->shutdown) s.backend->shutdown();
    // No backend is current while the layer resets and init runs, so each failure return below
    // leaves it null.
    s.backend = nullptr;
    ResetLayer();
    if (!backend || width <= 0 || height <= 0) return false;
    if (backend->init && !backend->init(&width, &height)) return false;
    // init receives pointers and may have changed the size, so it is checked again.
    if (width <= 0 || height <= 0) return false;
    // Set before AttachScreen, which asks the current backend for its pixels.
    s.backend = backend;
    AttachScreen(width, height, ColorToPixel(GetSysColor(COLOR_BACKGROUND)));
    return true;
}

const Backend* CurrentBackend() {
    return Layer().backend;
}

void ScreenNeedsPresent() {
    LayerState& s = Layer();
    s.presented.assign(1, PixelRect{0, 0, s.screen.width, s.screen.height});
}

void AttachScreen(int width, int height, uint32_t fill) {
    LayerState& s = Layer();
    s.screen.width = width;
    s.screen.height = height;
    size_t pitch = 0;
    s.direct = s.backend && s.backend->screenPixels ? s.backend->screenPixels(width, height, &pitch)
                                                    : nullptr;
    // Counted in pixels, not bytes, since ScreenRow adds it to a uint32_t pointer.
    s.directPitch = s.direct ? pitch : 0;
    if (s.direct) {
        // Swapping with a temporary frees the memory, which clear() need not do.
        std::vector<uint32_t>().swap(s.screen.pixels);
    } else {
        s.screen.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    }
    s.dirty.clear();
    // The new pixels hold no composed picture yet, so the whole screen is dirty.
    DirtyScreen(PixelRect{0, 0, width, height});
}

uint32_t* ScreenRow(int y) {
    LayerState& s = Layer();
    if (s.direct) return s.direct + static_cast<size_t>(y) * s.directPitch;
    return s.screen.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s.screen.width);
}

void ScreenPixelsMoved() {
    LayerState& s = Layer();
    AttachScreen(s.screen.width, s.screen.height, 0);
}

void PresentNow() {
    PresentScreen(true);
}
