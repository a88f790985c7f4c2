// The program's icon, 32 x 32: a satellite with two solar panels and an antenna over a
// sliver of the Earth. '#' is black, '.' white, ' ' transparent.
#include "resources/program/ProgramResources.h"

#include <cstdint>

#include "resources/program/MonoBits.h"
#include "win/Kernel.h"

namespace {

constexpr int kIconSize = 32; // pixels

// Two rows stand on each source line, the upper one on the left. PackIconRows reads 32 columns of
// 32 rows, so every string needs 32 characters, and a string left out would leave a null pointer
// at the end of the array.
constexpr const char* kIconRows[kIconSize] = {
    "                                ", "                       #        ",
    "                      #         ", "                     #          ",
    "  #########         #           ", "  #...#...#        ##           ",
    "  #########       ####          ", "  #...#...#      ##..##         ",
    "  #########     ##....##        ", "       ##      ##......##       ",
    "        ##    ##........##      ", "         ##  ##...####...##     ",
    "          ####...######..##     ", "           ##....######..##     ",
    "           ##.....####...##     ", "            ##..........##      ",
    "             ##........##  ##   ", "              ##......##    ##  ",
    "               ##....##  #######", "                ######   #..#..#",
    "                 ####    #######", "                  ##     #..#..#",
    "                         #######", "                                ",
    "                                ", "##                            ##",
    "..####                    ####..", "......######        ######......",
    "............########............", "................................",
    "................................", "................................",
};

} // namespace

void RegisterProgramIcon() {
    // Static, so the pointers handed to RegisterIconResource stay valid after the return. The size
    // of 32 * 32 / 8 = 128 bytes agrees with MonoRowBytes(32) * 32 = 4 * 32 only because 32 is a
    // multiple of 16; a 40-pixel icon would need 6 * 40 = 240 bytes, not 200.
    static uint8_t andBits[kIconSize * kIconSize / 8];
    static uint8_t xorBits[kIconSize * kIconSize / 8];
    PackIconRows(kIconRows, kIconSize, kIconSize, andBits, xorBits);
    RegisterIconResource(kProgramResourceName, kIconSize, kIconSize, andBits, xorBits);
}
