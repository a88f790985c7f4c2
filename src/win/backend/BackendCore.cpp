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
    if (bool (*start)() = deferredStart) {
        deferredStart = nullptr;
        return start();
    }
    return Layer().backend != nullptr;
}

bool StartBackend(const Backend* backend, int width, int height) {
    LayerState& s = Layer();
    if (s.backend && s.backend != backend && s.backend->shutdown) s.backend->shutdown();
    s.backend = nullptr;
    ResetLayer();
    if (!backend || width <= 0 || height <= 0) return false;
    if (backend->init && !backend->init(&width, &height)) return false;
    if (width <= 0 || height <= 0) return false;
    s.backend = backend;
    s.screen =
        Surface{width, height, false,
                std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                      ColorToPixel(GetSysColor(COLOR_BACKGROUND)))};
    DirtyScreen(PixelRect{0, 0, width, height});
    return true;
}

const Backend* CurrentBackend() {
    return Layer().backend;
}

void ScreenNeedsPresent() {
    LayerState& s = Layer();
    s.presented.assign(1, PixelRect{0, 0, s.screen.width, s.screen.height});
}

void PresentNow() {
    PresentScreen(true);
}
