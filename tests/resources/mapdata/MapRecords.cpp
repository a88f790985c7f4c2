/*
 * Decodes a run of records, each a signed 16-bit count followed by that many x, y word pairs, up
 * to a count of 0. One walk does the parsing for both the polyline reader and the summary, so both
 * accept the same data. The lookup by name is separate and returns a pointer into the asset table.
 */
#include "mapdata/MapRecords.h"

#include <algorithm>
#include <cstring>

namespace {

// Little-endian signed 16-bit word at byte offset `at`.
int Word(const MapDataAsset& a, uint32_t at) {
    uint16_t u = static_cast<uint16_t>(a.data[at] | (a.data[at + 1] << 8));
    return u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u);
}

// Walks the records; returns false when one runs past the data or a count is negative.
bool Walk(const MapDataAsset& a, std::vector<std::vector<MapPoint>>* lines, uint32_t* end) {
    uint32_t at = 0;
    for (;;) {
        // Data that ends without the closing 0 is refused here, even when its last record is
        // whole.
        if (at + 2 > a.size) return false;
        int n = Word(a, at);
        at += 2;
        if (n == 0) break;
        // A count of 3 needs 12 more bytes. A negative count is caught first, as the cast would
        // turn it into a huge one.
        if (n < 0 || at + static_cast<uint32_t>(n) * 4 > a.size) return false;
        std::vector<MapPoint> line;
        line.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i, at += 4)
            line.push_back({Word(a, at), Word(a, at + 2)});
        lines->push_back(std::move(line));
    }
    *end = at;
    return true;
}

} // namespace

std::vector<std::vector<MapPoint>> ReadPolylines(const MapDataAsset& asset) {
    std::vector<std::vector<MapPoint>> lines;
    uint32_t end = 0;
    // Records read before the bad one are dropped too, so a caller gets no partial list.
    if (!Walk(asset, &lines, &end)) lines.clear();
    return lines;
}

MapShape ShapeOf(const MapDataAsset& asset) {
    MapShape s;
    std::vector<std::vector<MapPoint>> lines;
    s.wellFormed = Walk(asset, &lines, &s.bytesRead);
    if (!s.wellFormed) return s;
    // An asset without points keeps these values, which leaves the minimum above the maximum.
    s.minX = s.minY = 32767;
    s.maxX = s.maxY = -32768;
    for (const auto& line : lines) {
        ++s.polylines;
        s.points += static_cast<int>(line.size());
        if (line.size() == 1) ++s.singles;
        if (line.size() > 2 && line.front().x == line.back().x && line.front().y == line.back().y)
            ++s.closed;
        for (const MapPoint& p : line) {
            s.minX = std::min(s.minX, p.x);
            s.maxX = std::max(s.maxX, p.x);
            s.minY = std::min(s.minY, p.y);
            s.maxY = std::max(s.maxY, p.y);
        }
    }
    return s;
}

const MapDataAsset* FindAsset(const char* name) {
    int count = 0;
    const MapDataAsset* assets = MapDataAssets(&count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(assets[i].name, name) == 0) return &assets[i];
    return nullptr;
}
