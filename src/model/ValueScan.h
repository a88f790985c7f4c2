// Reading single values from the text of a file line, as the formatted-input conversions
// "%s", "%d"/"%ld" and "%lf" do: leading white space skipped, reading stopped at the first
// character that does not fit. Each returns the position after what it read, or null when
// nothing could be read (the destination is then left as it was).
#pragma once

#include <cstdint>

// A word: a run of non-blank characters, at most size - 1 of them kept in `word`; the rest
// of the run is left for the next read.
const char* ScanWord(const char* text, char* word, int size);

// A decimal integer with an optional sign; values beyond 32 bits saturate.
const char* ScanInteger(const char* text, int32_t* value);

// A floating-point number.
const char* ScanReal(const char* text, double* value);

// Whether `c` is white space to the formatted-input conversions.
bool IsScanSpace(char c);
