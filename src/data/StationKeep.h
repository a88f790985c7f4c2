// Keeping a station in a station file for the next start.
#pragma once

#include <string>

#include "model/Observer.h"

// The station line for `s`: "NAME longitude latitude height", every number with all its
// digits, so that the file reads back as exactly this station.
std::string StationLineFor(const Station& s);

// Whether `s` can be kept in a station file so that it reads back as itself: a name of one
// word that is no comment, and a line no longer than a station line may be. When not,
// `problem` says why.
bool CanKeepStation(const Station& s, std::string* problem);

// Writes `s` into the station file at `path` as its station line, in place of the line that
// was the station line, or after the file's lines when it had none, or as a new file. Every
// other line stays as it was, and so do the line ends. The file is replaced whole: the new
// text goes to a temporary file in the same folder, is flushed to the disk and renamed over
// the old, which stays whole when any step fails; a symbolic link is written through and
// stays a link; the file keeps its mode. A file the user made read-only, one that is no
// regular file or is too large to be a station file, is not replaced. Returns whether the
// station was written; when not, `problem` says why, naming the file.
bool KeepStation(const char* path, const Station& s, std::string* problem);
