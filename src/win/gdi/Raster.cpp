// Pixel values and raster operations: colours on the two kinds of surface, the drawing modes
// of pens and the three-operand operations of blits, and brushes made ready for one surface.
#include "win/gdi/Raster.h"

namespace {

// On a monochrome surface a colour is white when its brightness, weighted as the eye sees it
// (30 % red, 59 % green, 11 % blue), is at least half; so white stays white, black and the
// pure colours stay black, and light grays turn white.
constexpr int kWhiteThreshold = 128 * 100;

bool IsLight(COLORREF c) {
    return GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11 >= kWhiteThreshold;
}

} // namespace

uint32_t SurfaceValue(COLORREF colour, bool mono) {
    return mono ? (IsLight(colour) ? 1u : 0u) : ColorToPixel(colour & 0xFFFFFFu);
}

COLORREF ValueToColour(uint32_t value, bool mono) {
    if (mono) return value != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return PixelToColor(value & 0xFFFFFFu);
}

// The drawing mode's number less one is its truth table: bit 3 gives the result for pen 1 on
// destination 1, bit 2 for pen 1 on 0, bit 1 for pen 0 on 1, bit 0 for pen 0 on 0.
uint32_t ApplyRop2(int mode, uint32_t pen, uint32_t dst, uint32_t mask) {
    unsigned table = static_cast<unsigned>(mode - 1) & 0xFu;
    uint32_t r = 0;
    if (table & 8u) r |= pen & dst;
    if (table & 4u) r |= pen & ~dst;
    if (table & 2u) r |= ~pen & dst;
    if (table & 1u) r |= ~pen & ~dst;
    return r & mask;
}

// Bit i of the code is the result where the pattern has bit 2 of i, the source bit 1 and the
// destination bit 0. The usual codes take a short way.
uint32_t ApplyRop3(uint8_t code, uint32_t pat, uint32_t src, uint32_t dst, uint32_t mask) {
    switch (code) {
    case 0x00: return 0;
    case 0xFF: return mask;
    case 0xCC: return src & mask;
    case 0x33: return ~src & mask;
    case 0x66: return (src ^ dst) & mask;
    case 0x88: return src & dst & mask;
    case 0xEE: return (src | dst) & mask;
    case 0x55: return ~dst & mask;
    case 0xF0: return pat & mask;
    case 0x5A: return (pat ^ dst) & mask;
    case 0xAA: return dst & mask;
    default: break;
    }
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (((code >> i) & 1u) == 0) continue;
        uint32_t term = ((i & 4u) ? pat : ~pat) & ((i & 2u) ? src : ~src) & ((i & 1u) ? dst : ~dst);
        r |= term;
    }
    return r & mask;
}

BrushPaint ResolveBrush(const DeviceContext& dc, HBRUSH brush, const Surface& surface) {
    BrushPaint paint;
    const GdiObject* o = FindObject(brush, ObjKind::Brush);
    if (o == nullptr || o->brush.style == BrushStyle::Null) return paint;
    const BrushData& b = o->brush;
    bool mono = surface.mono;
    uint32_t zero = 0, one = 0;
    bool patterned = true;
    switch (b.style) {
    case BrushStyle::Solid: patterned = false; break;
    case BrushStyle::Dither:
        patterned = mono || b.ditherOnColour;
        zero = SurfaceValue(RGB(0, 0, 0), mono);
        one = SurfaceValue(RGB(255, 255, 255), mono);
        break;
    case BrushStyle::Pattern:
        zero = SurfaceValue(dc.a.textColour, mono);
        one = SurfaceValue(dc.a.bkColour, mono);
        break;
    case BrushStyle::Null: break;
    }
    uint32_t solid = SurfaceValue(b.colour, mono);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            paint.cells[y][x] = !patterned ? solid : (((b.rows[y] >> (7 - x)) & 1u) ? one : zero);
    paint.none = false;
    paint.orgX = dc.a.brushOrgX;
    paint.orgY = dc.a.brushOrgY;
    return paint;
}

BrushPaint SolidPaint(uint32_t value) {
    BrushPaint paint;
    paint.none = false;
    for (auto& row : paint.cells)
        for (uint32_t& cell : row)
            cell = value;
    return paint;
}

void FillPattern(Surface& s, const PixelRect& r, const BrushPaint& paint, uint8_t code) {
    if (r.Empty()) return;
    uint32_t mask = ValueMask(s.mono);
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s.width);
        if (code == 0xF0 && !paint.none) {
            for (int x = r.left; x < r.right; ++x)
                row[x] = paint.At(x, y);
            continue;
        }
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = paint.none ? 0 : paint.At(x, y);
            row[x] = ApplyRop3(code, p, 0, row[x], mask);
        }
    }
}
