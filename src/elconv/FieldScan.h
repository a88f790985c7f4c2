// Fixed-width field scanning as the standard formatted input does it for "%*Nc", "%Nld" and
// "%Nlf": a numeric item first skips white space, which its width does not count, then takes
// at most its width of characters. The element lines of nasa.dat are read with these.
#pragma once

#include <cstddef>
#include <cstdint>

struct FieldScanner {
    const char* line; // the text being scanned, NUL-terminated
    std::size_t pos;  // characters of the line already taken
};

// "%*Nc": passes over exactly `count` characters; false when fewer are left.
bool ScanSkip(FieldScanner* scanner, std::size_t count);

// Passes over white space, as every numeric item does before its first character.
void ScanSkipSpace(FieldScanner* scanner);

// "%Nld" with N = `width` (at most 15): false when no number starts here.
bool ScanLong(FieldScanner* scanner, std::size_t width, int32_t* value);

// "%Nlf" with N = `width` (at most 15): false when no number starts here.
bool ScanDouble(FieldScanner* scanner, std::size_t width, double* value);

// Copies columns `first` to `last` (counted from 1, inclusive) of a line into `field`, which
// has room for `size` characters, so that a field can be scanned within its own columns.
void CopyColumns(const char* line, std::size_t first, std::size_t last, char* field,
                 std::size_t size);
