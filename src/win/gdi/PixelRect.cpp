// Rectangles of pixels and the 16-bit clamp.
#include "win/gdi/PixelRect.h"

#include <algorithm>

// Does the rectangle arithmetic and the narrowing to 16 bits. An empty intersection comes back as
// all zeros, not with crossed edges.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    if (r.Empty()) return PixelRect{};
    return r;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    // Without these two tests an all-zero rectangle joined with (10, 10, 20, 20) would stretch the
    // box to (0, 0, 20, 20).
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return PixelRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
}

PixelRect Offset(const PixelRect& r, int dx, int dy) {
    return PixelRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

int16_t Clamp16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}
