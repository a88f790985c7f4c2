// The transmitters of SatNOGS DB, as pelik-update keeps them in the data folder
// (transmitters.json), as modes of the loaded satellites that the mode file gives none: one
// mode per transmitter that is alive and active, in every phase of the orbit, a linear
// transponder with its passbands and an inverting one marked so. The user's pelik.mod wins;
// nothing is written into it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/SatRecord.h"

constexpr const char* kTransmitterFileName = "transmitters.json";

// The modes of SatNOGS DB's transmitter list `text`: one per transmitter that is alive and
// active, by catalogue number, into `modes` when it is not null, their count into `usable`.
// False when the text is no such list (not a JSON array of objects that name a downlink).
bool ReadTransmitterList(const std::string& text,
                         std::unordered_map<int64_t, std::vector<ModeEntry>>* modes,
                         int32_t* usable);

// Gives every loaded satellite without modes the modes of its catalogue number's transmitters
// in the file at `path`. Returns how many satellites were given modes; a file that is not there
// or does not read gives none.
int LoadTransmitterModes(const char* path);
