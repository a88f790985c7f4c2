#include "support/HandleReuse.h"

#include "win/Windows.h"

HWND MakeAtHandle(HWND wanted, const char* className, DWORD style, HWND parent) {
    // One more try than there are handles: every free one comes round within that.
    constexpr int kTries = 65537;
    const HMENU id = parent != 0 ? HMENU(1) : HMENU(0);
    for (int tries = 0; tries < kTries; ++tries) {
        HWND w = CreateWindow(className, "", style, 0, 0, 40, 40, parent, id, 0, nullptr);
        if (w == wanted || w == 0) return w;
        DestroyWindow(w);
    }
    return 0;
}
