// The station file reader.
#pragma once

// The station file of the working directory.
constexpr const char* kStationFileName = "pelik.qth";

// Room for one line of the station file, its LF and the NUL included.
constexpr int kStationLineSize = 80;

// Reads the station from the file at `path` (null for kStationFileName) into the program's one
// `station` and calls SetStation with it. The name is emptied first; a file that cannot be
// opened, or that has no valid line, leaves the coordinates as they were. Returns false when
// the file could not be read (not there, no regular file, a read error).
bool LoadStationFile(const char* path);
