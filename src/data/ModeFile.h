// The mode file reader: transponder modes by orbit phase for the loaded satellites.
//
// Each block names a loaded satellite ("Satellite:") and gives its "MaxPhase:" and its "Mode:"
// lines; the reader finds the satellite in the catalogue (model/SatCatalogue.h) by its name and
// writes into its record.
#pragma once

#include <cstdio>

#include "model/SatRecord.h"

// The mode file of the working directory.
constexpr const char* kModeFileName = "pelik.mod";

// Room for one line of the mode file, its LF and the NUL included.
constexpr int kModeLineSize = 100;

// Appends `mode` to the satellite's table (a table of kMaxModeCount modes takes no more).
// Returns false when memory cannot be had.
bool AppendModeEntry(ElementSet* elements, const ModeEntry& mode);

// Reads every block of the file at `path`; a file that cannot be opened changes nothing.
// Returns false when the file could not be read (not there, no regular file, a read error).
bool LoadModeFile(const char* path);

// Reads one block. Returns -1 at the end of the reading (end of the file, no memory for a mode
// table), 0 when the block named a satellite that is not
// loaded, 1 when the block ended at a short line.
int ReadModeBlock(std::FILE* file);
