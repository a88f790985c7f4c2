// Satellites in the model's catalogue, for the tests of the readers.
#include <cstring>

#include "SatTable.h"
#include "win/Memory.h"

// Puts satellites into the shared catalogue and hands back copies of their records and mode
// entries, so a test holds no pointer into it.
SatId AddTestSatellite(const char* name) {
    SatRecord record = {};
    // A name of kSatNameSize - 1 characters or more is copied without a terminator; the zeroed
    // record supplies it.
    std::strncpy(record.elements.name, name, kSatNameSize - 1);
    record.elements.maxPhase = kDefaultMaxPhase;
    record.elements.epochTime = -1;
    return AddSatellite(record);
}

SatRecord TestRecord(SatId sat) {
    const SatRecord* record = SatRecordOf(sat);
    return record != nullptr ? *record : SatRecord{};
}

ModeEntry TestMode(SatId sat, int index) {
    SatRecord record = TestRecord(sat);
    ModeEntry mode = {};
    // An unknown satellite has a zeroed record with modeCount 0, so index 0 gives a zeroed entry
    // and locks no table.
    if (index < record.elements.modeCount) {
        auto* table = static_cast<const ModeEntry*>(GlobalLock(record.elements.modeTable));
        mode = table[index];
        GlobalUnlock(record.elements.modeTable);
    }
    return mode;
}

void ClearTestSatellites() {
    ClearCatalogue();
}
