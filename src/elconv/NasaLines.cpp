// The line checks of nasa.dat: line ends, blank lines, and whether a line is line 1 or line 2.
#include "elconv/NasaLines.h"

#include <cstring>

std::size_t StripLineEnd(char* line) {
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
    return length;
}

bool IsBlankLine(const char* line) {
    for (; *line != '\0'; ++line)
        if (*line != ' ' && *line != '\t' && *line != '\r' && *line != '\n') return false;
    return true;
}

namespace {

// Last column that a line must reach to be taken as the line of a set: line 1 ends its
// element set number's check digit in column 69; line 2 ends its revolution number in 68.
constexpr std::size_t kLine1LastColumn = 69;
constexpr std::size_t kLine2LastColumn = 68;

} // namespace

bool IsLine1Present(const char* line) {
    return line[0] == '1' && std::strlen(line) >= kLine1LastColumn;
}

bool IsLine2Present(const char* line) {
    return line[0] == '2' && std::strlen(line) >= kLine2LastColumn;
}
