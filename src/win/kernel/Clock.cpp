// The layer's clock, as the backend keeps it: real on sdl, virtual on headless.
#include <chrono>
#include <ctime>

#include "win/Kernel.h"
#include "win/user/WindowCore.h"

DWORD GetTickCount() {
    // A 32-bit count of milliseconds wraps after 49.7 days; callers compare differences, which
    // stay right across the wrap.
    return static_cast<DWORD>(NowMs() & 0xFFFFFFFFu);
}

DWORD GetCurrentTime() {
    return GetTickCount();
}

int64_t LayerTime() {
    const Backend* b = Layer().backend;
    if (b && b->nowSeconds) return b->nowSeconds();
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t LayerTimeMs() {
    const Backend* b = Layer().backend;
    if (b && b->nowWallMs) return b->nowWallMs();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}
