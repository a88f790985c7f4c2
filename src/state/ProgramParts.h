// Program-wide records kept by the parts above the program state (the tracking dialog, the
// radio control, the Passes window), whose types are theirs and hold what AppState cannot
// (texts, lists, network links).
//
// A part keeps its record as `programPart<Record>.value`; ResetProgramState gives every such
// record a default-constructed one, as it gives AppState. The record is reached under a name
// of the part's own by a constant reference, which is no variable of its own:
//     constexpr RadioState& radioState = programPart<RadioState>.value;
// A record that owns something (a socket) lets it go in its assignment: the reset closes it.
#pragma once

// One record in the reset's list.
struct ProgramPartEntry {
    void (*reset)();
    ProgramPartEntry* next;
};
// Adds `entry` to what ResetProgramState puts back; every record adds itself as the program
// starts, before anything can change it.
void AddProgramPart(ProgramPartEntry* entry);

// ResetProgramState's: puts back every record added.
void ResetProgramParts();

template <class Record> struct ProgramPart {
    Record value{};
    ProgramPartEntry entry{Reset, nullptr};

    ProgramPart() { AddProgramPart(&entry); }
    ProgramPart(const ProgramPart&) = delete;
    ProgramPart& operator=(const ProgramPart&) = delete;
    static void Reset();
};

// The one record of each type.
template <class Record> inline ProgramPart<Record> programPart;

template <class Record> void ProgramPart<Record>::Reset() {
    programPart<Record>.value = Record();
}
