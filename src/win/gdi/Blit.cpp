// Block transfers: BitBlt and StretchBlt through any raster operation, and the compositor's
// plain CopySurface.
//
// Both ends of a transfer are turned into surface pixels by their own DC's mapping; when the
// two sizes differ the source is stretched (or shrunk) per axis, dest pixel i taking source
// pixels [i * src / dst, (i + 1) * src / dst). Shrinking combines those pixels by the stretch
// mode before the source is converted to the destination's format.
#include "win/gdi/Raster.h"

#include <cstring>

namespace {

struct AxisMap {
    std::vector<int> start; // first source pixel of each clipped destination pixel
    std::vector<int> count; // source pixels it combines; 0 when all lie beyond the source
};

// Maps destination pixels [first, end) of a span of `dstLength` pixels starting at dstStart
// onto a source span of `srcLength` pixels starting at srcStart, mirrored when asked, keeping
// only source pixels inside [0, surfaceLength). With firstOnly a destination pixel takes just
// the first of its source pixels.
AxisMap MapAxis(int64_t dstStart, int64_t dstLength, int64_t srcStart, int64_t srcLength,
                bool mirror, int64_t first, int64_t end, int64_t surfaceLength, bool firstOnly) {
    using Wide = __int128; // lengths reach 2^32, so their products need more than 64 bits
    AxisMap m;
    m.start.reserve(static_cast<size_t>(end - first));
    m.count.reserve(static_cast<size_t>(end - first));
    for (int64_t d = first; d < end; ++d) {
        int64_t i = d - dstStart;
        if (mirror) i = dstLength - 1 - i;
        int64_t a = static_cast<int64_t>(Wide{i} * srcLength / dstLength);
        int64_t b = static_cast<int64_t>(Wide{i + 1} * srcLength / dstLength);
        if (b <= a || firstOnly) b = a + 1;
        int64_t lo = srcStart + a, hi = srcStart + b;
        if (lo < 0) lo = 0;
        if (hi > surfaceLength) hi = surfaceLength;
        m.start.push_back(static_cast<int>(lo < hi ? lo : 0));
        m.count.push_back(static_cast<int>(lo < hi ? hi - lo : 0));
    }
    return m;
}

// Converts source pixel values to the destination's format.
struct SourceFormat {
    bool srcMono = false, dstMono = false;
    uint32_t monoToColour[2] = {0, 0}; // black, white
    uint32_t srcBackground = 0;        // the colour that becomes white on a mono destination

    uint32_t Convert(uint32_t v) const {
        if (srcMono == dstMono) return v;
        if (srcMono) return monoToColour[v & 1u];
        return v == srcBackground ? 1u : 0u;
    }
};

int64_t Span(int64_t a, int64_t b) {
    return a < b ? b - a : a - b;
}

// The first pixel of a span from a towards b: a itself going forwards; going backwards the
// span holds a and stops short of b, so (a + n, -n) mirrors onto the pixels of (a + 1, n).
int64_t Start(int64_t a, int64_t b) {
    return a <= b ? a : b + 1;
}

} // namespace

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
    DeviceContext* ddc = FindDc(dst);
    Surface* ds = ddc != nullptr ? SurfaceOf(*ddc) : nullptr;
    if (ds == nullptr) return FALSE;
    const uint8_t code = RopCode(rop);
    const bool usesSource = RopUsesSource(code);
    const DeviceContext* sdc = usesSource ? FindDc(src) : nullptr;
    const Surface* ss = sdc != nullptr ? SurfaceOf(*sdc) : nullptr;
    if (usesSource && ss == nullptr) return FALSE;
    if (usesSource && SurfaceBounds(*ss).Empty()) return TRUE; // no pixels to read

    SurfacePoint p0 = ToSurface(*ddc, x, y);
    SurfacePoint p1 = ToSurface(*ddc, Clamp16(int64_t{x} + width), Clamp16(int64_t{y} + height));
    int64_t dW = Span(p0.x, p1.x), dH = Span(p0.y, p1.y);
    if (dW == 0 || dH == 0) return TRUE;
    int64_t dx0 = Start(p0.x, p1.x), dy0 = Start(p0.y, p1.y);
    PixelRect clip = ClipOf(*ddc);
    int64_t cx0 = dx0 > clip.left ? dx0 : clip.left;
    int64_t cx1 = dx0 + dW < clip.right ? dx0 + dW : clip.right;
    int64_t cy0 = dy0 > clip.top ? dy0 : clip.top;
    int64_t cy1 = dy0 + dH < clip.bottom ? dy0 + dH : clip.bottom;
    if (cx0 >= cx1 || cy0 >= cy1) return TRUE;

    BrushPaint paint = ResolveBrush(*ddc, ddc->a.brush, *ds);
    if (RopUsesPattern(code) && paint.none) return TRUE;
    const uint32_t mask = ValueMask(ds->mono);

    if (!usesSource) {
        FillPattern(*ds,
                    PixelRect{static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1),
                              static_cast<int>(cy1)},
                    paint, code);
        return TRUE;
    }

    SurfacePoint q0 = ToSurface(*sdc, srcX, srcY);
    SurfacePoint q1 =
        ToSurface(*sdc, Clamp16(int64_t{srcX} + srcWidth), Clamp16(int64_t{srcY} + srcHeight));
    int64_t sW = Span(q0.x, q1.x), sH = Span(q0.y, q1.y);
    if (sW == 0 || sH == 0) return TRUE;
    bool mirrorX = (p1.x < p0.x) != (q1.x < q0.x);
    bool mirrorY = (p1.y < p0.y) != (q1.y < q0.y);
    const bool firstOnly = ddc->a.stretchMode == COLORONCOLOR;
    AxisMap cols = MapAxis(dx0, dW, Start(q0.x, q1.x), sW, mirrorX, cx0, cx1, ss->width, firstOnly);
    AxisMap rows =
        MapAxis(dy0, dH, Start(q0.y, q1.y), sH, mirrorY, cy0, cy1, ss->height, firstOnly);

    SourceFormat format;
    format.srcMono = ss->mono;
    format.dstMono = ds->mono;
    format.monoToColour[0] = ColorToPixel(ddc->a.textColour);
    format.monoToColour[1] = ColorToPixel(ddc->a.bkColour);
    format.srcBackground = ColorToPixel(sdc->a.bkColour);

    // A transfer within one surface reads from a copy, so overlapping blocks come out whole.
    Surface copy;
    if (ss == ds) {
        copy = *ss;
        ss = &copy;
    }
    const bool plainCopy = code == 0xCC;
    if (dW == sW && dH == sH && !mirrorX && !mirrorY) {
        // Unstretched, the usual case: one source pixel per destination pixel, whole rows at a
        // time. Destination pixels without a source pixel stay as they are.
        int64_t offX = Start(q0.x, q1.x) - dx0, offY = Start(q0.y, q1.y) - dy0;
        int64_t x0 = cx0 > -offX ? cx0 : -offX,
                x1 = cx1 < ss->width - offX ? cx1 : ss->width - offX;
        int64_t y0 = cy0 > -offY ? cy0 : -offY,
                y1 = cy1 < ss->height - offY ? cy1 : ss->height - offY;
        for (int64_t yy = y0; yy < y1; ++yy) {
            uint32_t* out = ds->pixels.data() + yy * ds->width + x0;
            const uint32_t* in = ss->pixels.data() + (yy + offY) * ss->width + (x0 + offX);
            int64_t n = x1 - x0;
            if (plainCopy && format.srcMono == format.dstMono) {
                std::memcpy(out, in, static_cast<size_t>(n) * sizeof(uint32_t));
            } else if (plainCopy && format.srcMono) {
                for (int64_t i = 0; i < n; ++i)
                    out[i] = format.monoToColour[in[i] & 1u];
            } else if (plainCopy) {
                for (int64_t i = 0; i < n; ++i)
                    out[i] = in[i] == format.srcBackground ? 1u : 0u;
            } else {
                for (int64_t i = 0; i < n; ++i) {
                    uint32_t pat =
                        paint.none ? 0 : paint.At(static_cast<int>(x0 + i), static_cast<int>(yy));
                    out[i] = ApplyRop3(code, pat, format.Convert(in[i]), out[i], mask);
                }
            }
        }
        return TRUE;
    }
    const int stretchMode = ddc->a.stretchMode;
    for (size_t r = 0; r < rows.start.size(); ++r) {
        int64_t dyp = cy0 + static_cast<int64_t>(r);
        uint32_t* drow = ds->pixels.data() + dyp * ds->width;
        for (size_t c = 0; c < cols.start.size(); ++c) {
            // Gather the source pixels of this destination pixel, combined in the source format.
            if (rows.count[r] == 0 || cols.count[c] == 0) continue; // beyond the source
            // The source pixels of this destination pixel, combined in the source format.
            uint32_t v = 0;
            for (int j = 0; j < rows.count[r]; ++j) {
                const uint32_t* srow =
                    ss->pixels.data() + static_cast<int64_t>(rows.start[r] + j) * ss->width;
                for (int i = 0; i < cols.count[c]; ++i) {
                    uint32_t sv = srow[cols.start[c] + i];
                    if (i == 0 && j == 0)
                        v = sv;
                    else
                        v = stretchMode == WHITEONBLACK ? (v | sv) : (v & sv);
                }
            }
            int64_t dxp = cx0 + static_cast<int64_t>(c);
            uint32_t s = format.Convert(v);
            if (plainCopy)
                drow[dxp] = s;
            else
                drow[dxp] = ApplyRop3(
                    code, paint.none ? 0 : paint.At(static_cast<int>(dxp), static_cast<int>(dyp)),
                    s, drow[dxp], mask);
        }
    }
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

void CopySurface(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
                 COLORREF monoBlack, COLORREF monoWhite) {
    if (SurfaceBounds(dst).Empty() || SurfaceBounds(src).Empty()) return;
    int64_t x0 = dx, y0 = dy, u0 = sx, v0 = sy, cw = w, ch = h;
    // Clip against both surfaces, moving both corners together.
    auto trim = [](int64_t& d, int64_t& s, int64_t& len) {
        int64_t cut = 0;
        if (d < 0) cut = -d;
        if (s < 0 && -s > cut) cut = -s;
        d += cut;
        s += cut;
        len -= cut;
    };
    trim(x0, u0, cw);
    trim(y0, v0, ch);
    if (x0 + cw > dst.width) cw = dst.width - x0;
    if (u0 + cw > src.width) cw = src.width - u0;
    if (y0 + ch > dst.height) ch = dst.height - y0;
    if (v0 + ch > src.height) ch = src.height - v0;
    if (cw <= 0 || ch <= 0) return;

    const uint32_t lut[2] = {ColorToPixel(monoBlack), ColorToPixel(monoWhite)};
    constexpr uint32_t kWhite = 0xFFFFFF;
    // Within one surface, rows are taken in the order that reads each before it is written.
    bool backwards = &dst == &src && y0 > v0;
    for (int64_t k = 0; k < ch; ++k) {
        int64_t r = backwards ? ch - 1 - k : k;
        uint32_t* out = dst.pixels.data() + (y0 + r) * dst.width + x0;
        const uint32_t* in = src.pixels.data() + (v0 + r) * src.width + u0;
        if (src.mono == dst.mono) {
            std::memmove(out, in, static_cast<size_t>(cw) * sizeof(uint32_t));
        } else if (src.mono) {
            for (int64_t i = 0; i < cw; ++i)
                out[i] = lut[in[i] & 1u];
        } else {
            for (int64_t i = 0; i < cw; ++i)
                out[i] = in[i] == kWhite ? 1u : 0u;
        }
    }
}
