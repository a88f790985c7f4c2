// Whole-row work on the packed rows of monochrome surfaces (see Surface.h), and the
// conversions between them and colour rows: what lets fills, flood fills and copies handle 64
// pixels in one step. Positions are pixels from the start of the row; the spans written lie
// inside the row.
#pragma once

#include <cstdint>

#include "win/gdi/Surface.h"

// The bits of [left, right) in a row's word `index`: all ones for a word wholly inside.
inline uint64_t SpanMask(int64_t index, int64_t left, int64_t right) {
    constexpr uint64_t kAll = ~uint64_t{0};
    const int64_t first = index * 64;
    const int64_t lo = left > first ? left - first : 0;
    const int64_t hi = right < first + 64 ? right - first : 64;
    if (hi <= lo) return 0;
    const uint64_t upTo = hi == 64 ? kAll : (uint64_t{1} << hi) - 1;
    return upTo & (kAll << lo);
}

// Pixels [position, position + 64) of a row of `words` words as one word, pixel `position` in
// bit 0; pixels outside the row read as 0.
inline uint64_t ReadBits(const uint64_t* row, int64_t words, int64_t position) {
    const int64_t w = position >> 6; // the floor of position / 64, for any sign
    const unsigned shift = static_cast<unsigned>(position & 63);
    const uint64_t lo = w >= 0 && w < words ? row[w] : 0;
    if (shift == 0) return lo;
    const uint64_t hi = w + 1 >= 0 && w + 1 < words ? row[w + 1] : 0;
    return (lo >> shift) | (hi << (64 - shift));
}

// Sets pixels [left, right) of a row to `value` (0 or 1).
void FillBits(uint64_t* row, int64_t left, int64_t right, uint32_t value);

// Pixels [left, right) of `row` become rop(pattern, source, row) by the three-operand code of a
// blit (see Rop3Bits): `pattern` is the row's brush word (see PatternWord), `source` null (all
// 0) or words aligned with the row's own, source[0] for the row's word left / 64.
void RopBits(uint64_t* row, int64_t left, int64_t right, uint8_t code, uint64_t pattern,
             const uint64_t* source);

// Copies `count` pixels from `from` at `fromX` to `to` at `toX`; the two rows must not overlap.
void CopyBits(uint64_t* to, int64_t toX, const uint64_t* from, int64_t fromWords, int64_t fromX,
              int64_t count);

// Writes `count` colour values for pixels [fromX, fromX + count) of a mono row: `zero` for its 0
// pixels and `one` for its 1 pixels; long rows eight at a time, through a table of the colours
// of every byte of pixels.
void ExpandBits(uint32_t* out, const uint64_t* from, int64_t fromWords, int64_t fromX,
                int64_t count, uint32_t zero, uint32_t one);

// Sets pixels [toX, toX + count) of a mono row: 1 where the colour value in `from` is `white`,
// 0 elsewhere.
void PackBits(uint64_t* to, int64_t toX, const uint32_t* from, int64_t count, uint32_t white);
