// Pixel values and raster operations: colours on the two kinds of surface, the drawing modes
// of pens and the three-operand operations of blits, and brushes made ready for one surface.
#include "win/gdi/Raster.h"

#include "win/gdi/MonoRows.h"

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

uint64_t BrushPaint::MonoWord(int y) const {
    const uint32_t* row = Row(y);
    uint64_t byte = 0;
    for (unsigned j = 0; j < 8; ++j)
        byte |= uint64_t{row[static_cast<unsigned>(static_cast<int>(j) - orgX) & 7u] & 1u} << j;
    return byte * 0x0101010101010101ull;
}

namespace {

bool AllEqual(const uint32_t cells[8]) {
    for (int k = 1; k < 8; ++k)
        if (cells[k] != cells[0]) return false;
    return true;
}

} // namespace

void RopColourRow(uint32_t* row, int y, int left, int right, uint8_t code, const BrushPaint& paint,
                  const uint32_t* source) {
    constexpr uint32_t kMask = 0xFFFFFFu;
    const uint32_t* cells = paint.Row(y);
    const bool solid = AllEqual(cells);
    uint32_t* out = row + left;
    const int64_t n = int64_t{right} - left;
    if (source == nullptr && solid) {
        // No source and one pattern value: the usual fills, whole rows of one value.
        const uint32_t pat = cells[0];
        switch (code) {
        case 0x00:
        case 0xFF:
        case 0xF0: {
            const uint32_t value = ApplyRop3(code, pat, 0, 0, kMask);
            for (int64_t i = 0; i < n; ++i)
                out[i] = value;
            return;
        }
        case 0x55:
            for (int64_t i = 0; i < n; ++i)
                out[i] = ~out[i] & kMask;
            return;
        case 0x5A:
            for (int64_t i = 0; i < n; ++i)
                out[i] = (pat ^ out[i]) & kMask;
            return;
        default:
            for (int64_t i = 0; i < n; ++i)
                out[i] = ApplyRop3(code, pat, 0, out[i], kMask);
            return;
        }
    }
    if (source != nullptr && code == 0xCC) {
        for (int64_t i = 0; i < n; ++i)
            out[i] = source[i] & kMask;
        return;
    }
    unsigned k = static_cast<unsigned>(left - paint.orgX) & 7u;
    for (int64_t i = 0; i < n; ++i) {
        out[i] = ApplyRop3(code, cells[k], source != nullptr ? source[i] : 0, out[i], kMask);
        k = (k + 1) & 7u;
    }
}

void FillPattern(Surface& s, const PixelRect& r, const BrushPaint& paint, uint8_t code) {
    if (r.Empty()) return;
    for (int y = r.top; y < r.bottom; ++y) {
        if (s.mono) {
            RopBits(s.MonoRow(y), r.left, r.right, code, paint.MonoWord(y), nullptr);
        } else {
            RopColourRow(s.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s.width), y,
                         r.left, r.right, code, paint, nullptr);
        }
    }
}
