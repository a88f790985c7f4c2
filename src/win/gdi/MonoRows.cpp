// Whole-row work on packed monochrome rows: spans of bits, reads at any bit position, the
// blits' raster operations a word at a time, and the conversions to and from colour rows.
#include "win/gdi/MonoRows.h"

#include <cstring>

#include "win/gdi/Raster.h"

namespace {

constexpr uint64_t kAll = ~uint64_t{0};

// For each byte of mono pixels, its eight pixels in colour, lowest bit first: a row is then
// converted eight pixels to a copy. Made for one pair of colours and kept while they stay (the
// map's copy to its window always asks for the window's two colours).
struct ByteColours {
    bool made = false;
    uint32_t zero = 0, one = 0;
    uint32_t pixels[256][8];
};

const ByteColours& ByteColoursFor(uint32_t zero, uint32_t one) {
    static ByteColours table;
    if (!table.made || table.zero != zero || table.one != one) {
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned k = 0; k < 8; ++k)
                table.pixels[b][k] = ((b >> k) & 1u) != 0 ? one : zero;
        table.made = true;
        table.zero = zero;
        table.one = one;
    }
    return table;
}

// Rows shorter than this are converted a pixel at a time: making the table costs about as much
// as converting 2,048 pixels.
constexpr int64_t kTableRow = 256;

} // namespace

Surface MakeSurface(int width, int height, bool mono, uint32_t value) {
    Surface s;
    s.width = width;
    s.height = height;
    s.mono = mono;
    if (width <= 0 || height <= 0) return s;
    if (!mono) {
        s.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), value);
        return s;
    }
    s.bits.assign(MonoStride(width) * static_cast<size_t>(height), 0);
    if (value != 0)
        for (int y = 0; y < height; ++y)
            FillBits(s.MonoRow(y), 0, width, 1);
    return s;
}

namespace {

// Pixels [left, right) of a row become op(source word, row word), the source words aligned
// with the row's (source[0] for word left / 64; null reads as 0): the words at the two ends
// through their masks, the ones between whole.
template <typename Op>
void CombineWords(uint64_t* row, int64_t left, int64_t right, const uint64_t* source, Op op) {
    const int64_t first = left / 64, last = (right - 1) / 64;
    auto from = [&](int64_t w) { return source != nullptr ? source[w - first] : uint64_t{0}; };
    if (first == last) {
        const uint64_t m = SpanMask(first, left, right);
        row[first] = (row[first] & ~m) | (op(from(first), row[first]) & m);
        return;
    }
    const uint64_t head = SpanMask(first, left, right), tail = SpanMask(last, left, right);
    row[first] = (row[first] & ~head) | (op(from(first), row[first]) & head);
    for (int64_t w = first + 1; w < last; ++w)
        row[w] = op(from(w), row[w]);
    row[last] = (row[last] & ~tail) | (op(from(last), row[last]) & tail);
}

} // namespace

void FillBits(uint64_t* row, int64_t left, int64_t right, uint32_t value) {
    if (right <= left) return;
    const uint64_t word = value != 0 ? kAll : 0;
    CombineWords(row, left, right, nullptr, [word](uint64_t, uint64_t) { return word; });
}

void RopBits(uint64_t* row, int64_t left, int64_t right, uint8_t code, uint64_t pattern,
             const uint64_t* source) {
    if (right <= left) return;
    // The fills and the copy go their short ways; the loop is made once for every other code.
    switch (code) {
    case 0x00: FillBits(row, left, right, 0); return;
    case 0xFF: FillBits(row, left, right, 1); return;
    case 0xF0:
        CombineWords(row, left, right, nullptr, [pattern](uint64_t, uint64_t) { return pattern; });
        return;
    case 0xCC:
        CombineWords(row, left, right, source, [](uint64_t s, uint64_t) { return s; });
        return;
    default:
        CombineWords(row, left, right, source, [code, pattern](uint64_t s, uint64_t d) {
            return Rop3Bits<uint64_t>(code, pattern, s, d);
        });
        return;
    }
}

void CopyBits(uint64_t* to, int64_t toX, const uint64_t* from, int64_t fromWords, int64_t fromX,
              int64_t count) {
    if (count <= 0) return;
    const int64_t right = toX + count;
    const int64_t first = toX / 64;
    if (((toX - fromX) & 63) == 0 && fromX >= 0 && fromX + count <= fromWords * 64) {
        // Both rows at the same bit of their words: the words themselves.
        CombineWords(to, toX, right, from + fromX / 64, [](uint64_t s, uint64_t) { return s; });
        return;
    }
    const int64_t last = (right - 1) / 64;
    for (int64_t w = first; w <= last; ++w) {
        const uint64_t m = SpanMask(w, toX, right);
        const uint64_t s = ReadBits(from, fromWords, w * 64 - toX + fromX);
        to[w] = (to[w] & ~m) | (s & m);
    }
}

void ExpandBits(uint32_t* out, const uint64_t* from, int64_t fromWords, int64_t fromX,
                int64_t count, uint32_t zero, uint32_t one) {
    int64_t i = 0;
    if (count >= kTableRow) {
        const ByteColours& table = ByteColoursFor(zero, one);
        for (; i + 64 <= count; i += 64) {
            const uint64_t word = ReadBits(from, fromWords, fromX + i);
            for (unsigned byte = 0; byte < 8; ++byte)
                std::memcpy(out + i + 8 * byte, table.pixels[(word >> (8 * byte)) & 0xFFu],
                            sizeof table.pixels[0]);
        }
    }
    for (; i < count; i += 64) {
        const uint64_t word = ReadBits(from, fromWords, fromX + i);
        for (int64_t k = 0; k < 64 && i + k < count; ++k)
            out[i + k] = ((word >> k) & 1u) != 0 ? one : zero;
    }
}

void PackBits(uint64_t* to, int64_t toX, const uint32_t* from, int64_t count, uint32_t white) {
    if (count <= 0) return;
    const int64_t right = toX + count;
    const int64_t first = toX / 64, last = (right - 1) / 64;
    for (int64_t w = first; w <= last; ++w) {
        const int64_t lo = w * 64 > toX ? w * 64 : toX;
        const int64_t hi = w * 64 + 64 < right ? w * 64 + 64 : right;
        uint64_t bits = 0;
        for (int64_t x = lo; x < hi; ++x)
            bits |= uint64_t{from[x - toX] == white} << (x - w * 64);
        const uint64_t m = SpanMask(w, toX, right);
        to[w] = (to[w] & ~m) | bits;
    }
}
