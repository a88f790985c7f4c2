// A plain table of records as the way to the satellites' records, for the tests of the readers.
#include <cstring>

#include "SatTable.h"
#include "state/AppState.h"
#include "state/SatRecords.h"
#include "win/Memory.h"

namespace {

// Runs parallel to app.satWindows and owns the blocks until ClearTestSatellites frees them; 0
// marks a window without a record.
HGLOBAL records[kMaxSatellites];

// The slot of a made-up window, or -1.
int SlotOf(HWND window) {
    // Window 1 is slot 0, so the null window 0 becomes -1 and is refused.
    int slot = static_cast<int>(window) - 1;
    return slot >= 0 && slot < kMaxSatellites ? slot : -1;
}

// A non-null result leaves the block locked until UnlockTableRecord is called for the same window.
SatRecord* LockTableRecord(HWND window) {
    int slot = SlotOf(window);
    if (slot < 0 || records[slot] == 0) return nullptr;
    return static_cast<SatRecord*>(GlobalLock(records[slot]));
}

void UnlockTableRecord(HWND window) {
    int slot = SlotOf(window);
    if (slot >= 0 && records[slot] != 0) GlobalUnlock(records[slot]);
}

HWND AddSlot(HGLOBAL record) {
    // Set with each satellite, so a test needs no setup for LockSatRecord to reach this table.
    SetSatRecordAccess({LockTableRecord, UnlockTableRecord});
    int slot = app.satCount++;
    records[slot] = record;
    app.satWindows[slot] = static_cast<HWND>(slot + 1);
    return app.satWindows[slot];
}

} // namespace

HWND AddTestSatellite(const char* name) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(SatRecord));
    auto* record = static_cast<SatRecord*>(GlobalLock(block));
    // The block starts zeroed and the last byte of the name is not written, so a name cut short
    // still ends in a null.
    std::strncpy(record->elements.name, name, kSatNameSize - 1);
    record->elements.maxPhase = kDefaultMaxPhase;
    record->elements.epochTime = -1;
    GlobalUnlock(block);
    return AddSlot(block);
}

HWND AddTestSatelliteWithoutRecord() {
    return AddSlot(0);
}

// The copy stays valid after the unlock, but its modeTable is still the handle of the live table.
// A window without a record gives an all-zero copy.
SatRecord TestRecord(HWND window) {
    SatRecord copy = {};
    if (const SatRecord* record = LockSatRecord(window)) {
        copy = *record;
        UnlockSatRecord(window);
    }
    return copy;
}

ModeEntry TestMode(HWND window, int index) {
    SatRecord record = TestRecord(window);
    ModeEntry mode = {};
    // An index past the count gives a zeroed entry; with no modes this also avoids locking a zero
    // handle.
    if (index < record.elements.modeCount) {
        auto* table = static_cast<const ModeEntry*>(GlobalLock(record.elements.modeTable));
        mode = table[index];
        GlobalUnlock(record.elements.modeTable);
    }
    return mode;
}

void ClearTestSatellites() {
    for (int slot = 0; slot < app.satCount; ++slot) {
        if (records[slot] != 0) {
            auto* record = static_cast<SatRecord*>(GlobalLock(records[slot]));
            // The table goes first, since its handle is stored in the record freed below.
            if (record->elements.modeTable != 0) GlobalFree(record->elements.modeTable);
            GlobalUnlock(records[slot]);
            GlobalFree(records[slot]);
        }
        records[slot] = 0;
        app.satWindows[slot] = 0;
    }
    app.satCount = 0;
}
