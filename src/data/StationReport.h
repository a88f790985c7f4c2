// The tracker's reading of a station file: a file that does not give a station is named, with
// the line and what is wrong with it, in a box and on standard error, and the station stays.
#pragma once

#include <string>

#include "win/Types.h"

// Reads the station file at `path`, or the working directory's at start-up for null. Only
// the start-up's own file may be missing without a word (the tracker then starts at 0, 0),
// and a file without a station line only empties the station's name.
// Returns whether the station was read.
bool LoadStationFileTold(const char* path);

// Names `problem` in a box owned by `owner` and on standard error, with what became of the
// station (`after`: "The station stays as it was.").
void TellStationProblem(HWND owner, const std::string& problem, const char* after);
