// Monochrome pictures are kept 64 pixels to a word: fills, copies and flood fills that start,
// end or cross inside a word must come out exactly as pixel by pixel, and the pixels beside
// them must stay as they were.
#include "GdiTestSupport.h"

namespace {

// A fixed scatter of black and white that no two columns or rows repeat in step.
uint32_t Scatter(int x, int y) {
    uint32_t v = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
    return (v >> 13) & 1u;
}

void FillScatter(Canvas& c, int salt) {
    const Surface& s = c.surface();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            c.Set(x, y, Scatter(x + salt, y));
}

// Spans that begin and end inside words, on word edges, and cross one or several words.
struct Span {
    int left, right; // pixels, right excluded
    const char* why;
};
constexpr Span kSpans[] = {
    {0, 64, "exactly the first word"},
    {1, 63, "inside one word"},
    {63, 65, "the last and first pixel"},
    {5, 190, "across two word edges"},
    {64, 128, "exactly the second word"},
    {127, 200, "to the end of a ragged row"},
    {30, 31, "one pixel"},
};

} // namespace

TEST(PackedRows, PatBltChangesTheSpanAndNothingBeside) {
    struct Case {
        DWORD rop;
        uint32_t (*expected)(uint32_t before, int x, int y);
    };
    const Case cases[] = {
        {WHITENESS, [](uint32_t, int, int) { return 1u; }},
        {BLACKNESS, [](uint32_t, int, int) { return 0u; }},
        {DSTINVERT, [](uint32_t b, int, int) { return b ^ 1u; }},
        {PATCOPY, [](uint32_t, int x, int y) { return static_cast<uint32_t>(~(x + y) & 1); }},
        {PATINVERT,
         [](uint32_t b, int x, int y) { return b ^ static_cast<uint32_t>(~(x + y) & 1); }},
    };
    for (const Case& k : cases)
        for (const Span& span : kSpans) {
            Canvas c(200, 3, true);
            FillScatter(c, 0);
            SelectObject(c.dc, GetStockObject(GRAY_BRUSH)); // white where x + y is even
            PatBlt(c.dc, span.left, 1, span.right - span.left, 1, k.rop);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 200; ++x) {
                    const bool inside = y == 1 && x >= span.left && x < span.right;
                    const uint32_t want = inside ? k.expected(Scatter(x, y), x, y) : Scatter(x, y);
                    ASSERT_EQ(c.At(x, y), want) << "rop " << std::hex << k.rop << std::dec << ", "
                                                << span.why << ", pixel " << x << "," << y;
                }
            SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
        }
}

TEST(PackedRows, BlitsFromAnyBitToAnyBit) {
    // Source and destination offsets that differ inside a word make every word of the copy a
    // shift of two source words. Colour destinations take the text colour for black and the
    // background colour for white; rows of 256 pixels or more go through the table of bytes.
    struct Case {
        int srcX, dstX, width;
        bool colour;
        DWORD rop;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 200, false, SRCCOPY, "aligned"},
        {70, 6, 150, false, SRCCOPY, "a whole word apart: word for word"},
        {129, 1, 40, false, SRCCOPY, "two words apart, inside one word"},
        {3, 70, 120, false, SRCCOPY, "shifted left into the next word"},
        {70, 3, 120, false, SRCCOPY, "shifted right"},
        {63, 1, 2, false, SRCCOPY, "two pixels across a word edge"},
        {5, 9, 180, false, SRCINVERT, "a raster operation word by word"},
        {7, 2, 60, true, SRCCOPY, "to colour, pixel by pixel"},
        {9, 1, 290, true, SRCCOPY, "to colour, a byte of pixels at a time"},
        {9, 1, 290, true, SRCAND, "to colour through a raster operation"},
    };
    constexpr COLORREF kText = RGB(200, 0, 0), kBack = RGB(0, 0, 150);
    for (const Case& k : cases) {
        Canvas src(300, 2, true);
        FillScatter(src, 1);
        Canvas dst(300, 2, !k.colour);
        FillScatter(dst, 7);
        if (k.colour)
            for (int x = 0; x < 300; ++x)
                dst.Set(x, 1, Scatter(x, 5) != 0 ? 0x00FF00u : 0x123456u);
        SetTextColor(dst.dc, kText);
        SetBkColor(dst.dc, kBack);
        std::vector<uint32_t> before, above;
        for (int x = 0; x < 300; ++x) {
            before.push_back(dst.At(x, 1));
            above.push_back(dst.At(x, 0));
        }
        ASSERT_TRUE(BitBlt(dst.dc, k.dstX, 1, k.width, 1, src.dc, k.srcX, 1, k.rop));
        for (int x = 0; x < 300; ++x) {
            uint32_t want = before[static_cast<size_t>(x)];
            if (x >= k.dstX && x < k.dstX + k.width) {
                uint32_t s = src.At(x - k.dstX + k.srcX, 1);
                if (k.colour) s = s != 0 ? 0x000096u : 0xC80000u;
                if (k.rop == SRCINVERT) want ^= s;
                if (k.rop == SRCAND) want &= s;
                if (k.rop == SRCCOPY) want = s;
            }
            ASSERT_EQ(dst.At(x, 1), want) << k.why << ", pixel " << x;
            ASSERT_EQ(dst.At(x, 0), above[static_cast<size_t>(x)]) << k.why << ", row above";
        }
    }
}

TEST(PackedRows, ABlockBeyondTheSourceLeavesTheDestination) {
    // The block starts right of the source's last column: no pixel is read, none is written.
    for (bool mono : {true, false}) {
        Canvas src(8, 8, mono);
        Canvas dst(16, 8, mono);
        dst.Fill(0);
        EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 16, 8, src.dc, 20, 0, SRCCOPY));
        EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 16, 8, src.dc, 0, 30, SRCCOPY));
        EXPECT_EQ(dst.Count(0), 16 * 8) << (mono ? "mono" : "colour");
    }
}

TEST(PackedRows, FloodFillFollowsAMazeAcrossWords) {
    // Walls on the word edges (x 63, 64 and 127, 128) with one gap each, at the bottom and then
    // at the top, so the fill must run down, through, up, through. The clip ends inside the
    // last word, at x 185, short of a wall at x 190: the fill stops at the clip.
    Canvas c(200, 24, true);
    for (int y = 0; y < 24; ++y) {
        if (y != 22) {
            c.Set(63, y, 0);
            c.Set(64, y, 0);
        }
        if (y != 1) {
            c.Set(127, y, 0);
            c.Set(128, y, 0);
        }
        c.Set(190, y, 0);
    }
    IntersectClipRect(c.dc, 0, 0, 185, 24);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(FloodFill(c.dc, 2, 2, RGB(0, 0, 0)));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(c.At(x, y), x >= 185 && x != 190 ? 1u : 0u) << "pixel " << x << "," << y;
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}
