// Whole-row work on the packed rows of monochrome surfaces (see Surface.h), and the
// conversions between them and colour rows: what lets fills, flood fills and copies handle 64
// pixels in one step. Positions are pixels from the start of the row; the spans written lie
// inside the row.
#pragma once

#include <cstdint>

#include "win/gdi/Surface.h"

// The bits of [left, right) in a row's word `index`: all ones for a word wholly inside.
uint64_t SpanMask(int64_t index, int64_t left, int64_t right);

// Pixels [position, position + 64) of a row of `words` words as one word, pixel `position` in
// bit 0; pixels outside the row read as 0.
uint64_t ReadBits(const uint64_t* row, int64_t words, int64_t position);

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

// One row of a brush on a mono surface as a word of a mono row: cell k (0 or 1) is the value
// of the pixels x with (x - orgX) & 7 == k. As 64 is a multiple of 8, one word serves every
// word of the row.
uint64_t PatternWord(const uint32_t cells[8], int orgX);
