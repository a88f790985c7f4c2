// The station file reader. The file is read a character at a time: a comment line of any
// length is passed over without being held, and the station line is held only up to the
// longest a station line may be.
#include "data/StationFile.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "data/StationValues.h"
#include "model/DataFile.h"
#include "model/ValueScan.h"
#include "state/ProgramParts.h"

namespace {

// The station file read at start-up, by its full path.
struct StationFileRecord {
    // Stays empty until LoadStationFile is called with a null path; StartStationFilePath then
    // falls back to the bare file name.
    std::string startPath;
};
constexpr StationFileRecord& stationFile = programPart<StationFileRecord>.value;

// Looks at a line's very first character only, so " # home" with a leading blank is no comment and
// is read as a station line.
bool IsComment(char first) {
    return first == '#' || first == ';';
}

// The words of a line, split at white space.
std::vector<std::string> WordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsScanSpace(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsScanSpace(line[at]))
            ++at;
        // White space at the end of the line leaves `at` equal to `start`, and no empty word is
        // added.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Reads the station line into `found`, or says what is wrong with it.
bool ReadStationLine(const std::string& line, Station* found, std::string* problem) {
    const std::vector<std::string> words = WordsOf(line);
    constexpr StationValue kOrder[] = {StationValue::kLongitude, StationValue::kLatitude,
                                       StationValue::kHeight};
    // Names the first value that is absent: "HOME 12.5" has two words, so kOrder[1], the latitude,
    // is reported. A line without words would index below zero, hence the test for empty.
    if (words.size() < 4) {
        *problem = std::string("the ") +
                   StationValueName(kOrder[words.empty() ? 0 : words.size() - 1]) +
                   " is missing (a station line is NAME longitude latitude height)";
        return false;
    }
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string& word = words[static_cast<std::size_t>(i) + 1];
        // `found` is not touched until all three numbers have read, so a refused line leaves the
        // caller's station as it was.
        if (!ReadStationValue(kOrder[i], word.c_str(), &values[i], problem)) return false;
    }
    // A longer name is cut, not refused, leaving room for the NUL that memcpy does not add.
    const std::size_t length = words[0].size() < static_cast<std::size_t>(kStationNameSize - 1)
                                   ? words[0].size()
                                   : static_cast<std::size_t>(kStationNameSize - 1);
    *found = Station{};
    std::memcpy(found->name, words[0].data(), length);
    found->name[length] = '\0';
    found->longitude = values[0];
    found->latitude = values[1];
    found->height = values[2];
    return true;
}

} // namespace

bool IsStationLine(const char* begin, const char* end) {
    // An empty range is ruled out first, because `begin` may not be dereferenced then.
    if (begin == end || IsComment(*begin)) return false;
    for (const char* at = begin; at != end; ++at)
        if (!IsScanSpace(*at)) return true;
    return false;
}

std::string StationProblemText(const char* path, const StationProblem& problem) {
    std::string text = path != nullptr ? path : kStationFileName;
    if (problem.line > 0) text += ", line " + std::to_string(problem.line);
    return text + ": " + problem.what;
}

// `found` is written only when the result is kRead, and `problem` only when it is anything else.
StationFileResult ReadStationFile(const char* path, Station* found, StationProblem* problem) {
    if (path == nullptr) path = kStationFileName;
    const OpenedFile file(path);
    if (!file) {
        // Copied at once, since building the message below may change errno.
        const int error = errno;
        *problem = {0, std::string("cannot be read (") + std::strerror(error) + ")", error};
        return error == ENOENT ? StationFileResult::kMissing : StationFileResult::kRefused;
    }
    std::string line;
    long number = 1;
    bool comment = false;
    bool overflow = false; // the line goes on past what a station line may hold
    for (;;) {
        const int c = std::getc(file.get());
        if (c != EOF && c != '\n') {
            // An empty `line` means the first character of a line, so a "#" further on is ordinary
            // text. A comment leaves `line` empty, and its length is never counted.
            if (line.empty() && !comment && IsComment(static_cast<char>(c))) comment = true;
            if (comment) continue;
            // The longest station line and a CR before its LF.
            if (line.size() <= static_cast<std::size_t>(kStationLineLength))
                line.push_back(static_cast<char>(c));
            else
                overflow = true;
            continue;
        }
        // Leaves before the partial line is parsed; otherwise a height of 120 cut off after "1"
        // could be taken as 1.
        if (c == EOF && std::ferror(file.get()) != 0) break;
        if (!overflow && !line.empty() && line.back() == '\r') line.pop_back();
        if (overflow || line.size() > static_cast<std::size_t>(kStationLineLength)) {
            *problem = {number, "the line is longer than " + std::to_string(kStationLineLength) +
                                    " characters"};
            return StationFileResult::kRefused;
        }
        if (IsStationLine(line.data(), line.data() + line.size())) {
            std::string why;
            // Tested before parsing because the words are passed on as C strings, which would end
            // at the NUL and hide what follows it.
            if (line.find('\0') != std::string::npos) {
                why = "the line holds a NUL character";
            } else if (ReadStationLine(line, found, &why)) {
                return StationFileResult::kRead;
            }
            *problem = {number, why};
            return StationFileResult::kRefused;
        }
        // Comes after the parsing, so a last line without a line end still counts.
        if (c == EOF) break;
        // `overflow` needs no reset, as a line that set it has already returned.
        line.clear();
        comment = false;
        if (number < LONG_MAX) ++number;
    }
    if (std::ferror(file.get()) != 0) {
        *problem = {0, "cannot be read (a read error)"};
        return StationFileResult::kRefused;
    }
    *problem = {0, "there is no station line (NAME longitude latitude height) in it"};
    return StationFileResult::kEmpty;
}

StationFileResult LoadStationFile(const char* path, StationProblem* problem) {
    if (path == nullptr) {
        char folder[PATH_MAX];
        // Noted before the file is opened, so the path is known even when the file is missing. If
        // getcwd fails, the bare name is kept and depends on the working directory at the time of
        // use.
        stationFile.startPath = getcwd(folder, sizeof folder) != nullptr
                                    ? std::string(folder) + "/" + kStationFileName
                                    : std::string(kStationFileName);
    }
    Station found{};
    StationProblem why;
    const StationFileResult result = ReadStationFile(path, &found, &why);
    if (result == StationFileResult::kRead) {
        station = found;
        SetStation(&station);
    } else if (result == StationFileResult::kEmpty) {
        // Only the name is cleared; the coordinates stay, and SetStation is called for this change
        // too.
        station.name[0] = '\0';
        SetStation(&station);
    }
    // An empty file also fills `problem`, although it has changed the station's name.
    if (result != StationFileResult::kRead && problem != nullptr) {
        *problem = why;
    }
    return result;
}

std::string StartStationFilePath() {
    return stationFile.startPath.empty() ? std::string(kStationFileName) : stationFile.startPath;
}
