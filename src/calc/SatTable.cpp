// The satellite table of pelik-calc, and the way to its records that it registers for the
// readers and the reports.
#include "calc/SatTable.h"

#include <cstdio>

#include "model/DataFile.h"
#include "model/ElementReader.h"
#include "state/SatRecords.h"
#include "win/Memory.h"

SatRecord satTable[kMaxSatellites];
int satTableLeftOut = 0;

namespace {

// The slot of a handle, or -1 for a handle that names no loaded satellite.
int SlotOf(HWND satWindow) {
    const int slot = static_cast<int>(satWindow) - 1;
    return slot >= 0 && slot < app.satCount ? slot : -1;
}

// The records never move, so locking is a lookup and unlocking has nothing to undo.
SatRecord* LockTableRecord(HWND satWindow) {
    const int slot = SlotOf(satWindow);
    return slot < 0 ? nullptr : &satTable[slot];
}

void UnlockTableRecord(HWND) {}

} // namespace

void FreeSatTable() {
    for (int slot = 0; slot < app.satCount; ++slot) {
        if (satTable[slot].elements.modeTable != 0) GlobalFree(satTable[slot].elements.modeTable);
        satTable[slot] = SatRecord{};
        app.satWindows[slot] = 0;
    }
    app.satCount = 0;
    app.shownCount = 0;
}

bool LoadSatTable(const char* path) {
    SetSatRecordAccess({LockTableRecord, UnlockTableRecord});
    FreeSatTable();
    const OpenedFile file(path);
    if (!file) return false;
    satTableLeftOut = 0;
    for (;;) {
        SatRecord scratch{};
        if (ReadElementBlock(file.get(), &scratch.elements) == -1) break;
        if (app.satCount >= kMaxSatellites) {
            ++satTableLeftOut;
            continue;
        }
        const int slot = app.satCount;
        satTable[slot] = scratch;
        satTable[slot].state.lastSampleTime = 0;
        satTable[slot].state.lastSampleRange = 0;
        app.satWindows[slot] = static_cast<HWND>(slot + 1);
        ++app.satCount;
    }
    // The reader takes a read error for the end of the file; here it is no element file.
    const bool readFailed = std::ferror(file.get()) != 0;
    if (readFailed) FreeSatTable();
    return !readFailed;
}
