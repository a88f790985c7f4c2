// FloodFill: the 4-connected area around a point, bounded by a border colour, filled with the
// DC's brush.
//
// A scanline fill with an explicit stack: each popped seed grows into the longest run of its
// row, the run is painted, and one seed is pushed for every run of fillable pixels in the rows
// above and below. Whether a pixel belongs to the area is decided by its original colour: the
// fill marks what it has visited and tests the mark before the colour, so the pattern it paints
// (the gray brush puts border-black pixels into the sea it fills) never stops it.
#include "win/gdi/Raster.h"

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

} // namespace

BOOL FloodFill(HDC hdc, int x, int y, COLORREF border) {
    DeviceContext* dc = FindDc(hdc);
    Surface* s = dc != nullptr ? SurfaceOf(*dc) : nullptr;
    if (s == nullptr) return FALSE;
    PixelRect clip = ClipOf(*dc);
    SurfacePoint seed = ToSurface(*dc, x, y);
    if (!clip.Contains(seed.x, seed.y)) return FALSE;
    const size_t width = static_cast<size_t>(s->width);
    const uint32_t borderValue = SurfaceValue(border, s->mono);
    uint32_t* pixels = s->pixels.data();
    if (pixels[static_cast<size_t>(seed.y) * width + static_cast<size_t>(seed.x)] == borderValue)
        return FALSE;

    BrushPaint paint = ResolveBrush(*dc, dc->a.brush, *s);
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
    return TRUE;
}
