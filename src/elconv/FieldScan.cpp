// Fixed-width scanning of the two-line element fields. Each item copies at most its width of
// characters into a small buffer and converts only that, so a number never runs into the
// next column the way an unbounded conversion would.
#include "elconv/FieldScan.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Widest item any line needs is 14 characters (the epoch).
constexpr std::size_t kMaxWidth = 15;

std::size_t TakeWidth(const FieldScanner* scanner, std::size_t width, char* item) {
    std::size_t taken = 0;
    while (taken < width && taken < kMaxWidth && scanner->line[scanner->pos + taken] != '\0') {
        item[taken] = scanner->line[scanner->pos + taken];
        ++taken;
    }
    item[taken] = '\0';
    return taken;
}

} // namespace

bool ScanSkip(FieldScanner* scanner, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (scanner->line[scanner->pos] == '\0') return false;
        ++scanner->pos;
    }
    return true;
}

void ScanSkipSpace(FieldScanner* scanner) {
    while (std::isspace(static_cast<unsigned char>(scanner->line[scanner->pos])) != 0)
        ++scanner->pos;
}

bool ScanLong(FieldScanner* scanner, std::size_t width, int32_t* value) {
    ScanSkipSpace(scanner);
    char item[kMaxWidth + 1];
    if (TakeWidth(scanner, width, item) == 0) return false;
    char* end = nullptr;
    // At most 15 characters: the value fits a long, and the caller's fields are at most six
    // digits wide, so the cut to 32 bits below changes nothing for any real line.
    const long number = std::strtol(item, &end, 10);
    if (end == item) return false;
    if (number > INT32_MAX || number < INT32_MIN) return false;
    *value = static_cast<int32_t>(number);
    scanner->pos += static_cast<std::size_t>(end - item);
    return true;
}

bool ScanDouble(FieldScanner* scanner, std::size_t width, double* value) {
    ScanSkipSpace(scanner);
    char item[kMaxWidth + 1];
    if (TakeWidth(scanner, width, item) == 0) return false;
    char* end = nullptr;
    const double number = std::strtod(item, &end);
    if (end == item) return false;
    *value = number;
    scanner->pos += static_cast<std::size_t>(end - item);
    return true;
}

void CopyColumns(const char* line, std::size_t first, std::size_t last, char* field,
                 std::size_t size) {
    const std::size_t length = std::strlen(line);
    std::size_t out = 0;
    for (std::size_t column = first; column <= last && column <= length && out + 1 < size; ++column)
        field[out++] = line[column - 1];
    field[out] = '\0';
}
