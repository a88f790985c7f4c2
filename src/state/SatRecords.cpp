// The registered way to the satellites' records, and finding a loaded satellite by its name.
#include "state/SatRecords.h"

#include <cstring>

#include "state/AppState.h"

namespace {

SatRecord* NoRecord(HWND) {
    return nullptr;
}
void NothingToUnlock(HWND) {}

// The program's way to its records, set once at start; none before.
SatRecordAccess access = {NoRecord, NothingToUnlock};

} // namespace

void SetSatRecordAccess(SatRecordAccess newAccess) {
    access = newAccess.lock != nullptr && newAccess.unlock != nullptr
                 ? newAccess
                 : SatRecordAccess{NoRecord, NothingToUnlock};
}

SatRecord* LockSatRecord(HWND satWindow) {
    return access.lock(satWindow);
}

void UnlockSatRecord(HWND satWindow) {
    access.unlock(satWindow);
}

HWND FindSatWindow(const char* name) {
    if (name == nullptr) return 0;
    int count = app.satCount < kMaxSatellites ? app.satCount : kMaxSatellites;
    for (int slot = 0; slot < count; ++slot) {
        HWND window = app.satWindows[slot];
        const SatRecord* record = LockSatRecord(window);
        if (record == nullptr) continue;
        bool same = std::strncmp(record->elements.name, name, kSatNameSize) == 0;
        UnlockSatRecord(window);
        if (same) return window;
    }
    return 0;
}
