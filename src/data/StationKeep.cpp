// Writing the station line into a station file, whole or not at all.
#include "data/StationKeep.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "data/StationFile.h"
#include "data/StationValues.h"
#include "win/kernel/FileReplace.h"

namespace {

// A station file is a few lines; one larger than this is some other file in its place.
constexpr off_t kLargestStationFile = 1 << 20; // bytes
// ReadOld refuses a file with none of these bits, as 0444 & 0222 is 0. The check has to be made by
// hand: a rename over a file asks for write permission on the folder, not on the file.
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kNewFileMode = 0644;

std::string Failure(const std::string& path, const char* what) {
    return path + ": " + what;
}

std::string SystemFailure(const std::string& path, const char* what, int error) {
    return path + ": " + what + " (" + std::strerror(error) + ")";
}

// Reads the whole file at `target` into `text`; a missing file reads as empty with `exists`
// false. `mode` receives the file's permission bits.
bool ReadOld(const std::string& target, std::string* text, bool* exists, mode_t* mode,
             std::string* problem) {
    *exists = false;
    *mode = kNewFileMode;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the
    // regular-file test below then turns it away.
    const int fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        *problem = SystemFailure(target, "cannot be read", errno);
        return false;
    }
    struct stat st {};
    // fstat asks about the open descriptor, not the path, so the checks hold for the very file
    // that is read below.
    bool ok = fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        *problem = Failure(target, "is no regular file");
        ok = false;
    } else if (ok && st.st_size > kLargestStationFile) {
        *problem = Failure(target, "is too large to be a station file");
        ok = false;
    } else if (ok && (st.st_mode & kAnyWrite) == 0) {
        *problem = Failure(target, "is read-only");
        ok = false;
    }
    char chunk[4096];
    while (ok) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // A signal came before any byte was read, so the read is made again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *problem = SystemFailure(target, "cannot be read", errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            text->append(chunk, static_cast<std::size_t>(n));
            // The file can grow after fstat, so the size is checked again here; the text never
            // gets more than one chunk past the limit.
            if (text->size() > static_cast<std::size_t>(kLargestStationFile)) {
                *problem = Failure(target, "is too large to be a station file");
                ok = false;
            }
        }
    }
    close(fd);
    *exists = ok;
    *mode = st.st_mode & 07777;
    return ok;
}

// The text with the station line replaced by `line`, or `line` added after the last line.
std::string WithStationLine(const std::string& text, const std::string& line) {
    // Goes line by line, `start` on the first character of a line, and replaces the first station
    // line it meets; a later one is left.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended) end = text.size();
        std::size_t contentEnd = end;
        // The '\r' of a CRLF end is kept out of the content, so IsStationLine does not see it and
        // the replacement keeps it: in "A 1 2 3\r\n" only the seven characters before it are
        // exchanged.
        if (ended && contentEnd > start && text[contentEnd - 1] == '\r') --contentEnd;
        if (IsStationLine(text.data() + start, text.data() + contentEnd))
            return text.substr(0, start) + line + text.substr(contentEnd);
        start = ended ? end + 1 : end;
    }
    // No station line: one more line, ended as the file's lines are.
    const bool crlf = text.find("\r\n") != std::string::npos;
    std::string result = text;
    // Without this the new line would run on into an unended last one: "#a\r\n#b" becomes
    // "#a\r\n#b\r\n" before the station line is added. An empty text gets no blank line first.
    if (!result.empty() && result.back() != '\n') result += crlf ? "\r\n" : "\n";
    return result + line + (crlf ? "\r\n" : "\n");
}

} // namespace

std::string StationLineFor(const Station& s) {
    return std::string(s.name) + " " + StationNumberText(s.longitude) + " " +
           StationNumberText(s.latitude) + " " + StationNumberText(s.height);
}

bool CanKeepStation(const Station& s, std::string* problem) {
    // strnlen stays within the array; a length equal to its size means there is no NUL, and a
    // std::string built from the name below would read on beyond it.
    const std::size_t length = strnlen(s.name, sizeof s.name);
    if (length == 0 || length == sizeof s.name) {
        *problem = "the station needs a name to be kept in the station file";
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        // Without the cast, a char that is signed would make UTF-8 bytes above 127 negative and
        // refuse them as control characters.
        if (s.name[i] == ' ' || s.name[i] == '\t' || static_cast<unsigned char>(s.name[i]) < 32) {
            *problem = std::string("the name \"") + s.name +
                       "\" is more than one word; the station file takes a name without blanks";
            return false;
        }
    }
    if (s.name[0] == '#' || s.name[0] == ';') {
        *problem = std::string("the name \"") + s.name +
                   "\" starts with # or ;, which makes a comment line of the station file";
        return false;
    }
    // Comes after the name checks, since StationLineFor needs the NUL.
    if (StationLineFor(s).size() > static_cast<std::size_t>(kStationLineLength)) {
        *problem = "the station line would be longer than " + std::to_string(kStationLineLength) +
                   " characters; take a shorter name";
        return false;
    }
    return true;
}

bool KeepStation(const char* path, const Station& s, std::string* problem) {
    if (!CanKeepStation(s, problem)) return false;
    // The links are followed first: renaming onto the link itself would put a plain file in its
    // place.
    const std::string target = WriteTarget(path);
    if (target.empty()) {
        *problem = Failure(path, "is a chain of symbolic links that does not end");
        return false;
    }
    std::string text;
    bool exists = false;
    mode_t mode = kNewFileMode;
    if (!ReadOld(target, &text, &exists, &mode, problem)) return false;
    const int error = ReplaceFileText(target, WithStationLine(text, StationLineFor(s)), mode);
    if (error != 0) {
        *problem = SystemFailure(target, "cannot be written", error);
        return false;
    }
    return true;
}
