// Reading a satellite file of either kind, told by its whole content: PELIK's element file or
// a file of NASA two-line sets. The tracker and pelik-calc load
// through it alike; each gives the records to a sink of its own.
#pragma once

#include <cstdint>

#include "model/SatRecord.h"

// Takes one loaded satellite; false when it cannot (the loading ends there).
using SatSink = bool (*)(void* context, const SatRecord* record);

// The largest satellite file read, in megabytes: a whole catalogue of 100,000 satellites takes
// about 60 MB as CelesTrak's json-pretty and 95 MB as XML, read whole with room to spare.
constexpr int kSatelliteFileLimitMb = 128;

// Why a file gave nothing.
enum SatFileProblem : uint8_t {
    SFP_NONE,
    SFP_CANNOT_OPEN, // it cannot be opened: missing, no permission (error says which)
    SFP_DIRECTORY,   // it is a directory
    SFP_NOT_A_FILE,  // a FIFO, a device or a socket, which are not read
    SFP_TOO_LARGE,   // over kSatelliteFileLimitMb
    SFP_READ_ERROR,  // reading failed (error says why)
};

// What a load gave besides its satellites.
struct SatFileReport {
    SatFileProblem problem;              // why the file was not read; SFP_NONE when it was
    int error;                           // the system's error number of it, 0 when none
    bool twoLine;                        // the file held two-line sets
    bool omm;                            // the file held OMM records (CSV, JSON, XML, KVN)
    int32_t loaded;                      // satellites given to the sink
    int32_t leftOut;                     // sets beyond the capacity, not loaded
    int32_t skipped;                     // two-line sets or OMM records that did not read
    int32_t firstSkippedLine;            // line of the first of them
    const char* firstSkippedField;       // what of it did not read
    char firstSkippedName[kSatNameSize]; // its name, or catalog number, empty when unknown
};

// Loads at most `capacity` satellites of the file at `path` into `sink`. The file is read
// whole and its kind told from it: OMM in CSV, JSON, XML or KVN when it opens as one
// (model/omm/OmmReader.h), else an element file when a line carries the "Satellite:" label,
// else a two-line file when a line starts as line 1 of a set. Returns
// false, with report->problem saying why, when the file cannot be opened or read or is over
// the size limit; the sink then has taken nothing.
bool ReadSatelliteFile(const char* path, int32_t capacity, SatSink sink, void* context,
                       SatFileReport* report);

// Why the file at `path` was not read, e.g. "Can't read pelik.sat: it is a directory" or
// "big.sat is too large: a satellite file holds at most 128 MB". `text` has room for `size`
// characters; false when the file was read.
bool FormatSatFileProblem(const SatFileReport* report, const char* path, char* text, int size);

// The message of a load that skipped sets, e.g. "Skipped 2 two-line sets; the first, ISS at
// line 4: check digit", or "Skipped the OMM record ISS at line 2: MEAN_MOTION missing". `text` has
// room for `size` characters; false when nothing was skipped.
bool FormatSkippedSets(const SatFileReport* report, char* text, int size);
