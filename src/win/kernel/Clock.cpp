// The layer's clock, as the backend keeps it: real on sdl, virtual on headless.
#include <ctime>

#include "win/Kernel.h"
#include "win/user/WindowCore.h"

DWORD GetTickCount() {
    // The classic count wraps after 49.7 days; so does this one.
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
