/*
 * Keeps a list box's items in order and finds the place of a new text in a sorted list. Inserting
 * files the item in pool_, puts its number in a block, moves on the first positions of the later
 * blocks and splits a block grown too large; erasing takes the number out and moves those
 * positions back. blocks_, firsts_ and fronts_ run in parallel, one element per block, and no
 * block is left empty. For a sorted list SortedPosition comes first, then insert at the position
 * it gave, with the same lower-cased text.
 */
#include "win/dlg/ListItems.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace dlg::listbox {

namespace {

// Blocks are split in two when they grow past this many items.
constexpr size_t kBlockLimit = 256;

// Filled once, on the first call, so a later change of the C locale does not alter how keys are
// made.
const std::array<char, 256>& LowerTable() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (size_t c = 0; c < 256; ++c)
            t[c] = static_cast<char>(std::tolower(static_cast<int>(c)));
        return t;
    }();
    return table;
}

} // namespace

std::string LowerText(const std::string& text) {
    const std::array<char, 256>& table = LowerTable();
    std::string lower = text;
    // The index is made unsigned because a plain char may be negative for bytes from 0x80 up.
    for (char& c : lower)
        c = table[static_cast<unsigned char>(c)];
    return lower;
}

// Each step shifts in one byte, so the first ends up highest: "ab" gives high 0x6162000000000000
// and low 0.
ItemList::Entry ItemList::EntryFor(const std::string& key, uint32_t n) {
    Entry e;
    e.n = n;
    for (size_t i = 0; i < 16; ++i) {
        const uint64_t c = i < key.size() ? static_cast<unsigned char>(key[i]) : 0u;
        if (i < 8)
            e.high = (e.high << 8) | c;
        else
            e.low = (e.low << 8) | c;
    }
    return e;
}

// Unsigned numbers order the bytes as std::string does. Equal texts give false, which sends a new
// text behind its equals.
bool ItemList::KeyBefore(const std::string& key, const Entry& probe, const Entry& e) const {
    if (probe.high != e.high) return probe.high < e.high;
    if (probe.low != e.low) return probe.low < e.low;
    return key < pool_[e.n].key;
}

// With firsts_ {0, 128, 300}, index 128 stops at 300, so block 1 holds it. There must be at least
// one block.
size_t ItemList::BlockOf(size_t index) const {
    auto after = std::upper_bound(firsts_.begin(), firsts_.end(), index);
    return static_cast<size_t>(after - firsts_.begin()) - 1;
}

uint32_t ItemList::Number(size_t index) const {
    const size_t b = BlockOf(index);
    return blocks_[b][index - firsts_[b]].n;
}

void ItemList::insert(int at, ListItem item) {
    std::string key = LowerText(item.text);
    insert(at, std::move(item), std::move(key));
}

void ItemList::insert(int at, ListItem item, std::string key) {
    const size_t position = static_cast<size_t>(at);
    uint32_t n = 0;
    if (!unused_.empty()) {
        n = unused_.back();
        unused_.pop_back();
        pool_[n] = Kept{std::move(item), std::move(key)};
    } else {
        n = static_cast<uint32_t>(pool_.size());
        pool_.push_back(Kept{std::move(item), std::move(key)});
    }
    if (blocks_.empty()) {
        blocks_.emplace_back();
        firsts_.push_back(0);
        fronts_.emplace_back();
    }
    // The block that holds the position, or the last one for a position at the end.
    const size_t b =
        position >= static_cast<size_t>(count_) ? blocks_.size() - 1 : BlockOf(position);
    std::vector<Entry>& block = blocks_[b];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(position - firsts_[b]),
                 EntryFor(pool_[n].key, n));
    fronts_[b] = block.front();
    ++count_;
    for (size_t k = b + 1; k < firsts_.size(); ++k)
        ++firsts_[k];
    if (block.size() > kBlockLimit) {
        // 257 items split into 128 and 129. `block` may dangle once blocks_ grows, so the upper
        // half is copied out and the lower one cut first.
        const size_t half = block.size() / 2;
        std::vector<Entry> upper(block.begin() + static_cast<std::ptrdiff_t>(half), block.end());
        block.resize(half);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
        firsts_.insert(firsts_.begin() + static_cast<std::ptrdiff_t>(b) + 1, firsts_[b] + half);
        fronts_.insert(fronts_.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                       blocks_[b + 1].front());
    }
}

void ItemList::erase(int at) {
    const size_t position = static_cast<size_t>(at);
    const size_t b = BlockOf(position);
    std::vector<Entry>& block = blocks_[b];
    auto it = block.begin() + static_cast<std::ptrdiff_t>(position - firsts_[b]);
    // The pool entry is emptied, not removed, since the other entries refer to the pool by number.
    pool_[it->n] = Kept{};
    unused_.push_back(it->n);
    block.erase(it);
    --count_;
    for (size_t k = b + 1; k < firsts_.size(); ++k)
        --firsts_[k];
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        firsts_.erase(firsts_.begin() + static_cast<std::ptrdiff_t>(b));
        fronts_.erase(fronts_.begin() + static_cast<std::ptrdiff_t>(b));
    } else {
        fronts_[b] = block.front();
    }
    // With no items left, the pool and its unused numbers go too, and numbering starts again from
    // 0.
    if (count_ == 0) clear();
}

void ItemList::clear() {
    pool_.clear();
    unused_.clear();
    blocks_.clear();
    firsts_.clear();
    fronts_.clear();
    count_ = 0;
}

int ItemList::SortedPosition(const std::string& lowered) const {
    const Entry probe = EntryFor(lowered, 0);
    auto before = [this, &lowered, &probe](const Entry& e) { return KeyBefore(lowered, probe, e); };
    // A text that sorts after every item (a list filled in its order) goes at the end.
    if (blocks_.empty() || !before(blocks_.back().back())) return count_;
    // The first block whose first item comes after the text; the position lies in the block
    // before it.
    auto after = std::upper_bound(fronts_.begin(), fronts_.end(), 0,
                                  [&before](int, const Entry& front) { return before(front); });
    if (after == fronts_.begin()) return 0;
    const size_t b = static_cast<size_t>(after - fronts_.begin()) - 1;
    const std::vector<Entry>& block = blocks_[b];
    auto in = std::upper_bound(block.begin(), block.end(), 0,
                               [&before](int, const Entry& e) { return before(e); });
    // The place in the block is added to the block's first position: 5 in a block that starts at
    // 128 gives 133.
    return static_cast<int>(firsts_[b] + static_cast<size_t>(in - block.begin()));
}

} // namespace dlg::listbox
