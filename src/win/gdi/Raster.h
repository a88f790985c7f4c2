// Pixel values and raster operations: colours on the two kinds of surface, the pens' drawing
// modes, the blits' three-operand operations, and brushes made ready for one surface.
#pragma once

#include "win/gdi/GdiState.h"

// Pixel values: 0x00RRGGBB on colour surfaces, 0 or 1 on monochrome ones.
uint32_t SurfaceValue(COLORREF colour, bool mono);
COLORREF ValueToColour(uint32_t value, bool mono);
inline uint32_t ValueMask(bool mono) {
    return mono ? 1u : 0xFFFFFFu;
}

// The drawing mode's number less one is its truth table: bit 3 gives the result for pen 1 on
// destination 1, bit 2 for pen 1 on 0, bit 1 for pen 0 on 1, bit 0 for pen 0 on 0. Bitwise, so
// it serves a colour value and a word of 64 mono pixels alike.
template <typename T> T Rop2Bits(int mode, T pen, T dst) {
    const unsigned table = static_cast<unsigned>(mode - 1) & 0xFu;
    T r = 0;
    if (table & 8u) r |= pen & dst;
    if (table & 4u) r |= pen & ~dst;
    if (table & 2u) r |= ~pen & dst;
    if (table & 1u) r |= ~pen & ~dst;
    return r;
}

// Bit i of the code is the result where the pattern has bit 2 of i, the source bit 1 and the
// destination bit 0. Bitwise like Rop2Bits; the usual codes take a short way.
template <typename T> T Rop3Bits(uint8_t code, T pat, T src, T dst) {
    switch (code) {
    case 0x00: return 0;
    case 0xFF: return static_cast<T>(~T{0});
    case 0xCC: return src;
    case 0x33: return static_cast<T>(~src);
    case 0x66: return src ^ dst;
    case 0x88: return src & dst;
    case 0xEE: return src | dst;
    case 0x55: return static_cast<T>(~dst);
    case 0xF0: return pat;
    case 0x5A: return pat ^ dst;
    case 0xAA: return dst;
    default: break;
    }
    T r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (((code >> i) & 1u) == 0) continue;
        r |= ((i & 4u) ? pat : static_cast<T>(~pat)) & ((i & 2u) ? src : static_cast<T>(~src)) &
             ((i & 1u) ? dst : static_cast<T>(~dst));
    }
    return r;
}

inline uint32_t ApplyRop2(int mode, uint32_t pen, uint32_t dst, uint32_t mask) {
    return Rop2Bits(mode, pen, dst) & mask;
}
inline uint32_t ApplyRop3(uint8_t code, uint32_t pat, uint32_t src, uint32_t dst, uint32_t mask) {
    return Rop3Bits(code, pat, src, dst) & mask;
}
constexpr uint8_t RopCode(DWORD rop) {
    return static_cast<uint8_t>((rop >> 16) & 0xFF);
}
// The three-operand code that combines pattern and destination as the drawing mode combines
// pen and destination, whatever the source.
constexpr uint8_t Rop2AsRop3(int mode) {
    const unsigned table = static_cast<unsigned>(mode - 1) & 0xFu;
    unsigned code = 0;
    for (unsigned i = 0; i < 8; ++i)
        code |= ((table >> ((i >> 2) * 2 + (i & 1u))) & 1u) << i;
    return static_cast<uint8_t>(code);
}
inline bool RopUsesSource(uint8_t c) {
    return (((c >> 2) ^ c) & 0x33) != 0;
}
inline bool RopUsesPattern(uint8_t c) {
    return (((c >> 4) ^ c) & 0x0F) != 0;
}

// A brush made ready for one DC and surface: its value at every surface pixel. The paint of
// no brush has every cell 0.
struct BrushPaint {
    bool none = true;
    uint32_t cells[8][8] = {}; // [y & 7][x & 7] after the brush origin
    int orgX = 0, orgY = 0;
    uint32_t At(int x, int y) const { return Row(y)[static_cast<unsigned>(x - orgX) & 7u]; }
    // The eight cells of surface row y.
    const uint32_t* Row(int y) const { return cells[static_cast<unsigned>(y - orgY) & 7u]; }
    // Row y on a monochrome surface as a word of a packed row: bit k of every byte is the cell
    // of the pixels x with x % 8 == k. As 64 is a multiple of 8, one word serves every word of
    // the row.
    uint64_t MonoWord(int y) const;
};
BrushPaint ResolveBrush(const DeviceContext& dc, HBRUSH brush, const Surface& surface);
BrushPaint SolidPaint(uint32_t value);

// Fills the rectangle (already clipped) with the brush through a raster operation, a whole
// row at a time.
void FillPattern(Surface& s, const PixelRect& r, const BrushPaint& paint, uint8_t ropCode);
// Row y of a colour surface from x = left to right (excluded) becomes code(pattern, source,
// row), the pattern taken from the paint (none: 0) and source[i] for pixel left + i (null: 0).
void RopColourRow(uint32_t* row, int y, int left, int right, uint8_t code, const BrushPaint& paint,
                  const uint32_t* source);
