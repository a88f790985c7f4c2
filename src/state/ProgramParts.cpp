// The list of the parts' records that ResetProgramState puts back.
#include "state/ProgramParts.h"

#include "state/AppState.h"

namespace {

// Constant-initialised, so it is empty before any record adds itself.
ProgramPartEntry* firstPart = nullptr;

} // namespace

void AddProgramPart(ProgramPartEntry* entry) {
    entry->next = firstPart;
    firstPart = entry;
}

void ResetProgramParts() {
    for (ProgramPartEntry* entry = firstPart; entry != nullptr; entry = entry->next)
        entry->reset();
}
