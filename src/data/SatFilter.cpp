// The selection dialog's entries and their filter. Lower-case keys are made once as the dialog
// opens, so that each keystroke is one substring search per entry.
#include "data/SatFilter.h"

#include <algorithm>
#include <cctype>

#include "state/ShownSet.h"

namespace {

// Works byte by byte; the cast to unsigned char is needed because tolower is undefined for a
// negative char other than EOF.
std::string Lower(const char* text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Strips spaces only, not tabs, and keeps those inside. For "  255 " first is 2 and last is 4, so
// substr takes 4 - 2 + 1 = 3 characters.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

std::vector<SelectEntry> CatalogueEntries() {
    std::vector<SelectEntry> entries;
    const int count = SatCount();
    entries.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        const SatId id = SatAt(index);
        const SatRecord* sat = SatRecordOf(id);
        if (sat == nullptr) continue;
        SelectEntry entry;
        entry.id = id;
        entry.name = sat->elements.name;
        entry.key = Lower(sat->elements.name);
        entry.number = Trimmed(sat->elements.catalogNumber);
        // A snapshot: later changes to the shown set do not reach the entry.
        entry.chosen = IsShown(id);
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SelectEntry& a, const SelectEntry& b) { return a.key < b.key; });
    return entries;
}

// The positions index `entries` as passed in, so they go stale once that vector is reordered or
// rebuilt.
std::vector<int> FilterEntries(const std::vector<SelectEntry>& entries, const std::string& typed) {
    // Must fold case as CatalogueEntries does for the keys, or typing "ISS" would miss the key
    // "iss".
    const std::string text = Lower(Trimmed(typed).c_str());
    std::vector<int> listed;
    listed.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const SelectEntry& entry = entries[index];
        // A match may start anywhere: "55" finds the number "25544" as well as a name holding 55.
        if (text.empty() || entry.key.find(text) != std::string::npos ||
            entry.number.find(text) != std::string::npos)
            listed.push_back(static_cast<int>(index));
    }
    return listed;
}
