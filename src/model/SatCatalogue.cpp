// The catalogue of the loaded satellites: records in blocks of a thousand or so, each keeping
// its address, listed in the order they were added. A whole catalogue takes a hundred
// allocations rather than one per satellite; the place of a removed record is taken by the
// next one added. Ids rise with every addition, so the list is in the order of its ids as well
// and an id is found by halving.
#include "model/SatCatalogue.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "win/Memory.h"

namespace {

struct Entry {
    SatId id;
    SatRecord* record; // in one of the blocks
};

// Records per block: about a megabyte of them.
constexpr size_t kBlockRecords = 1024;

struct Catalogue {
    std::vector<Entry> entries; // in the order of their ids
    SatId lastId = kNoSat;      // the id given last; rises for the whole run
    std::vector<std::unique_ptr<SatRecord[]>> blocks;
    size_t usedInLast = kBlockRecords; // records handed out of the last block
    std::vector<SatRecord*> freed;     // places of removed records, to be taken again
};

Catalogue catalogue;

// A place for one more record, or null when no block can be had.
SatRecord* NewPlace() {
    if (!catalogue.freed.empty()) {
        SatRecord* place = catalogue.freed.back();
        catalogue.freed.pop_back();
        return place;
    }
    if (catalogue.usedInLast == kBlockRecords) {
        catalogue.blocks.push_back(std::make_unique<SatRecord[]>(kBlockRecords));
        catalogue.usedInLast = 0;
    }
    return &catalogue.blocks.back()[catalogue.usedInLast++];
}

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
    SatRecord* place = NewPlace();
    *place = record;
    const SatId id = ++catalogue.lastId;
    catalogue.entries.push_back(Entry{id, place});
    return id;
}

void RemoveSatellite(SatId id) {
    auto at = EntryOf(id);
    if (at == catalogue.entries.end()) return;
    FreeModes(at->record);
    *at->record = SatRecord{};
    catalogue.freed.push_back(at->record);
    catalogue.entries.erase(at);
}

void ClearCatalogue() {
    for (Entry& entry : catalogue.entries)
        FreeModes(entry.record);
    catalogue.entries.clear();
    catalogue.blocks.clear();
    catalogue.usedInLast = kBlockRecords;
    catalogue.freed.clear();
}

SatRecord* SatRecordOf(SatId id) {
    if (id == kNoSat) return nullptr;
    auto at = EntryOf(id);
    return at != catalogue.entries.end() ? at->record : nullptr;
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
