// The spots kept for the next pass: per satellite and mode, where the operator last worked,
// in the file pelik.spt in the working directory, beside the station and mode files. One
// line a spot: satellite name, mode name, then the spot's offset and its two fine offsets in
// hertz, separated by tabs. A file that cannot be read gives no spots; one that cannot be
// written loses only the newest spot.
#pragma once

#include <string>

#include "tracking/RadioSpot.h"

constexpr const char* kRadioSpotFile = "pelik.spt";

// The spot kept for `satellite` in `mode` ("" for the receive frequency), if there is one.
bool LoadRadioSpot(const char* path, const std::string& satellite, const std::string& mode,
                   RadioSpot* spot);

// Keeps `spot` for `satellite` in `mode`, in place of the one before; false when the file
// cannot be written (or the names cannot stand in it).
bool KeepRadioSpot(const char* path, const std::string& satellite, const std::string& mode,
                   const RadioSpot& spot);
