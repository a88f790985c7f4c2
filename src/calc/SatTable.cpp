// The satellite table of pelik-calc, and the way to its records that it registers for the
// readers and the reports.
#include "calc/SatTable.h"

#include <cstdio>

#include "data/SatelliteFile.h"
#include "model/DataFile.h"
#include "model/ElementReader.h"
#include "state/SatRecords.h"
#include "win/Memory.h"

SatRecord satTable[kMaxSatellites];
bool satTableTwoLine = false;
int satTableLeftOut = 0;

namespace {

constexpr int kSkippedTextSize = 160;

// The slot of a handle, or -1 for a handle that names no loaded satellite.
int SlotOf(HWND satWindow) {
    const int slot = static_cast<int>(satWindow) - 1;
    return slot >= 0 && slot < app.satCount ? slot : -1;
}

bool TakeSatellite(void*, const SatRecord* record) {
    const int slot = app.satCount;
    satTable[slot] = *record;
    satTable[slot].state.lastSampleTime = 0;
    satTable[slot].state.lastSampleRange = 0;
    app.satWindows[slot] = static_cast<HWND>(slot + 1);
    ++app.satCount;
    return true;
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
    satTableTwoLine = false;
    satTableLeftOut = 0;
}

bool LoadSatTable(const char* path) {
    SetSatRecordAccess({LockTableRecord, UnlockTableRecord});
    FreeSatTable();
    SatFileReport report;
    // A read error means no element file at all (a directory, for example).
    if (!ReadSatelliteFile(path, kMaxSatellites, TakeSatellite, nullptr, &report)) {
        FreeSatTable();
        return false;
    }
    satTableTwoLine = report.twoLine;
    satTableLeftOut = report.leftOut;
    char text[kSkippedTextSize];
    if (FormatSkippedSets(&report, text, sizeof text))
        std::fprintf(stderr, "pelik-calc: %s\n", text);
    return true;
}
