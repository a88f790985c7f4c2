// Finding a loaded satellite by its name.
#include "data/SatLookup.h"

#include <cstring>

#include "shell/AppState.h"

// Of satellites sharing a name, the one in the lowest slot wins; case counts, and a null or
// unmatched name gives 0.
HWND FindSatWindow(const char* name) {
    if (name == nullptr) return 0;
    int count = app.satCount < kMaxSatellites ? app.satCount : kMaxSatellites;
    for (int slot = 0; slot < count; ++slot) {
        HWND window = app.satWindows[slot];
        const SatRecord* record = LockSatRecord(window);
        if (record == nullptr) continue;
        // The result is kept so the record is unlocked on both paths, match or not.
        bool same = std::strncmp(record->elements.name, name, kSatNameSize) == 0;
        UnlockSatRecord(window);
        if (same) return window;
    }
    return 0;
}
