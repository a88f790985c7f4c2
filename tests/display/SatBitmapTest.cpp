// The two satellite pictures as the program registers them: 16 x 32 monochrome, white but for
// a plus sign ("SatVisible") or a hollow square ("SatNotVisible") in rows 11 to 19.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "resources/program/ProgramResources.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

bool Between(int value, int low, int high) {
    return value >= low && value <= high;
}

// The upright is two pixels wide and the bar three rows high, so the plus covers columns 4 to 11
// and rows 11 to 19.
bool PlusPixel(int x, int y) {
    return ((Between(y, 11, 13) || Between(y, 17, 19)) && Between(x, 7, 8)) ||
           (Between(y, 14, 16) && Between(x, 4, 11));
}

// The edges are two pixels thick and leave a white hole at columns 6 to 9, rows 13 to 17.
bool SquarePixel(int x, int y) {
    return ((y == 11 || y == 12 || y == 18 || y == 19) && Between(x, 4, 11)) ||
           (Between(y, 13, 17) && (x == 4 || x == 5 || x == 10 || x == 11));
}

// Compares every pixel with a predicate that is true where the picture is black. A bitmap that
// fails to load ends this call only; the caller goes on to the next picture.
void ExpectPicture(const char* name, const std::function<bool(int, int)>& black) {
    const HBITMAP bitmap = LoadBitmap(HINSTANCE(1), name);
    ASSERT_NE(bitmap, 0) << name;
    BITMAP info = {};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16) << name;
    EXPECT_EQ(info.bmHeight, 32) << name;
    EXPECT_EQ(info.bmBitsPixel, 1) << name;
    std::vector<uint8_t> bits(static_cast<size_t>(info.bmWidthBytes * info.bmHeight));
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The leftmost pixel is the highest bit of its byte and a set bit is white: x = 9 is
            // tested with mask 0x40 in the row's second byte.
            const bool white =
                (bits[static_cast<size_t>(y * info.bmWidthBytes + x / 8)] & (0x80 >> (x % 8))) != 0;
            EXPECT_EQ(!white, black(x, y)) << name << " at " << x << "," << y;
        }
    }
    DeleteObject(bitmap);
}

} // namespace

TEST(SatBitmaps, ThePlusAndTheHollowSquare) {
    HeadlessStart(640, 480);
    // The pictures are loaded by name, so they must be registered first.
    RegisterProgramResources();
    ExpectPicture("SatVisible", PlusPixel);
    ExpectPicture("SatNotVisible", SquarePixel);
}
