// The satellite table of pelik-calc, and the way to its records that it registers for the
// readers and the reports.
#include "calc/SatTable.h"

#include <cstdio>
#include <cstring>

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

// Says on standard error why the element file at `path` was not read.
void ReportUnread(const char* path, const SatFileReport& report) {
    switch (report.problem) {
    case SFP_TOO_LARGE:
        std::fprintf(stderr,
                     "pelik-calc: the element file '%s' is too large: a satellite file holds at "
                     "most %d MB\n",
                     path, kSatelliteFileLimitMb);
        return;
    case SFP_DIRECTORY:
        std::fprintf(stderr, "pelik-calc: cannot read the element file '%s': it is a directory\n",
                     path);
        return;
    case SFP_NOT_A_FILE:
        std::fprintf(stderr,
                     "pelik-calc: cannot read the element file '%s': it is not a regular file\n",
                     path);
        return;
    case SFP_NONE:
    case SFP_CANNOT_OPEN:
    case SFP_READ_ERROR: break;
    }
    std::fprintf(stderr, "pelik-calc: cannot read the element file '%s': %s\n", path,
                 report.error != 0 ? std::strerror(report.error) : "read error");
}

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
        ReportUnread(path, report);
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
