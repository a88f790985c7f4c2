// A pixel buffer: the backing store of a window, a bitmap, or the screen.
//
// Colour surfaces hold one 0x00RRGGBB value per pixel. Monochrome surfaces (bitmaps of one
// plane and one bit per pixel) hold 0 for black and 1 for white per pixel, in the same array,
// so that every drawing routine indexes both kinds the same way.
#pragma once

#include <cstdint>
#include <vector>

struct Surface {
    int width = 0;  // pixels
    int height = 0; // pixels
    bool mono = false;
    std::vector<uint32_t> pixels; // row-major, width * height entries
};
