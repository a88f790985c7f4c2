// The catalogue of the loaded satellites: records on the heap, so that each keeps its address,
// listed in the order they were added. Ids rise with every addition, so the list is in the
// order of its ids as well and an id is found by halving.
#include "model/SatCatalogue.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "win/Memory.h"

namespace {

struct Entry {
    SatId id;
    std::unique_ptr<SatRecord> record;
};

struct Catalogue {
    std::vector<Entry> entries; // in the order of their ids
    SatId lastId = kNoSat;      // the id given last; rises for the whole run
};

Catalogue catalogue;

std::vector<Entry>::iterator EntryOf(SatId id) {
    auto& entries = catalogue.entries;
    auto at = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const Entry& entry, SatId wanted) { return entry.id < wanted; });
    return at != entries.end() && at->id == id ? at : entries.end();
}

void FreeModes(SatRecord* record) {
    if (record->elements.modeTable != 0) GlobalFree(record->elements.modeTable);
    record->elements.modeTable = 0;
    record->elements.modeCount = 0;
}

} // namespace

SatId AddSatellite(const SatRecord& record) {
    if (catalogue.lastId == UINT32_MAX) return kNoSat; // every id of the run is given
    const SatId id = ++catalogue.lastId;
    catalogue.entries.push_back(Entry{id, std::make_unique<SatRecord>(record)});
    return id;
}

void RemoveSatellite(SatId id) {
    auto at = EntryOf(id);
    if (at == catalogue.entries.end()) return;
    FreeModes(at->record.get());
    catalogue.entries.erase(at);
}

void ClearCatalogue() {
    for (Entry& entry : catalogue.entries)
        FreeModes(entry.record.get());
    catalogue.entries.clear();
}

SatRecord* SatRecordOf(SatId id) {
    if (id == kNoSat) return nullptr;
    auto at = EntryOf(id);
    return at != catalogue.entries.end() ? at->record.get() : nullptr;
}

SatId FindSat(const char* name) {
    if (name == nullptr) return kNoSat;
    for (const Entry& entry : catalogue.entries) {
        if (std::strncmp(entry.record->elements.name, name, kSatNameSize) == 0) return entry.id;
    }
    return kNoSat;
}

SatId FindSatStartingWith(const char* prefix, size_t length) {
    if (prefix == nullptr) return kNoSat;
    for (const Entry& entry : catalogue.entries) {
        if (std::strncmp(entry.record->elements.name, prefix, length) == 0) return entry.id;
    }
    return kNoSat;
}

int SatCount() {
    return static_cast<int>(catalogue.entries.size());
}

SatId SatAt(int index) {
    if (index < 0 || index >= SatCount()) return kNoSat;
    return catalogue.entries[static_cast<size_t>(index)].id;
}
