// FloodFill: bounded by the border colour, 4-connected, with the brush pattern, refusing seeds
// on the border or outside.
#include "GdiTestSupport.h"

#include <vector>

namespace {

// A picture from rows of '#' (black) and '.' (white) into a mono canvas.
void Draw(Canvas& c, const std::vector<std::string>& rows) {
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            c.Set(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#' ? 0u : 1u);
}

std::string Join(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows)
        s += r + "\n";
    return s;
}

} // namespace

TEST(FloodFill, FillsUpToTheBorderAndNoFurther) {
    Canvas c(8, 6, true);
    Draw(c, {"........", ".####...", ".#..#...", ".#..##..", ".####...", "........"});
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(FloodFill(c.dc, 2, 2, RGB(0, 0, 0)));
    EXPECT_EQ(c.Picture(),
              Join({"........", ".####...", ".####...", ".#####..", ".####...", "........"}));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(FloodFill, IsFourConnected) {
    // The two white areas touch only at a corner: a fill of one leaves the other.
    Canvas c(4, 4, true);
    Draw(c, {"..##", "..##", "##..", "##.."});
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    FloodFill(c.dc, 0, 0, RGB(0, 0, 0));
    EXPECT_EQ(c.Picture(), Join({"####", "####", "##..", "##.."}));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(FloodFill, RefusesSeedsOnTheBorderOrOutside) {
    struct Row {
        int x, y;
        const char* why;
    } rows[] = {{1, 1, "on a black pixel"},
                {-1, 2, "left of the bitmap"},
                {8, 2, "right of the bitmap"},
                {3, 40, "below"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas c(8, 6, true);
        Draw(c, {"........", ".####...", ".#..#...", ".####..."});
        std::string before = c.Picture();
        SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
        EXPECT_FALSE(FloodFill(c.dc, r.x, r.y, RGB(0, 0, 0)));
        EXPECT_EQ(c.Picture(), before);
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    }
}

TEST(FloodFill, GrayFillIsNotStoppedByItsOwnBlackDots) {
    // The sea fill: the gray brush paints black dots, the border colour, into the area it is
    // filling; the fill must still cover the whole area, with the pattern aligned to the
    // surface (white where x + y is even).
    Canvas c(12, 8, true);
    Draw(c, {"############", "#..........#", "#..........#", "#...####...#", "#...#..#...#",
             "#...####...#", "#..........#", "############"});
    SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(FloodFill(c.dc, 1, 1, RGB(0, 0, 0)));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            bool sea =
                x >= 1 && x <= 10 && y >= 1 && y <= 6 && !(x >= 4 && x <= 7 && y >= 3 && y <= 5);
            bool lake = x >= 5 && x <= 6 && y == 4;
            uint32_t expected = sea ? ((x + y) % 2 == 0 ? 1u : 0u) : (lake ? 1u : 0u);
            EXPECT_EQ(c.At(x, y), expected) << "pixel " << x << "," << y << "\n" << c.Picture();
        }
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(FloodFill, StaysInsideTheClipAndFillsAColourSurfaceExactly) {
    Canvas c(6, 3, false);
    c.Fill(0x00FF00);
    c.Set(3, 0, 0xFF0000);
    c.Set(3, 1, 0xFF0000);
    c.Set(3, 2, 0xFF0000);
    IntersectClipRect(c.dc, 1, 0, 6, 3);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(c.dc, blue);
    EXPECT_TRUE(FloodFill(c.dc, 2, 1, RGB(255, 0, 0)));
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(c.At(0, y), 0x00FF00u) << "outside the clip";
        EXPECT_EQ(c.At(1, y), 0x0000FFu);
        EXPECT_EQ(c.At(2, y), 0x0000FFu);
        EXPECT_EQ(c.At(4, y), 0x00FF00u) << "beyond the red border";
    }
    EXPECT_FALSE(FloodFill(c.dc, 0, 1, RGB(255, 0, 0))) << "seed outside the clip";
    SelectObject(c.dc, old);
    DeleteObject(blue);
}

TEST(FloodFill, LargeAreaWithoutDeepRecursion) {
    // A comb of long thin teeth: a recursive fill would go thousands of calls deep.
    Canvas c(1024, 512, true);
    for (int x = 1; x < 1023; x += 2)
        for (int y = (x % 4 == 1) ? 0 : 1; y < ((x % 4 == 1) ? 511 : 512); ++y)
            c.Set(x, y, 0);
    int white = c.Count(1);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(FloodFill(c.dc, 0, 0, RGB(0, 0, 0)));
    EXPECT_EQ(c.Count(1), 0) << "every one of the " << white << " white pixels is reached";
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(FloodFill, WorldSeaInsideTheFrameThroughTheMapProjection) {
    // The map rebuild in miniature: white picture, the world frame in map units with the black
    // pen and the null brush, then the gray fill from the North Sea seed (0, 600). The frame
    // bounds the ocean: the margin outside it stays white.
    Canvas c(760, 380, true);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowOrg(c.dc, -1850, 950);
    SetWindowExt(c.dc, 3800, 1900);
    SetViewportOrg(c.dc, 0, 0);
    SetViewportExt(c.dc, 760, -380);
    Rectangle(c.dc, -1800, -900, 1800, 900);
    SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(FloodFill(c.dc, 0, 600, RGB(0, 0, 0)));
    // A second seed in the filled sea meets the border at once: (370, 70) is one of the white
    // dots, walled in by black ones, and the brush gives it white again.
    std::string filled = c.Picture();
    EXPECT_TRUE(FloodFill(c.dc, 0, 600, RGB(0, 0, 0)));
    EXPECT_EQ(c.Picture(), filled);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    // Inside the frame (pixels 11..728 by 11..368) every pixel has the checkerboard's colour.
    for (int y = 11; y < 369; y += 7)
        for (int x = 11; x < 729; x += 5)
            ASSERT_EQ(c.At(x, y), (x + y) % 2 == 0 ? 1u : 0u) << x << "," << y;
    for (int x = 0; x < 760; ++x) {
        ASSERT_EQ(c.At(x, 5), 1u) << "top margin, x " << x;
        ASSERT_EQ(c.At(x, 375), 1u) << "bottom margin, x " << x;
    }
    for (int y = 0; y < 380; ++y)
        ASSERT_EQ(c.At(740, y), 1u) << "right margin, y " << y;
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(FloodFill, PackedAndColourFillsReachTheSamePixels) {
    // The packed picture's fill (spans grown a word at a time) against the colour surface's
    // pixel by pixel, on a 150 x 90 picture of random walls that make small islands, long
    // coasts and narrow passages across word edges, inside a clip, from seeds all over it.
    constexpr int kWidth = 150, kHeight = 90;
    uint32_t seed = 2026;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::vector<bool> walls;
    for (int i = 0; i < kWidth * kHeight; ++i)
        walls.push_back(next() % 100 < 38);
    Canvas mono(kWidth, kHeight, true), colour(kWidth, kHeight, false);
    SelectObject(mono.dc, GetStockObject(BLACK_BRUSH));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(colour.dc, blue);
    IntersectClipRect(mono.dc, 2, 1, 141, 88);
    IntersectClipRect(colour.dc, 2, 1, 141, 88);
    int filled = 0;
    for (int k = 0; k < 40; ++k) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool wall = walls[static_cast<size_t>(y * kWidth + x)];
                mono.Set(x, y, wall ? 0u : 1u);
                colour.Set(x, y, wall ? 0u : 0xFFFFFFu);
            }
        const int x = static_cast<int>(next() % kWidth), y = static_cast<int>(next() % kHeight);
        SCOPED_TRACE(testing::Message() << "seed " << x << "," << y);
        ASSERT_EQ(FloodFill(mono.dc, x, y, RGB(0, 0, 0)), FloodFill(colour.dc, x, y, RGB(0, 0, 0)));
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) {
                const bool reached = colour.At(px, py) == 0x0000FFu;
                filled += reached;
                const bool wall = walls[static_cast<size_t>(py * kWidth + px)];
                ASSERT_EQ(mono.At(px, py), wall || reached ? 0u : 1u)
                    << "pixel " << px << "," << py;
            }
    }
    EXPECT_GT(filled, 1000) << "the seeds reach large areas too";
    SelectObject(mono.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(colour.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(blue);
}
