// The selection dialog's list: every loaded satellite by name, and the filter that narrows it
// to those whose name holds the typed text (in any case) or whose catalogue number holds it.
#pragma once

#include <string>
#include <vector>

#include "model/SatCatalogue.h"

struct SelectEntry {
    SatId id = kNoSat;
    std::string name;   // as loaded
    std::string key;    // the name in lower case, for sorting and filtering
    std::string number; // the catalogue number as text
    bool chosen = false; // selected in the dialog
};

// The loaded satellites in the list's order: by name without regard to case, those of one name
// in the catalogue's order; chosen are those shown now.
std::vector<SelectEntry> CatalogueEntries();

// The positions in `entries` of those that `typed` lets through, in order: every entry for an
// empty text (spaces around it do not count).
std::vector<int> FilterEntries(const std::vector<SelectEntry>& entries, const std::string& typed);
