// FloodFill: the 4-connected area around a point, bounded by a border colour, filled with the
// DC's brush.
//
// Whether a pixel belongs to the area is decided by its original colour, so the pattern the
// fill paints (the gray brush puts border-black pixels into the sea it fills) never stops it.
//
// On a monochrome surface the area is found first, as a mask of packed rows, and painted
// afterwards: a span grows along its row a word at a time, and the rows above and below are
// searched for the runs it touches with the same word operations. On a colour surface a
// scanline fill with an explicit stack paints each run as it goes and marks what it has
// visited, testing the mark before the colour.
#include "win/gdi/Raster.h"

#include <bit>

#include "win/gdi/MonoRows.h"

#include <algorithm>

namespace {

// Visit marks: one generation number per surface pixel, so a fill need not clear the marks
// of the previous one.
struct Marks {
    std::vector<uint16_t> stamp;
    uint16_t generation = 0;

    uint16_t Begin(size_t pixels) {
        if (stamp.size() < pixels) {
            stamp.assign(pixels, 0);
            generation = 0;
        }
        if (++generation == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            generation = 1;
        }
        return generation;
    }
};

Marks& TheMarks() {
    static Marks marks;
    return marks;
}

// The colour surface's fill, from a seed inside the clip that has not the border value.
void FillColour(Surface* s, const PixelRect& clip, SurfacePoint seed, uint32_t borderValue,
                const BrushPaint& paint) {
    const size_t width = static_cast<size_t>(s->width);
    uint32_t* pixels = s->pixels.data();
    Marks& marks = TheMarks();
    const uint16_t gen = marks.Begin(width * static_cast<size_t>(s->height));
    uint16_t* stamp = marks.stamp.data();
    auto fillable = [&](int px, int py) {
        size_t i = static_cast<size_t>(py) * width + static_cast<size_t>(px);
        return stamp[i] != gen && pixels[i] != borderValue;
    };

    // A seed remembers the span of the row it was found from (its parent, dir rows back):
    // that span is filled already, so only what the new run reaches beyond it is scanned there.
    struct Seed {
        int x, y;
        int parentLeft, parentRight; // inclusive; empty when parentLeft > parentRight
        int dir;                     // +1: the parent row is above, -1: below, 0: none
    };
    std::vector<Seed> stack;
    stack.push_back(Seed{static_cast<int>(seed.x), static_cast<int>(seed.y), 1, 0, 0});
    auto scan = [&](int row, int from, int to, int left, int right, int dir) {
        bool inRun = false;
        for (int px = from; px <= to; ++px) {
            bool f = fillable(px, row);
            if (f && !inRun) stack.push_back(Seed{px, row, left, right, dir});
            inRun = f;
        }
    };
    while (!stack.empty()) {
        Seed sd = stack.back();
        stack.pop_back();
        if (!fillable(sd.x, sd.y)) continue;
        int left = sd.x, right = sd.x;
        while (left - 1 >= clip.left && fillable(left - 1, sd.y))
            --left;
        while (right + 1 < clip.right && fillable(right + 1, sd.y))
            ++right;
        size_t row = static_cast<size_t>(sd.y) * width;
        for (int px = left; px <= right; ++px) {
            stamp[row + static_cast<size_t>(px)] = gen;
            if (!paint.none) pixels[row + static_cast<size_t>(px)] = paint.At(px, sd.y);
        }
        for (int dir : {-1, 1}) {
            int ny = sd.y + dir;
            if (ny < clip.top || ny >= clip.bottom) continue;
            if (sd.dir != 0 && dir == -sd.dir) {
                // Back towards the parent row: only the parts beyond the parent's span.
                scan(ny, left, sd.parentLeft - 1 < right ? sd.parentLeft - 1 : right, left, right,
                     dir);
                scan(ny, sd.parentRight + 1 > left ? sd.parentRight + 1 : left, right, left, right,
                     dir);
            } else {
                scan(ny, left, right, left, right, dir);
            }
        }
    }
}

// The monochrome fill's area: words in the layout of the surface's rows, all 0 between fills
// (each fill clears the rows it has used).
std::vector<uint64_t>& AreaWords() {
    static std::vector<uint64_t> area;
    return area;
}

// The monochrome surface's fill, from a seed inside the clip that has not the border value.
void FillMono(Surface* s, const PixelRect& clip, SurfacePoint seed, uint32_t borderValue,
              const BrushPaint& paint) {
    constexpr uint64_t kAll = ~uint64_t{0};
    const int64_t words = static_cast<int64_t>(MonoStride(s->width));
    std::vector<uint64_t>& area = AreaWords();
    const size_t needed = static_cast<size_t>(words) * static_cast<size_t>(s->height);
    if (area.size() < needed) area.assign(needed, 0);
    std::vector<uint64_t> inClip(static_cast<size_t>(words));
    for (int64_t w = 0; w < words; ++w)
        inClip[static_cast<size_t>(w)] = SpanMask(w, clip.left, clip.right);
    // A pixel may join the area when it differs from the border, lies inside the clip and is
    // not in the area yet.
    const uint64_t flip = borderValue != 0 ? kAll : 0;
    auto open = [&](int y, int64_t w) {
        const size_t i =
            static_cast<size_t>(y) * static_cast<size_t>(words) + static_cast<size_t>(w);
        return (s->MonoRow(y)[w] ^ flip) & ~area[i] & inClip[static_cast<size_t>(w)];
    };

    // As on colour surfaces, a seed remembers the span of the row it was found from (dir rows
    // back): that span is in the area already, so the new span looks there only beyond it.
    struct Seed {
        int64_t x;
        int y;
        int dir;                         // +1: the parent row is above, -1: below, 0: none
        int64_t parentLeft, parentRight; // inclusive
    };
    static std::vector<Seed> stack;
    stack.clear();
    stack.push_back(Seed{seed.x, static_cast<int>(seed.y), 0, 0, -1});
    int top = static_cast<int>(seed.y), bottom = top; // rows the area reaches, inclusive
    // One seed for every run of open pixels of row ny in [from, to] (inclusive).
    auto seedRuns = [&](int ny, int64_t from, int64_t to, int dir, int64_t left, int64_t right) {
        if (from > to) return;
        uint64_t carry = 0; // the last pixel of the previous word was open
        for (int64_t w = from / 64; w <= to / 64; ++w) {
            const uint64_t o = open(ny, w) & SpanMask(w, from, to + 1);
            for (uint64_t starts = o & ~((o << 1) | carry); starts != 0; starts &= starts - 1)
                stack.push_back(Seed{w * 64 + std::countr_zero(starts), ny, dir, left, right});
            carry = o >> 63;
        }
    };
    while (!stack.empty()) {
        const Seed sd = stack.back();
        stack.pop_back();
        const int64_t w0 = sd.x / 64;
        const unsigned b = static_cast<unsigned>(sd.x % 64);
        const uint64_t here = open(sd.y, w0);
        if (((here >> b) & 1u) == 0) continue;
        // Grow the span to the left and to the right, a word at a time.
        int64_t left = 0, right = words * 64 - 1;
        uint64_t closed = ~here & (b == 63 ? kAll : (uint64_t{2} << b) - 1);
        for (int64_t w = w0;;) {
            if (closed != 0) {
                left = w * 64 + 64 - std::countl_zero(closed);
                break;
            }
            if (--w < 0) break;
            closed = ~open(sd.y, w);
        }
        closed = ~here & (kAll << b);
        for (int64_t w = w0;;) {
            if (closed != 0) {
                right = w * 64 + std::countr_zero(closed) - 1;
                break;
            }
            if (++w >= words) break;
            closed = ~open(sd.y, w);
        }
        uint64_t* row = area.data() + static_cast<size_t>(sd.y) * static_cast<size_t>(words);
        for (int64_t w = left / 64; w <= right / 64; ++w)
            row[w] |= SpanMask(w, left, right + 1);
        if (sd.y < top) top = sd.y;
        if (sd.y > bottom) bottom = sd.y;
        for (int dir : {-1, 1}) {
            const int ny = sd.y + dir;
            if (ny < clip.top || ny >= clip.bottom) continue;
            if (sd.dir != 0 && dir == -sd.dir) {
                seedRuns(ny, left, std::min(right, sd.parentLeft - 1), dir, left, right);
                seedRuns(ny, std::max(left, sd.parentRight + 1), right, dir, left, right);
            } else {
                seedRuns(ny, left, right, dir, left, right);
            }
        }
    }
    // Paint the area with the brush and clear it for the next fill.
    for (int y = top; y <= bottom; ++y) {
        uint64_t* pixels = s->MonoRow(y);
        uint64_t* found = area.data() + static_cast<size_t>(y) * static_cast<size_t>(words);
        const uint64_t pattern = paint.MonoWord(y);
        for (int64_t w = 0; w < words; ++w) {
            const uint64_t a = found[w];
            if (a == 0) continue;
            if (!paint.none) pixels[w] = (pixels[w] & ~a) | (pattern & a);
            found[w] = 0;
        }
    }
}

} // namespace

BOOL FloodFill(HDC hdc, int x, int y, COLORREF border) {
    DeviceContext* dc = FindDc(hdc);
    Surface* s = dc != nullptr ? SurfaceOf(*dc) : nullptr;
    if (s == nullptr) return FALSE;
    PixelRect clip = ClipOf(*dc);
    SurfacePoint seed = ToSurface(*dc, x, y);
    if (!clip.Contains(seed.x, seed.y)) return FALSE;
    const uint32_t borderValue = SurfaceValue(border, s->mono);
    if (s->Value(static_cast<int>(seed.x), static_cast<int>(seed.y)) == borderValue) return FALSE;
    const BrushPaint paint = ResolveBrush(*dc, dc->a.brush, *s);
    if (s->mono)
        FillMono(s, clip, seed, borderValue, paint);
    else
        FillColour(s, clip, seed, borderValue, paint);
    return TRUE;
}
