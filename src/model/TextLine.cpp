// The line reader and the label matcher that every file reader of the program uses.
//
// Files are opened in binary, and ReadTextLine does the line-end work itself: a CR right
// before the LF is dropped, so a line reaches its reader ending in one LF whether the file was
// written with CR LF or with LF, and the file position is the reader's own arithmetic.
#include "model/ElementReader.h"

#include <cstring>

namespace {

// The reader looks at most this many bytes ahead for the end of a line.
constexpr int kLookAhead = 127;

bool TakesPart(char c) {
    auto code = static_cast<unsigned char>(c);
    return code >= '!' && code <= '~';
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

char* ReadTextLine(char* buffer, int size, std::FILE* file) {
    if (buffer == nullptr || file == nullptr || size < 2) return nullptr;
    long start = std::ftell(file);
    if (start < 0) return nullptr;
    char scratch[kLookAhead];
    size_t count = std::fread(scratch, 1, sizeof scratch, file);
    if (count == 0) return nullptr;

    // The line as handed on, its LF included, and the bytes it takes in the file.
    size_t length = count;
    size_t consumed = count;
    const void* lf = std::memchr(scratch, '\n', count);
    if (lf != nullptr) {
        size_t lfAt = static_cast<size_t>(static_cast<const char*>(lf) - scratch);
        consumed = lfAt + 1;
        length = lfAt + 1;
        if (lfAt > 0 && scratch[lfAt - 1] == '\r') {
            scratch[lfAt - 1] = '\n';
            length = lfAt;
        }
    }
    // A line too long for the buffer goes on as its first size - 1 bytes; the next read starts
    // at the byte after them, so no character is lost. Those bytes lie before any CR dropped.
    auto room = static_cast<size_t>(size - 1);
    if (length > room) {
        length = room;
        consumed = room;
    }
    std::memcpy(buffer, scratch, length);
    buffer[length] = '\0';
    if (std::fseek(file, start + static_cast<long>(consumed), SEEK_SET) != 0) return nullptr;
    return buffer;
}

const char* MatchLabel(const char* label, const char* line) {
    if (label == nullptr || line == nullptr) return nullptr;
    for (;;) {
        while (*label != '\0' && !TakesPart(*label))
            ++label;
        if (*label == '\0') return line;
        while (*line != '\0' && !TakesPart(*line))
            ++line;
        if (*line == '\0' || FoldCase(*line) != FoldCase(*label)) return nullptr;
        ++label;
        ++line;
    }
}

void TakeSatName(char name[kSatNameSize], const char* value) {
    size_t begin = 0;
    size_t end = std::strlen(value);
    if (end > 0 && value[end - 1] == '\n') --end;
    while (begin < end && (value[begin] == ' ' || value[begin] == '\t'))
        ++begin;
    while (end > begin && value[end - 1] == ' ')
        --end;
    size_t length = end - begin;
    if (length > static_cast<size_t>(kSatNameSize - 1)) length = kSatNameSize - 1;
    std::memcpy(name, value + begin, length);
    name[length] = '\0';
}
