// The tracker's element file format as ELCONV writes it to kepler.dat: thirteen labelled
// lines per set, each ending in CR LF as the element file format asks on every platform.
#pragma once

#include <string>

#include "elconv/TwoLineSet.h"

// The thirteen lines of one set, the empty line that ends the set included.
std::string FormatKeplerSet(const TwoLineSet& set);
