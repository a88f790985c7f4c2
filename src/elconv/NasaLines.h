// The lines of nasa.dat as ELCONV takes them: a name line, then line 1 and line 2 of the set,
// each of at most 99 characters with its line end. The fields of the two lines are read by
// the tracker's own two-line reader (model/TwoLineFields.h).
//
// Start reading at Converter.cpp, which drives the reading of nasa.dat.
#pragma once

#include <cstddef>

// Room for one line of nasa.dat: 99 characters, the line end included, and a NUL.
constexpr std::size_t kTwoLineBufferSize = 100;

// Removes the line end (LF or CR LF) from a line as read; returns the remaining length.
std::size_t StripLineEnd(char* line);

// True when the line holds nothing but blanks, tabs and its line end.
bool IsBlankLine(const char* line);

// Line 1 and line 2 checks: the line is there, has its line number in column 1 and reaches
// the last field that is read from it; a line that fails ends the conversion. The line is given
// without its line end.
bool IsLine1Present(const char* line);
bool IsLine2Present(const char* line);
