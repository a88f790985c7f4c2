// The station file: its first line that is neither a comment (a line starting with "#" or
// ";") nor blank is the station line, "NAME longitude latitude height" (east and north
// positive, degrees; height in metres), words separated by blanks or tabs and anything after
// the height not read. A station line that does not read in full, with each number within
// its range (data/StationValues.h), makes the file unusable: the station is kept as it was
// and the problem names the file and the line. A file without a station line (a new, empty
// one) names no station: it empties the station's name and leaves its place.
#pragma once

#include <string>

#include "model/Observer.h"

// The station file of the working directory.
constexpr const char* kStationFileName = "pelik.qth";

// The most characters of the station line, its line end not counted.
constexpr int kStationLineLength = 78;

enum class StationFileResult {
    kRead,    // the station line read
    kMissing, // there is no file of that name
    kEmpty,   // the file has no station line
    kRefused, // the file is there but gives no station: unreadable, no regular file, or a
              // station line that does not read
};

// Whether the line from `begin` to `end` (its line end not included) is the kind of line the
// station line is: not a comment, not blank.
bool IsStationLine(const char* begin, const char* end);

// Why a station file gave no station: the line (counted from 1; 0 for the file as a whole)
// and what is wrong ("the latitude 95 is outside -90 to 90").
struct StationProblem {
    long line = 0;
    std::string what;
    int error = 0; // the errno of an opening that failed
};

// "pelik.qth, line 2: the latitude 95 is outside -90 to 90", "pelik.qth: cannot be read (...)".
std::string StationProblemText(const char* path, const StationProblem& problem);

// Reads the station of the file at `path` (null for kStationFileName) into `found`; when it
// does not read, `problem` says why.
StationFileResult ReadStationFile(const char* path, Station* found, StationProblem* problem);

// Reads the file at `path` (null for kStationFileName, which also notes that file of the
// working directory as the one StartStationFilePath names) and, when it reads, makes its
// station the program's one `station` and calls SetStation; a file without a station line
// empties the name. Otherwise the station stays as it was and `problem` (may be null) says
// why.
StationFileResult LoadStationFile(const char* path, StationProblem* problem = nullptr);

// The station file read at start-up, with the folder it was read in: the file that keeps a
// station for the next start, wherever a file dialog has moved the working directory since.
std::string StartStationFilePath();
