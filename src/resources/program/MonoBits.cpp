/*
 * Turns pictures drawn as text into packed bits, one character a pixel. Both packers first clear
 * their whole output, padding included, because SetBit can only add ones, and then go through the
 * rows from the top.
 */
#include "resources/program/MonoBits.h"

namespace {

void SetBit(uint8_t* bits, int width, int x, int y) {
    // For x = 10 this is byte 10 / 8 = 1 of the row and mask 0x80 >> 2 = 0x20.
    bits[y * MonoRowBytes(width) + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
}

} // namespace

void PackMonoRows(const char* const* rows, int width, int height, uint8_t* bits) {
    for (int i = 0; i < MonoRowBytes(width) * height; ++i)
        bits[i] = 0;
    for (int y = 0; y < height; ++y) {
        bool ended = false;
        for (int x = 0; x < width; ++x) {
            if (rows[y][x] == '\0') ended = true;
            if (ended || rows[y][x] != '#') SetBit(bits, width, x, y);
        }
    }
}

void PackIconRows(const char* const* rows, int width, int height, uint8_t* andBits,
                  uint8_t* xorBits) {
    for (int i = 0; i < MonoRowBytes(width) * height; ++i)
        andBits[i] = xorBits[i] = 0;
    for (int y = 0; y < height; ++y) {
        bool ended = false;
        for (int x = 0; x < width; ++x) {
            if (rows[y][x] == '\0') ended = true;
            const char c = ended ? ' ' : rows[y][x];
            if (c == ' ')
                SetBit(andBits, width, x, y);
            else if (c != '#')
                SetBit(xorBits, width, x, y);
        }
    }
}
