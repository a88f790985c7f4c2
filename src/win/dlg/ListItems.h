// The items of a list box: a sequence of texts with their selection marks. The items stay
// where they were made (in a pool); the sequence is blocks of a few hundred item numbers, so
// that an item goes in or out anywhere (a sorted list takes each new text at its place) by
// moving a block's numbers, not the whole list, and is found by position through the
// blocks' first positions. Each item keeps its text lower-cased as well, the sort key, and
// the block entries carry the key's first 16 bytes, so that the search for a sorted item's
// place compares numbers beside each other and reads a key only where those are equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dlg::listbox {

struct ListItem {
    std::string text;
    bool selected = false;
};

class ItemList {
  public:
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    ListItem& operator[](size_t index) { return pool_[Number(index)].item; }
    const ListItem& operator[](size_t index) const { return pool_[Number(index)].item; }
    void insert(int at, ListItem item); // 0 <= at <= size()
    // The same with the text already lower-cased (LowerText).
    void insert(int at, ListItem item, std::string lowered);
    void erase(int at);                 // 0 <= at < size()
    void clear();
    // The position after the last item whose lower-cased text is not after `lowered`: where a
    // sorted list takes a new text. The items must be in that order.
    int SortedPosition(const std::string& lowered) const;

    // Every item in order.
    template <typename F> void ForEach(F&& f) {
        for (const std::vector<Entry>& block : blocks_)
            for (const Entry& e : block)
                f(pool_[e.n].item);
    }
    template <typename F> void ForEach(F&& f) const {
        for (const std::vector<Entry>& block : blocks_)
            for (const Entry& e : block)
                f(pool_[e.n].item);
    }

  private:
    struct Kept {
        ListItem item;
        std::string key; // the text lower-cased
    };
    // An item's place in a block: the first 16 bytes of its key as two big-endian numbers
    // (zeros after a shorter key, which sort before any character), and its pool entry.
    struct Entry {
        uint64_t high = 0, low = 0;
        uint32_t n = 0;
    };
    static Entry EntryFor(const std::string& key, uint32_t n);
    // Whether `key` (with its entry `probe`) sorts before the item of entry `e`.
    bool KeyBefore(const std::string& key, const Entry& probe, const Entry& e) const;
    size_t BlockOf(size_t index) const; // the block that holds position `index`
    uint32_t Number(size_t index) const;

    std::vector<Kept> pool_;
    std::vector<uint32_t> unused_; // pool entries of erased items, to be taken again
    std::vector<std::vector<Entry>> blocks_;
    std::vector<size_t> firsts_; // position of each block's first item
    std::vector<Entry> fronts_;  // each block's first entry, side by side for the search
    int count_ = 0;
};

// The text lower-cased, byte by byte as std::tolower does in the "C" locale.
std::string LowerText(const std::string& text);

} // namespace dlg::listbox
