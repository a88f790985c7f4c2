// Packing pictures written as rows of text into the layer's monochrome bitmap layout: rows
// from the top, each padded to whole 16-bit words, the leftmost pixel in the high bit, 1 white.
#pragma once

#include <cstdint>

// Bytes per row of a monochrome bitmap `width` pixels wide.
constexpr int MonoRowBytes(int width) {
    return (width + 15) / 16 * 2;
}

// Packs `height` rows of `width` characters ('#' black, anything else white) into `bits`,
// which has room for MonoRowBytes(width) * height bytes.
void PackMonoRows(const char* const* rows, int width, int height, uint8_t* bits);

// Packs an icon: ' ' is transparent (AND 1, XOR 0), '#' black (0, 0), anything else white
// (0, 1).
void PackIconRows(const char* const* rows, int width, int height, uint8_t* andBits,
                  uint8_t* xorBits);
