// A pixel buffer: the backing store of a window, a bitmap, or the screen.
//
// Colour surfaces hold one 0x00RRGGBB value per pixel in `pixels`. Monochrome surfaces (bitmaps
// of one plane and one bit per pixel) hold one bit per pixel in `bits`, 1 for white, in rows of
// whole 64-bit words: pixel x of row y is bit x % 64 of word y * MonoStride(width) + x / 64, and
// the bits of a row beyond its width stay 0. A 1024 x 512 map picture so takes 64 KiB instead of
// 2 MiB, and fills, copies and flood fills handle 64 of its pixels at a time. Value and SetValue
// read and write one pixel of either kind as a pixel value: 0x00RRGGBB, or 0 and 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Words in one row of a monochrome surface of `width` pixels.
constexpr size_t MonoStride(int width) {
    return width > 0 ? (static_cast<size_t>(width) + 63u) / 64u : 0u;
}

struct Surface {
    int width = 0;  // pixels
    int height = 0; // pixels
    bool mono = false;
    std::vector<uint32_t> pixels;    // colour: row-major, width * height values
    std::vector<uint64_t> bits = {}; // monochrome: height rows of MonoStride(width) words

    // Whether the arrays hold every pixel the size says; a surface without them is drawn on
    // nowhere.
    bool HoldsPixels() const {
        const size_t rows = static_cast<size_t>(height);
        return mono ? bits.size() >= MonoStride(width) * rows
                    : pixels.size() >= static_cast<size_t>(width) * rows;
    }
    uint64_t* MonoRow(int y) { return bits.data() + static_cast<size_t>(y) * MonoStride(width); }
    const uint64_t* MonoRow(int y) const {
        return bits.data() + static_cast<size_t>(y) * MonoStride(width);
    }
    uint32_t Value(int x, int y) const {
        if (mono) return static_cast<uint32_t>((MonoRow(y)[x >> 6] >> (x & 63)) & 1u);
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    void SetValue(int x, int y, uint32_t value) {
        if (!mono) {
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                value;
            return;
        }
        uint64_t& word = MonoRow(y)[x >> 6];
        const uint64_t bit = uint64_t{1} << (x & 63);
        word = (value & 1u) != 0 ? (word | bit) : (word & ~bit);
    }
};

// A surface of width x height pixels, every one set to `value` (0 or 1 on a monochrome one).
Surface MakeSurface(int width, int height, bool mono, uint32_t value = 0);
