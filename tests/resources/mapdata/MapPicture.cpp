/*
 * Projects map units onto a pixel grid and keeps two byte masks of the same size, one for black
 * pixels and one for filled ones. Polylines and the frame reach the black mask through one
 * bounds-checked setter, so shapes may run off the picture. Filling takes the black mask as its
 * walls, so the drawing has to come before the fill; black drawn later does not take filled pixels
 * back.
 */
#include "mapdata/MapPicture.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Nearest integer to num / den (den > 0), a half rounding up.
int RoundDiv(int64_t num, int64_t den) {
    int64_t twice = 2 * num + den;
    int64_t q = twice / (2 * den);
    // Division truncates towards zero, so a negative quotient with a remainder is one too high:
    // for -2 / 3, twice is -1 and q is 0, corrected to -1.
    if (twice % (2 * den) != 0 && twice < 0) --q;
    return static_cast<int>(q);
}

// Nearest integer to t * d / n, a half going away from zero (towards the segment's end).
int64_t Along(int64_t t, int64_t d, int64_t n) {
    int64_t a = d < 0 ? -d : d;
    int64_t v = (2 * t * a + n) / (2 * n);
    return d < 0 ? -v : v;
}

} // namespace

MapPicture::MapPicture(const MapView& view, int width, int height)
    : view_(view), w_(width), h_(height),
      black_(static_cast<size_t>(width) * static_cast<size_t>(height)), filled_(black_.size()) {}

int MapPicture::PixelX(int x) const {
    return RoundDiv(int64_t{x - view_.ox} * w_, view_.ex);
}

int MapPicture::PixelY(int y) const {
    return RoundDiv(int64_t{view_.oy - y} * h_, view_.ey);
}

void MapPicture::Set(int px, int py) {
    if (Inside(px, py)) black_[Index(px, py)] = 1;
}

void MapPicture::Segment(int x0, int y0, int x1, int y1) {
    int64_t dx = x1 - x0, dy = y1 - y0;
    int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    // Stops before n, so the end pixel is left to the next segment and a segment of zero length
    // lights nothing.
    for (int64_t t = 0; t < n; ++t) {
        int64_t ox = std::llabs(dx) == n ? (dx < 0 ? -t : t) : Along(t, dx, n);
        int64_t oy = std::llabs(dy) == n ? (dy < 0 ? -t : t) : Along(t, dy, n);
        Set(static_cast<int>(x0 + ox), static_cast<int>(y0 + oy));
    }
}

void MapPicture::DrawAsset(const MapDataAsset& asset) {
    for (const auto& line : ReadPolylines(asset)) {
        for (size_t i = 1; i < line.size(); ++i) {
            Segment(PixelX(line[i - 1].x), PixelY(line[i - 1].y), PixelX(line[i].x),
                    PixelY(line[i].y));
        }
    }
}

void MapPicture::DrawFrame() {
    int l = PixelX(-1800), r = PixelX(1800) - 1;
    int t = PixelY(900), b = PixelY(-900) - 1;
    for (int x = l; x <= r; ++x) {
        Set(x, t);
        Set(x, b);
    }
    for (int y = t; y <= b; ++y) {
        Set(l, y);
        Set(r, y);
    }
}

int MapPicture::Fill(int px, int py) {
    // Inside has to be tested first, as the two mask lookups index without a check.
    if (!Inside(px, py) || IsBlack(px, py) || IsFilled(px, py)) return 0;
    int added = 0;
    std::vector<size_t> stack{Index(px, py)};
    // Marked when pushed, not when popped, so a pixel reached from two neighbours is stacked and
    // counted once.
    filled_[stack.back()] = 1;
    while (!stack.empty()) {
        size_t i = stack.back();
        stack.pop_back();
        ++added;
        int x = static_cast<int>(i % static_cast<size_t>(w_));
        int y = static_cast<int>(i / static_cast<size_t>(w_));
        const int dx[] = {-1, 1, 0, 0};
        const int dy[] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            if (!Inside(nx, ny)) continue;
            size_t j = Index(nx, ny);
            if (black_[j] || filled_[j]) continue;
            filled_[j] = 1;
            stack.push_back(j);
        }
    }
    return added;
}
