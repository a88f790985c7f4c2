// Gathering dirty boxes: a sort by top row, a sweep that groups boxes whose rows meet into
// bands, and within a band a sweep by left column that joins boxes whose columns meet. A
// thousand moving icons so become a few boxes in one pass of n log n, where merging each new
// box with every box kept cost n squared.
#include "win/user/DirtyBands.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Band {
    PixelRect whole;              // every box of the band
    std::vector<PixelRect> parts; // its boxes, those whose columns meet joined
};

int64_t Area(const PixelRect& b) {
    return int64_t{b.Width()} * b.Height();
}

// The boxes of one band joined where their columns meet (or touch).
std::vector<PixelRect> JoinColumns(std::vector<PixelRect> boxes) {
    std::sort(boxes.begin(), boxes.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
    std::vector<PixelRect> joined;
    for (const PixelRect& b : boxes) {
        if (!joined.empty() && b.left <= joined.back().right)
            joined.back() = Union(joined.back(), b);
        else
            joined.push_back(b);
    }
    return joined;
}

} // namespace

void GatherIntoBands(std::vector<PixelRect>& boxes, size_t limit) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [](const PixelRect& b) { return b.Empty(); }),
                boxes.end());
    if (boxes.size() <= 1) return;
    if (limit == 0) limit = 1;
    std::sort(boxes.begin(), boxes.end(), [](const PixelRect& a, const PixelRect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::vector<Band> bands;
    std::vector<PixelRect> members;
    PixelRect current = boxes.front();
    auto close = [&] {
        bands.push_back(Band{current, JoinColumns(std::move(members))});
        members.clear();
    };
    for (const PixelRect& b : boxes) {
        if (!members.empty() && b.top > current.bottom) {
            close();
            current = b;
        }
        current = members.empty() ? b : Union(current, b);
        members.push_back(b);
    }
    close();

    size_t parts = 0;
    for (const Band& band : bands)
        parts += band.parts.size();
    boxes.clear();
    if (parts <= limit) {
        for (const Band& band : bands)
            boxes.insert(boxes.end(), band.parts.begin(), band.parts.end());
        return;
    }
    // Too many: a box a band, and neighbouring bands joined where that adds the least area.
    for (const Band& band : bands)
        boxes.push_back(band.whole);
    while (boxes.size() > limit) {
        size_t best = 0;
        int64_t bestCost = INT64_MAX;
        for (size_t i = 0; i + 1 < boxes.size(); ++i) {
            const int64_t cost =
                Area(Union(boxes[i], boxes[i + 1])) - Area(boxes[i]) - Area(boxes[i + 1]);
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
        boxes[best] = Union(boxes[best], boxes[best + 1]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
}
