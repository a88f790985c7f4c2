// The string table.
#include "resources/program/ProgramResources.h"

#include "win/Kernel.h"

namespace {

// Pairs each string-table id with its text and registers the pairs with the window layer in one
// pass.
struct StringResource {
    UINT id;
    const char* text;
};

// Each entry carries its own id, so gaps are allowed: the ids go from 7 to 9.
constexpr StringResource kStrings[] = {
    {IDS_APP_NAME, "PELIK"},
    {IDS_TITLE, "PELIK - Satellite Tracking%%"},
    {IDS_NO_MEMORY, "Not enough memory !"},
    {IDS_BAD_FILE_NAME, "%% is not a valid filename."},
    {IDS_NOT_FOUND, "%% not found"},
    {IDS_CREATE_ERROR, "Error creating %%"},
    {IDS_TRACKING, "Tracking %%"},
    {IDS_NO_MAP_MEMORY, "Can't create map, not enough memory !"},
};

} // namespace

void RegisterProgramStrings() {
    for (const StringResource& entry : kStrings)
        RegisterStringResource(entry.id, entry.text);
}
