// The transponder mode active at an orbit phase.
//
// Entries are tried in mode-file order and the first whose range holds the phase wins. All
// comparisons are unsigned 16-bit. The table is locked for the search only.
#include <cstdint>

#include "model/Observer.h"
#include "win/Memory.h"

namespace {

bool RangeHolds(const ModeEntry& mode, uint16_t phase, uint16_t maxPhase) {
    if (mode.phaseFrom <= mode.phaseTo) return mode.phaseFrom <= phase && phase <= mode.phaseTo;
    // A range through the end of the orbit and on from phase 0.
    return (phase >= mode.phaseFrom && phase < maxPhase) || phase <= mode.phaseTo;
}

} // namespace

int FindModeForPhase(ModeEntry* entry, const ElementSet* elements, uint16_t phase) {
    if (elements == nullptr || elements->modeTable == 0) return 0;
    const BlockLock<const ModeEntry> table(elements->modeTable);
    if (!table) return 0;
    // Never read past the block, whatever modeCount says.
    DWORD held = GlobalSize(elements->modeTable) / sizeof(ModeEntry);
    DWORD count = elements->modeCount < held ? elements->modeCount : held;
    int found = 0;
    for (DWORD i = 0; i < count && !found; ++i) {
        if (RangeHolds(table[i], phase, elements->maxPhase)) {
            *entry = table[i];
            found = 1;
        }
    }
    return found;
}
