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

namespace {

// The next line of `look` bytes read ahead, as ReadTextLine hands it on: into `buffer` (room
// for `size`, the NUL included, at least 2), returning the bytes it takes of the text.
size_t TakeLine(const char* look, size_t count, char* buffer, int size) {
    // The line as handed on, its LF included, and the bytes it takes in the file.
    size_t length = count;
    size_t consumed = count;
    bool dropsCr = false;
    const void* lf = std::memchr(look, '\n', count);
    if (lf != nullptr) {
        size_t lfAt = static_cast<size_t>(static_cast<const char*>(lf) - look);
        consumed = lfAt + 1;
        length = lfAt + 1;
        if (lfAt > 0 && look[lfAt - 1] == '\r') {
            dropsCr = true;
            length = lfAt;
        }
    }
    // A line too long for the buffer goes on as its first size - 1 bytes; the next read starts
    // at the byte after them, so no character is lost. Those bytes lie before any CR dropped.
    auto room = static_cast<size_t>(size - 1);
    if (length > room) {
        length = room;
        consumed = room;
        dropsCr = false;
    }
    std::memcpy(buffer, look, length);
    if (dropsCr) buffer[length - 1] = '\n';
    buffer[length] = '\0';
    return consumed;
}

} // namespace

char* ReadTextLine(char* buffer, int size, std::FILE* file) {
    if (buffer == nullptr || file == nullptr || size < 2) return nullptr;
    long start = std::ftell(file);
    if (start < 0) return nullptr;
    char scratch[kLookAhead];
    size_t count = std::fread(scratch, 1, sizeof scratch, file);
    if (count == 0) return nullptr;
    const size_t consumed = TakeLine(scratch, count, buffer, size);
    if (std::fseek(file, start + static_cast<long>(consumed), SEEK_SET) != 0) return nullptr;
    return buffer;
}

char* ReadTextLineAt(char* buffer, int size, const char* text, size_t length, size_t* position) {
    if (buffer == nullptr || text == nullptr || position == nullptr || size < 2) return nullptr;
    if (*position >= length) return nullptr;
    const size_t left = length - *position;
    const size_t count = left < static_cast<size_t>(kLookAhead) ? left : kLookAhead;
    *position += TakeLine(text + *position, count, buffer, size);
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
