// Block transfers: BitBlt and StretchBlt through any raster operation, and the compositor's
// plain CopySurface.
//
// Both ends of a transfer are turned into surface pixels by their own DC's mapping; when the
// two sizes differ the source is stretched (or shrunk) per axis, dest pixel i taking source
// pixels [i * src / dst, (i + 1) * src / dst). Shrinking combines those pixels by the stretch
// mode before the source is converted to the destination's format.
#include "win/gdi/Raster.h"

#include "win/gdi/MonoRows.h"
#include "win/gdi/PlainPaths.h"

#include <algorithm>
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

// Rows [first, first + count) of a surface, as a surface of their own: what a transfer within
// one surface reads from.
Surface CopyOfRows(const Surface& s, int first, int count) {
    Surface rows = MakeSurface(s.width, count, s.mono);
    if (s.mono) {
        const size_t stride = MonoStride(s.width);
        std::memcpy(rows.bits.data(), s.MonoRow(first), stride * static_cast<size_t>(count) * 8u);
    } else {
        const size_t width = static_cast<size_t>(s.width);
        std::memcpy(rows.pixels.data(), s.pixels.data() + static_cast<size_t>(first) * width,
                    width * static_cast<size_t>(count) * sizeof(uint32_t));
    }
    return rows;
}

// Moves source rows into destination rows through the raster operation, a row at a time and
// in the destination's format: whole rows of words on monochrome destinations, the colour
// values of a monochrome source eight pixels to a table lookup.
struct RowTransfer {
    Surface& dst;
    const Surface& src;
    const SourceFormat& format;
    uint8_t code;
    const BrushPaint& paint;
    std::vector<uint32_t> line;           // one destination row's source values, converted
    std::vector<uint64_t> words;          // the same, packed, aligned with the destination's words
    std::vector<uint64_t> combinedBits;   // a stretch's source rows combined, mono source
    std::vector<uint32_t> combinedPixels; // the same, colour source

    // Destination pixels [x0, x1) of row y from source pixels [x0 + offX, x1 + offX) of row sy.
    void Unstretched(int y, int sy, int64_t x0, int64_t x1, int64_t offX) {
        const int64_t n = x1 - x0;
        if (!src.mono) {
            // A colour row as it is: on a monochrome destination its pixels of the source
            // DC's background colour are the white ones.
            WriteRow(y, x0, n,
                     src.pixels.data() + static_cast<size_t>(sy) * static_cast<size_t>(src.width) +
                         static_cast<size_t>(x0 + offX),
                     format.srcBackground);
            return;
        }
        const int64_t srcWords = static_cast<int64_t>(MonoStride(src.width));
        if (!dst.mono) {
            // A plain copy expands the bits straight into the destination row.
            uint32_t* to = code == 0xCC
                               ? dst.pixels.data() +
                                     static_cast<size_t>(y) * static_cast<size_t>(dst.width) +
                                     static_cast<size_t>(x0)
                               : Line(n);
            ExpandBits(to, src.MonoRow(sy), srcWords, x0 + offX, n, format.monoToColour[0],
                       format.monoToColour[1]);
            if (code != 0xCC) WriteRow(y, x0, n, to);
            return;
        }
        uint64_t* out = dst.MonoRow(y);
        if (code == 0xCC) {
            CopyBits(out, x0, src.MonoRow(sy), srcWords, x0 + offX, n);
            return;
        }
        const int64_t first = x0 / 64, last = (x1 - 1) / 64;
        words.assign(static_cast<size_t>(last - first + 1), 0);
        for (int64_t w = first; w <= last; ++w)
            words[static_cast<size_t>(w - first)] =
                ReadBits(src.MonoRow(sy), srcWords, w * 64 + offX);
        RopBits(out, x0, x1, code, paint.MonoWord(y), words.data());
    }

    // Destination row y from source rows [sy, sy + rowCount), each destination pixel combining
    // its source pixels by the stretch mode in the source's format. The rows are combined first
    // (a word of 64 pixels at a time from a monochrome source), then each pixel's columns of
    // them; the row is written whole. As the stretch modes combine by AND or OR, the order
    // does not change a pixel. Columns beyond the source lie at the ends and stay as they are.
    void Stretched(int y, int sy, int rowCount, const AxisMap& cols, int64_t cx0, int stretchMode) {
        if (rowCount == 0) return; // beyond the source
        size_t c0 = 0, c1 = cols.count.size();
        while (c0 < c1 && cols.count[c0] == 0)
            ++c0;
        while (c1 > c0 && cols.count[c1 - 1] == 0)
            --c1;
        if (c0 == c1) return;
        const bool whiteWins = stretchMode == WHITEONBLACK;
        const int64_t n = static_cast<int64_t>(c1 - c0);
        uint32_t* values = Line(n);
        if (src.mono) {
            const size_t stride = MonoStride(src.width);
            combinedBits.assign(src.MonoRow(sy), src.MonoRow(sy) + stride);
            for (int j = 1; j < rowCount; ++j) {
                const uint64_t* more = src.MonoRow(sy + j);
                for (size_t w = 0; w < stride; ++w)
                    combinedBits[w] =
                        whiteWins ? combinedBits[w] | more[w] : combinedBits[w] & more[w];
            }
            for (size_t c = c0; c < c1; ++c) {
                bool any = false, all = true;
                for (int64_t k = 0; k < cols.count[c]; k += 64) {
                    const int64_t length = std::min<int64_t>(64, cols.count[c] - k);
                    const uint64_t mask = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
                    const uint64_t bits =
                        ReadBits(combinedBits.data(), static_cast<int64_t>(stride),
                                 cols.start[c] + k) &
                        mask;
                    any = any || bits != 0;
                    all = all && bits == mask;
                }
                values[c - c0] = format.Convert((whiteWins ? any : all) ? 1u : 0u);
            }
        } else {
            const uint32_t* first =
                src.pixels.data() + static_cast<size_t>(sy) * static_cast<size_t>(src.width);
            combinedPixels.assign(first, first + src.width);
            for (int j = 1; j < rowCount; ++j) {
                const uint32_t* more =
                    first + static_cast<size_t>(j) * static_cast<size_t>(src.width);
                for (size_t x = 0; x < combinedPixels.size(); ++x)
                    combinedPixels[x] =
                        whiteWins ? combinedPixels[x] | more[x] : combinedPixels[x] & more[x];
            }
            for (size_t c = c0; c < c1; ++c) {
                const uint32_t* run = combinedPixels.data() + cols.start[c];
                uint32_t v = run[0];
                for (int i = 1; i < cols.count[c]; ++i)
                    v = whiteWins ? v | run[i] : v & run[i];
                values[c - c0] = format.Convert(v);
            }
        }
        WriteRow(y, cx0 + static_cast<int64_t>(c0), n, values);
    }

    // Destination pixels [x0, x0 + n) of row y from source values in its format; on a
    // monochrome destination a value is white where it is `white` (1 in its own format).
    void WriteRow(int y, int64_t x0, int64_t n, const uint32_t* values, uint32_t white = 1u) {
        const int64_t x1 = x0 + n;
        if (!dst.mono) {
            uint32_t* out =
                dst.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(dst.width);
            if (code == 0xCC)
                std::memcpy(out + x0, values, static_cast<size_t>(n) * sizeof(uint32_t));
            else
                RopColourRow(out, y, static_cast<int>(x0), static_cast<int>(x1), code, paint,
                             values);
            return;
        }
        const int64_t first = x0 / 64, last = (x1 - 1) / 64;
        words.assign(static_cast<size_t>(last - first + 1), 0);
        PackBits(words.data(), x0 - first * 64, values, n, white);
        RopBits(dst.MonoRow(y), x0, x1, code, paint.MonoWord(y), words.data());
    }

    uint32_t* Line(int64_t n) {
        if (line.size() < static_cast<size_t>(n)) line.resize(static_cast<size_t>(n));
        return line.data();
    }
};

// The axis maps of the last few stretches: an icon is drawn with the same geometry again and
// again, and working out a map costs more than the pixels it maps. An entry keeps a
// stretch's two maps together, under the arguments that made them.
struct AxisArgs {
    int64_t dstStart, dstLength, srcStart, srcLength;
    bool mirror;
    int64_t first, end, surfaceLength;
    bool operator==(const AxisArgs&) const = default;
    AxisMap Map(bool firstOnly) const {
        return MapAxis(dstStart, dstLength, srcStart, srcLength, mirror, first, end,
                       surfaceLength, firstOnly);
    }
};

struct KeptMaps {
    bool used = false;
    AxisArgs cols{}, rows{};
    bool firstOnly = false;
    AxisMap colMap, rowMap;
};

const KeptMaps& MapsKept(const AxisArgs& cols, const AxisArgs& rows, bool firstOnly) {
    constexpr size_t kKept = 8;
    static KeptMaps kept[kKept];
    static size_t next = 0;
    for (const KeptMaps& k : kept)
        if (k.used && k.cols == cols && k.rows == rows && k.firstOnly == firstOnly) return k;
    KeptMaps& k = kept[next];
    next = (next + 1) % kKept;
    k.cols = cols;
    k.rows = rows;
    k.firstOnly = firstOnly;
    k.colMap = cols.Map(firstOnly);
    k.rowMap = rows.Map(firstOnly);
    k.used = true;
    return k;
}

// A stretch of a monochrome source at most 64 pixels wide (one word a row) onto a colour
// destination by SRCCOPY, the icons' case: each destination pixel combines its source rows'
// words and then its columns' bits, by the same rule as RowTransfer::Stretched, and is
// written straight into the row.
void SmallMonoStretch(Surface& dst, const Surface& src, const AxisMap& cols, const AxisMap& rows,
                      int64_t cx0, int64_t cy0, int stretchMode, const uint32_t monoToColour[2]) {
    const bool whiteWins = stretchMode == WHITEONBLACK;
    for (size_t r = 0; r < rows.start.size(); ++r) {
        if (rows.count[r] == 0) continue;
        uint64_t combined = src.MonoRow(rows.start[r])[0];
        for (int j = 1; j < rows.count[r]; ++j) {
            const uint64_t more = src.MonoRow(rows.start[r] + j)[0];
            combined = whiteWins ? combined | more : combined & more;
        }
        uint32_t* out = dst.pixels.data() +
                        static_cast<size_t>(cy0 + static_cast<int64_t>(r)) *
                            static_cast<size_t>(dst.width) +
                        static_cast<size_t>(cx0);
        for (size_t c = 0; c < cols.start.size(); ++c) {
            const int count = cols.count[c];
            if (count == 0) continue;
            const uint64_t mask = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
            const uint64_t bits = (combined >> cols.start[c]) & mask;
            const bool white = whiteWins ? bits != 0 : bits == mask;
            out[c] = monoToColour[white ? 1 : 0];
        }
    }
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

    SourceFormat format;
    format.srcMono = ss->mono;
    format.dstMono = ds->mono;
    format.monoToColour[0] = ColorToPixel(ddc->a.textColour);
    format.monoToColour[1] = ColorToPixel(ddc->a.bkColour);
    format.srcBackground = ColorToPixel(sdc->a.bkColour);

    const bool unstretched = dW == sW && dH == sH && !mirrorX && !mirrorY;
    if (!unstretched && !PlainPaths() && ss->mono && !ds->mono && code == 0xCC &&
        ss->width <= 64 && ss != ds) {
        const bool firstOnly = ddc->a.stretchMode == COLORONCOLOR;
        const KeptMaps& maps = MapsKept(
            AxisArgs{dx0, dW, Start(q0.x, q1.x), sW, mirrorX, cx0, cx1, ss->width},
            AxisArgs{dy0, dH, Start(q0.y, q1.y), sH, mirrorY, cy0, cy1, ss->height}, firstOnly);
        SmallMonoStretch(*ds, *ss, maps.colMap, maps.rowMap, cx0, cy0, ddc->a.stretchMode,
                         format.monoToColour);
        return TRUE;
    }
    // The per-pixel maps of the axes serve a stretch only: an unstretched block is offsets.
    const bool firstOnly = ddc->a.stretchMode == COLORONCOLOR;
    AxisMap cols, rows;
    if (!unstretched) {
        cols = MapAxis(dx0, dW, Start(q0.x, q1.x), sW, mirrorX, cx0, cx1, ss->width, firstOnly);
        rows = MapAxis(dy0, dH, Start(q0.y, q1.y), sH, mirrorY, cy0, cy1, ss->height, firstOnly);
    }
    // Unstretched, the usual case: one source pixel per destination pixel. Destination pixels
    // without a source pixel stay as they are.
    const int64_t offX = Start(q0.x, q1.x) - dx0, offY = Start(q0.y, q1.y) - dy0;
    const int64_t x0 = cx0 > -offX ? cx0 : -offX,
                  x1 = cx1 < ss->width - offX ? cx1 : ss->width - offX;
    const int64_t y0 = cy0 > -offY ? cy0 : -offY,
                  y1 = cy1 < ss->height - offY ? cy1 : ss->height - offY;
    if (unstretched && (x0 >= x1 || y0 >= y1)) return TRUE; // the block lies beyond the source

    // A transfer within one surface reads from a copy of the rows it reads, so overlapping
    // blocks come out whole.
    int sourceTop = 0;
    Surface copy;
    if (ss == ds) {
        int64_t top = ss->height, bottom = 0;
        if (unstretched) {
            top = y0 + offY;
            bottom = y1 + offY;
        } else {
            for (size_t r = 0; r < rows.start.size(); ++r) {
                if (rows.count[r] == 0) continue;
                if (rows.start[r] < top) top = rows.start[r];
                if (rows.start[r] + rows.count[r] > bottom) bottom = rows.start[r] + rows.count[r];
            }
            if (bottom <= top) return TRUE; // no destination row has a source row
        }
        copy = CopyOfRows(*ss, static_cast<int>(top), static_cast<int>(bottom - top));
        sourceTop = static_cast<int>(top);
        ss = &copy;
    }
    RowTransfer transfer{*ds, *ss, format, code, paint, {}, {}, {}, {}};
    if (unstretched) {
        for (int64_t yy = y0; yy < y1; ++yy)
            transfer.Unstretched(static_cast<int>(yy), static_cast<int>(yy + offY) - sourceTop, x0,
                                 x1, offX);
        return TRUE;
    }
    for (size_t r = 0; r < rows.start.size(); ++r)
        transfer.Stretched(static_cast<int>(cy0 + static_cast<int64_t>(r)),
                           rows.start[r] - sourceTop, rows.count[r], cols, cx0, ddc->a.stretchMode);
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

    const uint32_t black = ColorToPixel(monoBlack), white = ColorToPixel(monoWhite);
    constexpr uint32_t kWhite = 0xFFFFFF;
    const int64_t srcWords = static_cast<int64_t>(MonoStride(src.width));
    // Within one surface, rows are taken in the order that reads each before it is written.
    bool backwards = &dst == &src && y0 > v0;
    std::vector<uint64_t> row; // a mono row copied within its own surface
    for (int64_t k = 0; k < ch; ++k) {
        const int64_t r = backwards ? ch - 1 - k : k;
        const int dy1 = static_cast<int>(y0 + r), sy1 = static_cast<int>(v0 + r);
        if (!dst.mono && !src.mono) {
            std::memmove(dst.pixels.data() + dy1 * int64_t{dst.width} + x0,
                         src.pixels.data() + sy1 * int64_t{src.width} + u0,
                         static_cast<size_t>(cw) * sizeof(uint32_t));
        } else if (!dst.mono) {
            ExpandBits(dst.pixels.data() + dy1 * int64_t{dst.width} + x0, src.MonoRow(sy1),
                       srcWords, u0, cw, black, white);
        } else if (!src.mono) {
            PackBits(dst.MonoRow(dy1), x0, src.pixels.data() + sy1 * int64_t{src.width} + u0, cw,
                     kWhite);
        } else {
            const uint64_t* in = src.MonoRow(sy1);
            if (&dst == &src) {
                row.assign(in, in + srcWords);
                in = row.data();
            }
            CopyBits(dst.MonoRow(dy1), x0, in, srcWords, u0, cw);
        }
    }
}
