// The element file reader and the text routines that the mode and station readers share.
//
// Files are read in binary; ReadTextLine hands lines on ending in a single LF whether the file
// ends its lines with CR LF or with LF, so that every length rule counts the same.
#pragma once

#include <cstdint>
#include <cstdio>

#include "model/ElementFileNumbers.h"
#include "model/SatRecord.h"

// Room for one line of the element file, its LF and the NUL included.
constexpr int kElementLineSize = 100;

// Reads the next line into `buffer` (room for `size` characters, the NUL included). The line
// keeps its LF (a CR before it is dropped). A line longer than size - 1 characters is handed on
// in pieces of size - 1 characters, without losing one. Returns `buffer`, or null at the end of
// the file, on a read error, or when `size` is below 2.
char* ReadTextLine(char* buffer, int size, std::FILE* file);

// The same for a text held in memory, `length` bytes from `text`, the next line starting at
// `*position`, which moves on past it: the lines, pieces and line ends ReadTextLine gives for
// a file of that text.
char* ReadTextLineAt(char* buffer, int size, const char* text, size_t length, size_t* position);

// Matches `label` at the start of `line`. Only the characters "!" to "~" take part (blanks,
// tabs, control characters and bytes 128 and above are skipped in both) and letters compare
// without regard to case. Returns the position in the line just after the last character
// compared, or null when the line does not carry the label.
const char* MatchLabel(const char* label, const char* line);

// Copies a satellite name from the text after a "Satellite:" label: the LF removed, then
// leading blanks and tabs, then trailing blanks (trailing tabs stay), cut to the record's
// kSatNameSize - 1 characters.
void TakeSatName(char name[kSatNameSize], const char* value);

// Reads the next block of the element file into `elements`. Returns 1 for a block ended by an
// end line (a line shorter than 8 characters, its LF counted), 0 for a block ended by the end
// of the file (it holds the fields read up to there), -1 when no further block can be had: the
// end of the file before a "Satellite:" line, or a read error. A field whose value does not
// read keeps the value it had.
int ReadElementBlock(std::FILE* file, ElementSet* elements);

// The same for a text held in memory (ReadTextLineAt's lines), the next block read from
// `*position` on, which moves past it.
int ReadElementBlockAt(const char* text, size_t length, size_t* position, ElementSet* elements);

// Converts an epoch text (YYDDD.FFFFFFFF, YYDDD.HH:MM[:SS] or a calendar date and time) to
// seconds since 1970 UTC, or -1 for a text that cannot be read or a time outside 32 bits.
// Two-digit years below 70 are 2000 and later.
int32_t ParseEpoch(const char* text);

// The epoch of an element file's "Epoch time:" line written with eight decimals
// (YYDDD.DDDDDDDD, as ELCONV writes it), from its number: what ParseEpoch gives for that line.
// -1 for a number outside 0 to 99999.
int32_t EpochOfDayNumber(double epoch);

// The element set that ReadElementBlock gives for the block ELCONV writes for a two-line set
// of these numbers under the name `name`: the same name (trimmed and cut as a "Satellite:"
// line's), texts, epoch, angles in radians and orbit constants, without a block in between.
void StoreElementNumbers(const char* name, const ElementFileNumbers& numbers, ElementSet* elements);
