// Lines: MoveTo, LineTo and Polyline with the DC's pen and drawing mode.
//
// A line from A to B lights the pixels A + t * step for t = 0 .. n - 1, n being the longer of
// its two spans, so B itself stays unlit and the next line of a polyline starts there: joined
// lines never leave a gap and never light a pixel twice (which matters with R2_XORPEN). Along
// the shorter axis the position is the exact one rounded to the nearest pixel, a half
// towards B. Clipping finds the first and last t inside the clip arithmetically, so a line
// whose ends lie far outside the surface costs no more than its visible part.
#include "win/gdi/Primitives.h"

namespace {

constexpr int kMaxPenPixels = 256; // wider pens are drawn this wide

using Wide = __int128;

// Smallest integer >= num / den for den > 0.
template <typename T> T CeilDiv(T num, T den) {
    T q = num / den;
    if (num % den != 0 && num > 0) ++q;
    return q;
}

// Below this magnitude the clipping products of a line fit in 64 bits, and 128-bit division
// (a library call) is not needed.
constexpr int64_t kNarrow = int64_t{1} << 30;

bool Narrow(int64_t v) {
    return v > -kNarrow && v < kNarrow;
}

struct StylePattern {
    uint32_t bits;
    int length;
};

// Pixel patterns of the styled pens: dots alternate single pixels (the look of focus marks).
StylePattern PatternOf(int style) {
    switch (style) {
    case PS_DOT: return {0x1, 2};            // 1 on, 1 off
    case PS_DASH: return {0x3F, 8};          // 6 on, 2 off
    case PS_DASHDOT: return {0x13F, 11};     // 6 on, 2 off, 1 on, 2 off
    case PS_DASHDOTDOT: return {0x113F, 14}; // 6 on, 2 off, 1 on, 2 off, 1 on, 2 off
    default: return {0x1, 1};
    }
}

void Stamp(Surface& s, const PixelRect& clip, int64_t x, int64_t y, uint32_t value,
           const PenPaint& pen, uint32_t mask) {
    auto put = [&](int64_t px, int64_t py) {
        const int ix = static_cast<int>(px), iy = static_cast<int>(py);
        s.SetValue(ix, iy, ApplyRop2(pen.rop2, value, s.Value(ix, iy), mask));
    };
    if (pen.width <= 1) {
        if (clip.Contains(x, y)) put(x, y);
        return;
    }
    int64_t lo = (pen.width - 1) / 2, hi = pen.width / 2;
    int64_t x0 = x - lo < clip.left ? clip.left : x - lo;
    int64_t x1 = x + hi + 1 > clip.right ? clip.right : x + hi + 1;
    int64_t y0 = y - lo < clip.top ? clip.top : y - lo;
    int64_t y1 = y + hi + 1 > clip.bottom ? clip.bottom : y + hi + 1;
    for (int64_t yy = y0; yy < y1; ++yy)
        for (int64_t xx = x0; xx < x1; ++xx)
            put(xx, yy);
}

// The range of t in [0, n) for which start + sign * position(t) lies in [low, high), where
// position is t itself (major axis) or the rounded minor position.
struct Range {
    int64_t first;
    int64_t last; // inclusive; first > last when empty
};

Range MajorRange(int64_t start, int sign, int64_t low, int64_t high, int64_t n) {
    int64_t first, last;
    if (sign > 0) {
        first = low - start;
        last = high - 1 - start;
    } else {
        first = start - (high - 1);
        last = start - low;
    }
    if (first < 0) first = 0;
    if (last > n - 1) last = n - 1;
    return {first, last};
}

// minor(t) = floor((2 t aMinor + aMajor) / (2 aMajor)), non-decreasing in t.
Range MinorRange(int64_t start, int sign, int64_t low, int64_t high, int64_t aMajor, int64_t aMinor,
                 int64_t n) {
    int64_t lo, hi; // the allowed values of minor(t)
    if (sign >= 0) {
        lo = low - start;
        hi = high - 1 - start;
    } else {
        lo = start - (high - 1);
        hi = start - low;
    }
    if (aMinor == 0) return (lo <= 0 && 0 <= hi) ? Range{0, n - 1} : Range{1, 0};
    auto range = [&](auto zero) {
        using T = decltype(zero);
        T twoMinor = T{2} * aMinor;
        T first = CeilDiv<T>(T{2} * aMajor * lo - aMajor, twoMinor);
        T last = CeilDiv<T>(T{2} * aMajor * (T{hi} + 1) - aMajor, twoMinor) - 1;
        if (first < 0) first = 0;
        if (last > n - 1) last = n - 1;
        if (first > last) return Range{1, 0};
        return Range{static_cast<int64_t>(first), static_cast<int64_t>(last)};
    };
    if (Narrow(aMajor) && Narrow(lo) && Narrow(hi)) return range(int64_t{0});
    return range(Wide{0});
}

// A plain pen (one pixel wide, solid, R2_COPYPEN) draws its lines by the short ways below.
bool Plain(const PenPaint& pen) {
    return !pen.none && pen.width == 1 && pen.styleLength == 1 && pen.rop2 == R2_COPYPEN;
}

// A plain pen's pixels along a line on packed rows: `count` pixels from bit index i of the
// surface's bits, each a major step on and a minor one more where the error term e passes
// twoMajor. The map's lines are a few pixels long: each pixel is written as it comes, without
// a branch but the loop's.
inline void PlainMonoRun(uint64_t* bits, int64_t i, int64_t count, int64_t strideMajor,
                         int64_t strideMinor, int64_t e, int64_t twoMinor, int64_t twoMajor,
                         bool white) {
    const uint64_t ink = white ? ~uint64_t{0} : 0;
    for (; count > 0; --count) {
        uint64_t& word = bits[i >> 6];
        const uint64_t bit = uint64_t{1} << (i & 63);
        word = (word & ~bit) | (bit & ink);
        e += twoMinor;
        const bool carry = e >= twoMajor;
        e -= carry ? twoMajor : 0;
        i += strideMajor + (carry ? strideMinor : 0);
    }
}

// The sides of the clip a point lies beyond: one bit each for left, right, above and below.
unsigned Outside(const PixelRect& clip, SurfacePoint p) {
    return unsigned{p.x < clip.left} | unsigned{p.x >= clip.right} << 1 |
           unsigned{p.y < clip.top} << 2 | unsigned{p.y >= clip.bottom} << 3;
}

// Bits in one packed row of the surface's bits, whose rows are whole words long.
int64_t RowBits(const Surface& s) {
    return static_cast<int64_t>(MonoStride(s.width)) * 64;
}

// A plain pen's line from a to b (b excluded) on a monochrome surface, both ends inside the
// clip: so is every pixel between them. The pixels are those DrawSegment lights.
inline void PlainMonoLine(Surface& s, SurfacePoint a, SurfacePoint b, bool white) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int64_t rowBits = RowBits(s);
    const int64_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -rowBits : rowBits;
    const int64_t i = a.y * rowBits + a.x;
    if (adx >= ady) {
        if (adx == 0) return;
        PlainMonoRun(s.bits.data(), i, adx, stepX, stepY, adx, 2 * ady, 2 * adx, white);
    } else {
        PlainMonoRun(s.bits.data(), i, ady, stepY, stepX, ady, 2 * adx, 2 * ady, white);
    }
}

} // namespace

PenPaint ResolvePen(const DeviceContext& dc, const Surface& surface) {
    PenPaint pen;
    const GdiObject* o = FindObject(dc.a.pen, ObjKind::Pen);
    if (o == nullptr || o->pen.style == PS_NULL) return pen;
    pen.none = false;
    pen.value = SurfaceValue(o->pen.colour, surface.mono);
    pen.gapValue = SurfaceValue(dc.a.bkColour, surface.mono);
    StylePattern pattern = PatternOf(o->pen.style);
    pen.styleBits = pattern.bits;
    pen.styleLength = pattern.length;
    pen.opaqueGaps = pattern.length > 1 && dc.a.bkMode == OPAQUE;
    int64_t width = o->pen.width <= 1 ? 1 : LengthToDeviceX(dc, o->pen.width);
    pen.width = static_cast<int>(width < 1 ? 1 : (width > kMaxPenPixels ? kMaxPenPixels : width));
    if (pen.width > 1) { // wide pens are always solid: dashes are only defined one pixel wide
        pen.styleBits = 1;
        pen.styleLength = 1;
        pen.opaqueGaps = false;
    }
    pen.rop2 = dc.a.rop2;
    return pen;
}

void DrawSegment(Surface& s, const PixelRect& clip, SurfacePoint a, SurfacePoint b,
                 const PenPaint& pen, int64_t& styleStep) {
    int64_t dx = b.x - a.x, dy = b.y - a.y;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int64_t n = adx > ady ? adx : ady;
    int64_t startStep = styleStep;
    // A solid pen's pattern is one pixel long: no division needed.
    styleStep = pen.styleLength == 1 ? 0 : (styleStep + n) % pen.styleLength;
    if (n == 0 || pen.none || clip.Empty()) return;

    // Points whose stamp reaches into the clip.
    int64_t lo = (pen.width - 1) / 2, hi = pen.width / 2;
    PixelRect reach{clip.left - static_cast<int>(hi), clip.top - static_cast<int>(hi),
                    clip.right + static_cast<int>(lo), clip.bottom + static_cast<int>(lo)};
    bool xMajor = adx >= ady;
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int64_t majorStart = xMajor ? a.x : a.y, minorStart = xMajor ? a.y : a.x;
    int majorSign = xMajor ? sx : sy, minorSign = xMajor ? (dy == 0 ? 0 : sy) : (dx == 0 ? 0 : sx);
    int64_t aMajor = n, aMinor = xMajor ? ady : adx;
    // A line wholly to one side of the clip draws nothing (the parts of a zoomed map beyond
    // its window), and one lying wholly inside needs no clipping arithmetic.
    if ((a.x < reach.left && b.x < reach.left) || (a.x >= reach.right && b.x >= reach.right) ||
        (a.y < reach.top && b.y < reach.top) || (a.y >= reach.bottom && b.y >= reach.bottom))
        return;
    int64_t first = 0, last = n - 1;
    if (!reach.Contains(a.x, a.y) || !reach.Contains(b.x, b.y)) {
        Range r1 = xMajor ? MajorRange(a.x, sx, reach.left, reach.right, n)
                          : MajorRange(a.y, sy, reach.top, reach.bottom, n);
        Range r2 = xMajor ? MinorRange(a.y, minorSign, reach.top, reach.bottom, aMajor, aMinor, n)
                          : MinorRange(a.x, minorSign, reach.left, reach.right, aMajor, aMinor, n);
        first = r1.first > r2.first ? r1.first : r2.first;
        last = r1.last < r2.last ? r1.last : r2.last;
        if (first > last) return;
    }

    uint32_t mask = ValueMask(s.mono);
    int64_t twoMajor = 2 * aMajor, twoMinor = 2 * aMinor;
    int64_t m = 0, e = aMajor;
    if (first > 0 && Narrow(twoMinor) && Narrow(first)) {
        const int64_t num = twoMinor * first + aMajor;
        m = num / twoMajor;
        e = num % twoMajor;
    } else if (first > 0) {
        Wide num = Wide{twoMinor} * first + aMajor;
        m = static_cast<int64_t>(num / twoMajor);
        e = static_cast<int64_t>(num % twoMajor);
    }
    if (Plain(pen)) {
        // The plain solid pen: every point of [first, last] lies inside the clip.
        int64_t majorStep = majorSign, minorStep = minorSign;
        int64_t strideMajor = xMajor ? majorStep : majorStep * s.width;
        int64_t strideMinor = xMajor ? minorStep * s.width : minorStep;
        int64_t x0 = xMajor ? majorStart + majorSign * first : minorStart + minorSign * m;
        int64_t y0 = xMajor ? minorStart + minorSign * m : majorStart + majorSign * first;
        // An index, not a pointer: the step after the last pixel may lead outside the surface.
        if (s.mono) {
            const int64_t rowBits = RowBits(s);
            strideMajor = xMajor ? majorStep : majorStep * rowBits;
            strideMinor = xMajor ? minorStep * rowBits : minorStep;
            PlainMonoRun(s.bits.data(), y0 * rowBits + x0, last - first + 1, strideMajor,
                         strideMinor, e, twoMinor, twoMajor, pen.value != 0);
            return;
        }
        uint32_t* pixels = s.pixels.data();
        int64_t i = y0 * s.width + x0;
        for (int64_t t = first; t <= last; ++t) {
            pixels[i] = pen.value;
            i += strideMajor;
            e += twoMinor;
            if (e >= twoMajor) {
                e -= twoMajor;
                i += strideMinor;
            }
        }
        return;
    }
    int64_t style = (startStep + first) % pen.styleLength;
    for (int64_t t = first; t <= last; ++t) {
        int64_t major = majorStart + majorSign * t, minor = minorStart + minorSign * m;
        int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        if ((pen.styleBits >> style) & 1u)
            Stamp(s, clip, x, y, pen.value, pen, mask);
        else if (pen.opaqueGaps)
            Stamp(s, clip, x, y, pen.gapValue, pen, mask);
        if (++style == pen.styleLength) style = 0;
        e += twoMinor;
        if (e >= twoMajor) {
            e -= twoMajor;
            ++m;
        }
    }
}

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return 0;
    DWORD old = static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(dc->a.currentX), static_cast<WORD>(dc->a.currentY)));
    dc->a.currentX = Clamp16(x);
    dc->a.currentY = Clamp16(y);
    dc->styleStep = 0;
    return old;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    Surface* s = SurfaceOf(*dc);
    SurfacePoint a = ToSurface(*dc, dc->a.currentX, dc->a.currentY);
    SurfacePoint b = ToSurface(*dc, x, y);
    dc->a.currentX = Clamp16(x);
    dc->a.currentY = Clamp16(y);
    if (s == nullptr) return FALSE;
    int64_t step = dc->styleStep;
    DrawSegment(*s, ClipOf(*dc), a, b, ResolvePen(*dc, *s), step);
    dc->styleStep = static_cast<int32_t>(step);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || points == nullptr || count < 2) return FALSE;
    Surface* s = SurfaceOf(*dc);
    if (s == nullptr) return FALSE;
    const PenPaint pen = ResolvePen(*dc, *s);
    const PixelRect clip = ClipOf(*dc);
    const PointMapping mapping = MappingOf(*dc);
    // The map's coastlines: thousands of short lines of a plain pen on its monochrome picture.
    const bool plainMono = s->mono && Plain(pen);
    int64_t step = 0;
    SurfacePoint a = mapping.Map(points[0].x, points[0].y);
    unsigned sidesA = Outside(clip, a);
    for (int i = 1; i < count; ++i) {
        const SurfacePoint b = mapping.Map(points[i].x, points[i].y);
        const unsigned sidesB = Outside(clip, b);
        if (!plainMono)
            DrawSegment(*s, clip, a, b, pen, step);
        else if ((sidesA | sidesB) == 0)
            PlainMonoLine(*s, a, b, pen.value != 0);
        else if ((sidesA & sidesB) == 0) // a line beyond one side of the clip draws nothing
            DrawSegment(*s, clip, a, b, pen, step);
        a = b;
        sidesA = sidesB;
    }
    return TRUE;
}
