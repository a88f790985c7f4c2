// Reading a satellite file of either kind, told by its content: PELIK's element file (read
// exactly as it always was) or a file of NASA two-line sets. The tracker and pelik-calc load
// through it alike; each gives the records to a sink of its own.
#pragma once

#include <cstdint>

#include "model/SatRecord.h"

// Which model two-line sets get: SGP4/SDP4, or with `Model=kepler` in the profile the
// tracker's own on the elements ELCONV would write for them.
extern uint8_t twoLineModel; // SAT_MODEL_*, SAT_MODEL_SGP4 unless set otherwise

// Takes one loaded satellite; false when it cannot (the loading ends there).
using SatSink = bool (*)(void* context, const SatRecord* record);

// What a load gave besides its satellites.
struct SatFileReport {
    bool twoLine;                        // the file held two-line sets
    int32_t loaded;                      // satellites given to the sink
    int32_t leftOut;                     // sets beyond the capacity, not loaded
    int32_t skipped;                     // two-line sets that did not read
    int32_t firstSkippedLine;            // line of the first of them
    const char* firstSkippedField;       // what of it did not read
    char firstSkippedName[kSatNameSize]; // its name, or catalog number, empty when unknown
};

// Loads at most `capacity` satellites of the file at `path` into `sink`. Returns false when
// the file cannot be opened or read (the sink may have taken satellites before a read error).
bool ReadSatelliteFile(const char* path, int32_t capacity, SatSink sink, void* context,
                       SatFileReport* report);

// The message of a load that skipped sets, e.g. "Skipped 2 two-line sets; the first, ISS at
// line 4: check digit". `text` has room for `size` characters; false when nothing was skipped.
bool FormatSkippedSets(const SatFileReport* report, char* text, int size);
