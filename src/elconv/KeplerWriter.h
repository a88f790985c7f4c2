// The tracker's element file format as ELCONV writes it to kepler.dat: thirteen labelled
// lines per set, each ending in CR LF as the element file format asks on every platform.
#pragma once

#include <string>

#include "model/ElementFileNumbers.h"

// The thirteen lines of one set, the empty line that ends the set included: the name line as
// given, then the numbers (RoundForElementFile), each with the digits it was rounded to.
std::string FormatKeplerSet(const char* name, const ElementFileNumbers& numbers);
