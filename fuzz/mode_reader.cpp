// Fuzzes the mode file reader over a small table of loaded satellites, as the tests of the
// readers set it up: every block is read until the reader ends, and then the mode of every
// phase from 0 to maxPhase is looked up for each satellite. Nothing may crash, hang, leak or
// be undefined, no block may stay locked or allocated, and a found mode's range must hold the phase
// it was found for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "InputFile.h"
#include "SatTable.h"
#include "data/ModeFile.h"
#include "model/Observer.h"
#include "state/AppState.h"
#include "win/Memory.h"

namespace {

// The satellites of the example files, a name that differs only in case from one of them,
// and a window whose record cannot be had.
constexpr const char* kLoaded[] = {"OSPREY-2", "LARK-7", "HERON-3", "TERN-9", "petrel-1"};

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "mode_reader: %s\n", what);
        std::abort();
    }
}

bool Holds(const ModeEntry& mode, uint32_t phase, uint32_t maxPhase) {
    if (mode.phaseFrom <= mode.phaseTo) return mode.phaseFrom <= phase && phase <= mode.phaseTo;
    return (phase >= mode.phaseFrom && phase < maxPhase) || phase <= mode.phaseTo;
}

void LookUpEveryPhase(SatId sat) {
    const SatRecord record = TestRecord(sat);
    for (uint32_t phase = 0; phase <= record.elements.maxPhase; ++phase) {
        ModeEntry mode = {};
        if (FindModeForPhase(&mode, &record.elements, static_cast<uint16_t>(phase)) == 1) {
            Check(Holds(mode, phase, record.elements.maxPhase), "mode found outside its range");
            Check(mode.name[kModeNameSize - 1] == '\0', "mode name not terminated");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int blocksBefore = GlobalAllocatedBlocks();
    for (const char* name : kLoaded)
        AddTestSatellite(name);
    std::FILE* file = OpenInputFile(data, size);
    if (file != nullptr) {
        while (ReadModeBlock(file) != -1) {
        }
        std::fclose(file);
    }
    Check(GlobalLockedBlocks() == 0, "a block left locked after reading");
    for (int index = 0; index < SatCount(); ++index)
        LookUpEveryPhase(SatAt(index));
    ClearTestSatellites();
    // Every mode table belongs to a record, so none may outlive the records.
    Check(GlobalAllocatedBlocks() == blocksBefore, "a movable block left allocated");
    return 0;
}
