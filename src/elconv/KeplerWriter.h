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

// The lines of one set as FormatKeplerSet writes them, into `text`, when the element file can
// hold them: false, and the set is not to be written, when a number line (any but the name
// line) would be longer than kKeplerLineLimit, as a value such as 1e270 written with all its
// digits would be. The converter and the tracker's two-line loader both write a set through it.
bool FormatKeplerLines(const TwoLineSet& set, std::string* text);
