// The catalogue of the loaded satellites: records in blocks of a thousand or so, each keeping
// its address, listed in the order they were added. A whole catalogue takes a hundred
// allocations rather than one per satellite; the place of a removed record is taken by the
// next one added. Ids rise with every addition, so the list is in the order of its ids as well
// and an id is found by halving.
#include "model/SatCatalogue.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "win/Memory.h"

namespace {

struct Entry {
    SatId id;
    SatRecord* record; // in one of the blocks
};

// Records per block: about a megabyte of them.
constexpr size_t kBlockRecords = 1024;

// A block's records are made as they are added, each as a copy of the one given, and are
// never destroyed one by one: a record owns nothing that its destruction would free (its mode
// table is freed by hand).
static_assert(std::is_trivially_destructible_v<SatRecord>);
struct FreeBlock {
    void operator()(SatRecord* block) const {
        ::operator delete(static_cast<void*>(block), std::align_val_t{alignof(SatRecord)});
    }
};
using Block = std::unique_ptr<SatRecord, FreeBlock>;

Block NewBlock() {
    void* memory = ::operator new(kBlockRecords * sizeof(SatRecord),
                                  std::align_val_t{alignof(SatRecord)});
    return Block(static_cast<SatRecord*>(memory));
}

struct Catalogue {
    std::vector<Entry> entries; // in the order of their ids
    SatId lastId = kNoSat;      // the id given last; rises for the whole run
    std::vector<Block> blocks;
    size_t usedInLast = kBlockRecords; // records handed out of the last block
    std::vector<SatRecord*> freed;     // places of removed records, to be taken again
};

Catalogue catalogue;

// A copy of `record` in the place of a removed one, or else in the next unused place.
SatRecord* PlaceCopy(const SatRecord& record) {
    if (!catalogue.freed.empty()) {
        SatRecord* place = catalogue.freed.back();
        catalogue.freed.pop_back();
        *place = record;
        return place;
    }
    if (catalogue.usedInLast == kBlockRecords) {
        catalogue.blocks.push_back(NewBlock());
        catalogue.usedInLast = 0;
    }
    return new (catalogue.blocks.back().get() + catalogue.usedInLast++) SatRecord(record);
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
    SatRecord* place = PlaceCopy(record);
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

SatRecord* SatRecordAt(int index) {
    if (index < 0 || index >= SatCount()) return nullptr;
    return catalogue.entries[static_cast<size_t>(index)].record;
}
