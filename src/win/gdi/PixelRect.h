// Rectangles of pixels as the layer computes with them, and the clamp of a coordinate to the
// 16-bit range of the interface's POINT and RECT.
//
// The interface's RECT holds 16-bit coordinates; inside the layer, sums and offsets of them
// are taken in int so that they cannot overflow, and are clamped on the way back out.
#pragma once

#include <cstdint>

// A rectangle of pixels, right and bottom excluded.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int64_t x, int64_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b); // empty when they do not meet
PixelRect Union(const PixelRect& a,
                const PixelRect& b); // the bounding box; an empty side is ignored
PixelRect Offset(const PixelRect& r, int dx, int dy);

// `v` brought into -32768 to 32767.
int16_t Clamp16(int64_t v);
