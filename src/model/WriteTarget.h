// The file that a write through a path replaces, for the writers that put a new file in place
// of an old one (the converter's kepler.dat, the station kept for the next start).
#pragma once

#include <string>

// The end of the chain of symbolic links that starts at `path`, so that a write replaces the
// file and the links stay; a link that dangles names the file to create. Empty for a chain
// that does not end (one longer than 40 links is taken for a loop) or a link that cannot be
// read.
std::string WriteTarget(const std::string& path);
