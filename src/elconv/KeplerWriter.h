// The tracker's element file format as ELCONV writes it to kepler.dat: thirteen labelled
// lines per set, each ending in CR LF as the element file format asks on every platform.
#pragma once

#include <cstddef>
#include <string>

#include "elconv/TwoLineSet.h"

// The thirteen lines of one set, the empty line that ends the set included.
std::string FormatKeplerSet(const TwoLineSet& set);

// The characters before the line end that the tracker's element reader takes as one line; a
// longer line is read as two, and the number on it is cut.
constexpr std::size_t kKeplerLineLimit = 98;

// True when every number line of a formatted set (all but the name line) stays within
// kKeplerLineLimit: a value such as 1e270 is written with all its digits and would not.
bool FitsKeplerLines(const std::string& text);
