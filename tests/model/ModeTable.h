// Mode tables for the tests, in movable blocks as the mode reader makes them.
#pragma once

#include <cstring>
#include <initializer_list>

#include "model/SatRecord.h"
#include "win/Memory.h"

inline ModeEntry Mode(const char* name, uint16_t from, uint16_t to, double up, double down,
                      int16_t kind) {
    ModeEntry mode = {};
    std::strncpy(mode.name, name, kModeNameSize - 1);
    mode.phaseFrom = from;
    mode.phaseTo = to;
    mode.uplink = up;
    mode.downlink = down;
    mode.kind = kind;
    return mode;
}

// Gives `elements` a mode table with the entries; FreeModes frees it again.
inline void SetModes(ElementSet* elements, std::initializer_list<ModeEntry> modes) {
    elements->modeTable = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                      static_cast<DWORD>(modes.size() * sizeof(ModeEntry)));
    auto* table = static_cast<ModeEntry*>(GlobalLock(elements->modeTable));
    int i = 0;
    for (const ModeEntry& mode : modes)
        table[i++] = mode;
    GlobalUnlock(elements->modeTable);
    elements->modeCount = static_cast<uint16_t>(modes.size());
}

inline void FreeModes(ElementSet* elements) {
    GlobalFree(elements->modeTable);
    elements->modeTable = 0;
    elements->modeCount = 0;
}
