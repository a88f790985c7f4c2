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
uint32_t ApplyRop2(int mode, uint32_t pen, uint32_t dst, uint32_t mask);
uint32_t ApplyRop3(uint8_t code, uint32_t pat, uint32_t src, uint32_t dst, uint32_t mask);
inline uint8_t RopCode(DWORD rop) {
    return static_cast<uint8_t>((rop >> 16) & 0xFF);
}
inline bool RopUsesSource(uint8_t c) {
    return (((c >> 2) ^ c) & 0x33) != 0;
}
inline bool RopUsesPattern(uint8_t c) {
    return (((c >> 4) ^ c) & 0x0F) != 0;
}

// A brush made ready for one DC and surface: its value at every surface pixel.
struct BrushPaint {
    bool none = true;
    uint32_t cells[8][8] = {}; // [y & 7][x & 7] after the brush origin
    int orgX = 0, orgY = 0;
    uint32_t At(int x, int y) const {
        return cells[static_cast<unsigned>(y - orgY) & 7u][static_cast<unsigned>(x - orgX) & 7u];
    }
};
BrushPaint ResolveBrush(const DeviceContext& dc, HBRUSH brush, const Surface& surface);
BrushPaint SolidPaint(uint32_t value);

// Fills the rectangle (already clipped) with the brush through a raster operation.
void FillPattern(Surface& s, const PixelRect& r, const BrushPaint& paint, uint8_t ropCode);
