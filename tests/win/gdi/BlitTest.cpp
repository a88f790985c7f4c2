// Block transfers: the colour rules between mono and colour, raster operations, stretching
// the satellite pictures, and the compositor's copy.
#include "GdiTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The "SatVisible" picture: 16 x 32, white but for a plus sign in rows 11 to 19.
HBITMAP MakePlusPicture() {
    HBITMAP b = CreateBitmap(16, 32, 1, 1, nullptr);
    Surface* s = BitmapSurface(b);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            bool bar = y >= 14 && y <= 16 && x >= 4 && x <= 11;
            bool post = y >= 11 && y <= 19 && (x == 7 || x == 8);
            s->SetValue(x, y, bar || post ? 0 : 1);
        }
    return b;
}

// The "SatNotVisible" picture: a hollow square in rows 11 to 19, columns 4 to 11.
HBITMAP MakeSquarePicture() {
    HBITMAP b = CreateBitmap(16, 32, 1, 1, nullptr);
    Surface* s = BitmapSurface(b);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = y >= 11 && y <= 19 && x >= 4 && x <= 11;
            bool edge = y <= 12 || y >= 18 || x <= 5 || x >= 10;
            s->SetValue(x, y, inside && edge ? 0 : 1);
        }
    return b;
}

} // namespace

TEST(Blit, MonoToColourUsesTheDestinationsTextAndBackground) {
    Canvas mono(2, 1, true);
    mono.Set(0, 0, 0); // black
    mono.Set(1, 0, 1); // white
    Canvas colour(2, 1, false);
    SetTextColor(colour.dc, RGB(255, 0, 0));
    SetBkColor(colour.dc, RGB(0, 0, 255));
    SetTextColor(mono.dc, RGB(0, 255, 0)); // the source's colours play no part
    SetBkColor(mono.dc, RGB(0, 255, 0));
    EXPECT_TRUE(BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(colour.At(0, 0), 0xFF0000u) << "black becomes the text colour";
    EXPECT_EQ(colour.At(1, 0), 0x0000FFu) << "white becomes the background colour";
}

TEST(Blit, ColourToMonoMakesTheSourceBackgroundWhite) {
    Canvas colour(3, 1, false);
    colour.Set(0, 0, 0x112233);
    colour.Set(1, 0, 0xFFFFFF);
    colour.Set(2, 0, 0x332211);
    SetBkColor(colour.dc, RGB(0x11, 0x22, 0x33));
    Canvas mono(3, 1, true);
    BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.At(0, 0), 1u) << "the source DC's background colour";
    EXPECT_EQ(mono.At(1, 0), 0u) << "white is not the background here";
    EXPECT_EQ(mono.At(2, 0), 0u);
}

TEST(Blit, SameFormatsCopyAndRopsCombine) {
    struct Row {
        DWORD rop;
        const char* expected; // destination after, for src 0011 and dst 0101 (1 white)
        const char* why;
    } rows[] = {{SRCCOPY, "0011", "copy"},
                {SRCAND, "0001", "and"},
                {SRCPAINT, "0111", "or"},
                {SRCINVERT, "0110", "xor"},
                {NOTSRCCOPY, "1100", "inverted"},
                {DSTINVERT, "1010", "dst inverted"},
                {WHITENESS, "1111", "white"},
                {BLACKNESS, "0000", "black"},
                {PATCOPY, "1111", "white brush"},
                {SRCERASE, "0010", "src and not dst"},
                {MERGEPAINT, "1101", "not src or dst"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas src(4, 1, true), dst(4, 1, true);
        for (int x = 0; x < 4; ++x) {
            src.Set(x, 0, "0011"[x] - '0');
            dst.Set(x, 0, "0101"[x] - '0');
        }
        EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, r.rop));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.At(x, 0), static_cast<uint32_t>(r.expected[x] - '0')) << "pixel " << x;
    }
}

TEST(Blit, CopiesOnlyTheAskedRectangleAndClips) {
    Canvas src(8, 8, true), dst(8, 8, true);
    src.Fill(0);
    BitBlt(dst.dc, 6, 6, 5, 5, src.dc, 0, 0, SRCCOPY); // runs past the destination's edge
    EXPECT_EQ(dst.Count(0), 4);
    EXPECT_EQ(dst.At(6, 6), 0u);
    EXPECT_EQ(dst.At(7, 7), 0u);
    Canvas d2(8, 8, true);
    BitBlt(d2.dc, 0, 0, 8, 8, src.dc, 5, 5, SRCCOPY); // runs past the source's edge
    EXPECT_EQ(d2.Count(0), 9) << "pixels without a source stay as they were";
}

TEST(Blit, OverlappingCopyWithinOneBitmap) {
    Canvas c(6, 1, true);
    for (int x = 0; x < 6; ++x)
        c.Set(x, 0, "001011"[x] - '0');
    BitBlt(c.dc, 1, 0, 5, 1, c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.Picture(), "###.#.\n");
}

TEST(Blit, StretchedPlusSignOntoTheIconSquare) {
    // The satellite icon: the 16 x 32 picture onto a 9 x 15 cell (character cell + 1) of a
    // colour window, black on red text, white on the window background.
    HBITMAP plus = MakePlusPicture();
    HDC icons = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(icons, plus);
    Canvas cell(9, 15, false);
    SetTextColor(cell.dc, RGB(255, 0, 0));
    SetBkColor(cell.dc, RGB(255, 255, 255));
    EXPECT_TRUE(StretchBlt(cell.dc, 0, 0, 9, 15, icons, 0, 0, 16, 32, SRCCOPY));
    // Columns: dest x takes source [16x/9, 16(x+1)/9); rows: dest y takes [32y/15, 32(y+1)/15).
    // Shrinking keeps black (BLACKONWHITE): the posts (columns 7, 8) land on x 4 and 5, the bar
    // (columns 4..11, rows 14..16) on x 2..6 in row 7, the posts' rows 11..13 and 17..19 on
    // rows 5, 6 and 8, 9.
    std::string picture;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 9; ++x) {
            uint32_t v = cell.At(x, y);
            picture += v == 0xFF0000u ? 'r' : (v == 0xFFFFFFu ? '.' : '?');
        }
        picture += '\n';
    }
    EXPECT_EQ(picture, ".........\n"
                       ".........\n"
                       ".........\n"
                       ".........\n"
                       ".........\n"
                       "....rr...\n"
                       "....rr...\n"
                       "..rrrrr..\n"
                       "....rr...\n"
                       "....rr...\n"
                       ".........\n"
                       ".........\n"
                       ".........\n"
                       ".........\n"
                       ".........\n");
    SelectObject(icons, old);
    DeleteDC(icons);
    DeleteObject(plus);
}

TEST(Blit, StretchedSquareKeepsItsFourSides) {
    HBITMAP square = MakeSquarePicture();
    HDC icons = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(icons, square);
    Canvas cell(9, 9, true);
    StretchBlt(cell.dc, 0, 0, 9, 9, icons, 0, 0, 16, 32, SRCCOPY);
    // Columns 4..11 become 2..6, rows 11..19 become 3..5. Dest column 3 takes source columns
    // 5 and 6, one of them black: shrinking keeps the black, so the left side is two wide.
    EXPECT_EQ(cell.Picture(), ".........\n"
                              ".........\n"
                              ".........\n"
                              "..#####..\n"
                              "..##..#..\n"
                              "..#####..\n"
                              ".........\n"
                              ".........\n"
                              ".........\n");
    SelectObject(icons, old);
    DeleteDC(icons);
    DeleteObject(square);
}

TEST(Blit, StretchGrowsAndMirrors) {
    Canvas src(2, 1, true), dst(4, 2, true);
    src.Set(0, 0, 0);
    StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Picture(), "##..\n##..\n");
    dst.Fill(1);
    StretchBlt(dst.dc, 3, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Picture(), "..##\n....\n") << "from x 3 leftwards over 4 pixels: mirrored";
}

TEST(Blit, MapPaintCopyThroughTheWindowColours) {
    // The map paint: a mono picture onto a colour window DC whose background is COLOR_WINDOW
    // and text COLOR_WINDOWTEXT, through a surface DC with its client offset and clip.
    Canvas map(4, 2, true);
    map.Set(1, 0, 0);
    Surface window{10, 6, false, std::vector<uint32_t>(60, 0x00FF00)};
    HDC dc = CreateSurfaceDC(&window, 3, 2, RECT{3, 2, 6, 4});
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    BitBlt(dc, 0, 0, 4, 2, map.dc, 0, 0, SRCCOPY);
    auto at = [&](int x, int y) { return window.pixels[static_cast<size_t>(y * 10 + x)]; };
    EXPECT_EQ(at(3, 2), 0xFFFFFFu);
    EXPECT_EQ(at(4, 2), 0x000000u) << "the black map pixel";
    EXPECT_EQ(at(5, 3), 0xFFFFFFu);
    EXPECT_EQ(at(6, 2), 0x00FF00u) << "right of the clip";
    EXPECT_EQ(at(2, 2), 0x00FF00u) << "left of the client area";
    DestroySurfaceDC(dc);
}

TEST(Blit, CopySurfaceConvertsAndClips) {
    Surface mono = MakeSurface(3, 2, true, 1);
    mono.SetValue(0, 0, 0);
    mono.SetValue(2, 0, 0);
    Surface screen{4, 4, false, std::vector<uint32_t>(16, 0x123456)};
    CopySurface(screen, 2, 3, mono, 0, 0, 3, 2, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(screen.pixels[3 * 4 + 2], 0xFF0000u) << "black as monoBlack";
    EXPECT_EQ(screen.pixels[3 * 4 + 3], 0x0000FFu) << "white as monoWhite";
    EXPECT_EQ(screen.pixels[2 * 4 + 2], 0x123456u) << "outside the copy";
    CopySurface(screen, -1, -1, mono, 0, 0, 3, 2, RGB(0, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(screen.pixels[0], 0xFFFFFFu) << "source (1, 1) lands on (0, 0)";
    EXPECT_EQ(screen.pixels[1], 0xFFFFFFu);
    Surface back = MakeSurface(4, 4, true);
    CopySurface(back, 0, 0, screen, 0, 0, 4, 4, 0, 0);
    EXPECT_EQ(back.Value(0, 0), 1u) << "pure white becomes white";
    EXPECT_EQ(back.Value(3, 3), 0u) << "other colours black";
}

TEST(Blit, StretchModesWhenShrinking) {
    struct Row {
        int mode;
        uint32_t result; // of shrinking black-white-white-white onto one pixel
        const char* why;
    } rows[] = {{BLACKONWHITE, 0, "black wins (the default)"},
                {WHITEONBLACK, 1, "white wins"},
                {COLORONCOLOR, 0, "the first pixel only"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas src(4, 1, true), dst(1, 1, true);
        src.Set(0, 0, 0);
        dst.Fill(r.result ^ 1u);
        EXPECT_EQ(SetStretchBltMode(dst.dc, r.mode), BLACKONWHITE);
        StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
        EXPECT_EQ(dst.At(0, 0), r.result);
    }
}

TEST(Blit, HugeStretchesStayBoundedByTheSurfaces) {
    Canvas src(8, 8, true), dst(4, 4, true);
    src.Fill(0);
    SetMapMode(src.dc, MM_ANISOTROPIC);
    SetWindowExt(src.dc, 1, 1);
    SetViewportExt(src.dc, 32767, 32767);
    // The source rectangle is about 2^31 pixels wide, almost all of it beyond the bitmap.
    EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, -32768, -32768, 65535, 65535, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dst.dc, -32768, -32768, 32767, 32767, src.dc, 0, 0, 1, 1, SRCCOPY));
    SetMapMode(src.dc, MM_TEXT);
    EXPECT_TRUE(StretchBlt(dst.dc, -32768, 0, 65535, 4, src.dc, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(dst.Count(0), 16) << "the last one covers the whole destination";
}

namespace {

constexpr COLORREF kText = RGB(200, 0, 0), kBack = RGB(0, 0, 150), kSrcBack = RGB(9, 8, 7);

struct Operation {
    DWORD rop;
    const char* why;
};
constexpr Operation kOperations[] = {
    {SRCCOPY, "copy"}, {SRCINVERT, "xor"}, {MERGECOPY, "the brush and the source"}};

// The same scatter of values on every run.
struct Scatter {
    uint32_t seed;
    uint32_t Next() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
};

// A source and a destination of scattered pixels (a third of the source in its DC's background
// colour), the destination's pixels before the blit, and the gray brush as the destination
// shows it; the destination has the brush selected and the text and background colours set.
struct BlitScene {
    Canvas src, dst, pattern;
    bool srcMono, dstMono;
    uint32_t srcBack;
    std::vector<uint32_t> old;

    BlitScene(int srcWidth, int srcHeight, bool srcIsMono, int dstWidth, int dstHeight,
              bool dstIsMono, Scatter& random)
        : src(srcWidth, srcHeight, srcIsMono), dst(dstWidth, dstHeight, dstIsMono),
          pattern(dstWidth, dstHeight, dstIsMono), srcMono(srcIsMono), dstMono(dstIsMono),
          srcBack(srcIsMono ? 1u : ColorToPixel(kSrcBack)) {
        for (int y = 0; y < srcHeight; ++y)
            for (int x = 0; x < srcWidth; ++x)
                src.Set(x, y,
                        random.Next() % 3 == 0 ? srcBack
                                               : (srcMono ? 0u : random.Next() & 0xFFFFFFu));
        for (int y = 0; y < dstHeight; ++y)
            for (int x = 0; x < dstWidth; ++x)
                dst.Set(x, y, dstMono ? random.Next() % 2 : random.Next() & 0xFFFFFFu);
        for (int y = 0; y < dstHeight; ++y)
            for (int x = 0; x < dstWidth; ++x)
                old.push_back(dst.At(x, y));
        SelectObject(dst.dc, GetStockObject(GRAY_BRUSH));
        SelectObject(pattern.dc, GetStockObject(GRAY_BRUSH));
        PatBlt(pattern.dc, 0, 0, dstWidth, dstHeight, PATCOPY);
        SetTextColor(dst.dc, kText);
        SetBkColor(dst.dc, kBack);
        SetBkColor(src.dc, kSrcBack);
    }
    ~BlitScene() { SelectObject(dst.dc, GetStockObject(WHITE_BRUSH)); }

    uint32_t Was(int x, int y) const {
        return old[static_cast<size_t>(y * dst.surface().width + x)];
    }
    // Destination pixel (x, y) after `rop` with source value v: v in the destination's format
    // (black to the text colour and white to the background one; the source DC's background
    // colour to white), combined with the pixel as it was and the brush.
    uint32_t Expected(DWORD rop, uint32_t v, int x, int y) const {
        uint32_t s = v;
        if (srcMono && !dstMono) s = ColorToPixel(v != 0 ? kBack : kText);
        if (!srcMono && dstMono) s = v == srcBack ? 1u : 0u;
        if (rop == SRCCOPY) return s;
        if (rop == SRCINVERT) return s ^ Was(x, y);
        if (rop == MERGECOPY) return s & pattern.At(x, y);
        return Was(x, y);
    }
};

} // namespace

TEST(Blit, StretchesCombineEachPixelsSourceRectangle) {
    // Every stretch against its definition: destination pixel i of a span of d takes source
    // pixels [i s / d, (i + 1) s / d) (at least one; the first only with COLORONCOLOR), those
    // beyond the source bitmap left out and a pixel with none left as it was; black wins with
    // BLACKONWHITE, white with WHITEONBLACK. Growing by whole and by broken scales, shrinking
    // (the icons: 16 x 32 onto a character cell), mirrored, partly beyond the source, in
    // every pair of formats and through raster operations with and without the brush.
    struct Geometry {
        int x, y, width, height;             // destination, device pixels
        int srcX, srcY, srcWidth, srcHeight; // source
        const char* why;
    };
    const Geometry geometries[] = {
        {1, 2, 32, 48, 0, 0, 16, 24, "twice the size"},
        {0, 0, 45, 23, 2, 1, 15, 7, "three times wide, a broken scale high"},
        {3, 1, 23, 40, 0, 0, 16, 32, "growing by a broken scale"},
        {2, 2, 9, 15, 0, 0, 16, 32, "the icon onto its cell"},
        {0, 0, 8, 12, 0, 0, 16, 24, "half the size"},
        {40, 30, -29, -17, 1, 2, 14, 20, "mirrored both ways"},
        {5, 4, 30, 30, 10, 12, 20, 20, "half of the source beyond the bitmap"},
        {-6, -3, 60, 60, 0, 0, 16, 24, "beyond the destination's edges"},
    };
    Scatter random{31};
    for (bool srcMono : {true, false})
        for (bool dstMono : {true, false})
            for (const Geometry& g : geometries)
                for (const Operation& op : kOperations)
                    for (int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR}) {
                        SCOPED_TRACE(testing::Message()
                                     << g.why << ", " << op.why << ", mode " << mode << ", "
                                     << (srcMono ? "mono" : "colour") << " onto "
                                     << (dstMono ? "mono" : "colour"));
                        BlitScene scene(20, 28, srcMono, 48, 52, dstMono, random);
                        const Canvas& src = scene.src;
                        SetStretchBltMode(scene.dst.dc, mode);
                        ASSERT_TRUE(StretchBlt(scene.dst.dc, g.x, g.y, g.width, g.height, src.dc,
                                               g.srcX, g.srcY, g.srcWidth, g.srcHeight, op.rop));
                        // Destination pixel (x, y) by the definition.
                        auto sourceSpan = [mode](int i, int d, int s, int start, int limit, int& lo,
                                                 int& hi) {
                            const int64_t a = int64_t{i} * s / d;
                            int64_t b = int64_t{i + 1} * s / d;
                            if (b <= a || mode == COLORONCOLOR) b = a + 1;
                            lo = static_cast<int>(std::max<int64_t>(start + a, 0));
                            hi = static_cast<int>(std::min<int64_t>(start + b, limit));
                        };
                        for (int y = 0; y < 52; ++y)
                            for (int x = 0; x < 48; ++x) {
                                uint32_t want = scene.Was(x, y);
                                const int dw = std::abs(g.width), dh = std::abs(g.height);
                                int i = x - (g.width < 0 ? g.x + g.width + 1 : g.x);
                                int j = y - (g.height < 0 ? g.y + g.height + 1 : g.y);
                                if (i >= 0 && i < dw && j >= 0 && j < dh) {
                                    if (g.width < 0) i = dw - 1 - i;
                                    if (g.height < 0) j = dh - 1 - j;
                                    int x0, x1, y0, y1;
                                    sourceSpan(i, dw, g.srcWidth, g.srcX, 20, x0, x1);
                                    sourceSpan(j, dh, g.srcHeight, g.srcY, 28, y0, y1);
                                    if (x0 < x1 && y0 < y1) {
                                        uint32_t v = src.At(x0, y0);
                                        for (int sy = y0; sy < y1; ++sy)
                                            for (int sx = x0; sx < x1; ++sx)
                                                v = mode == WHITEONBLACK ? v | src.At(sx, sy)
                                                                         : v & src.At(sx, sy);
                                        want = scene.Expected(op.rop, v, x, y);
                                    }
                                }
                                ASSERT_EQ(scene.dst.At(x, y), want) << "pixel " << x << "," << y;
                            }
                    }
}

TEST(Blit, UnstretchedBlocksInEveryPairOfFormats) {
    // One source pixel for each destination pixel, through a copy and through raster
    // operations with and without the brush: rows that start and end inside words on either
    // side, a source pixel converted to the destination's format first.
    constexpr int kSrcX = 5, kDstX = 60, kWidth = 140, kRows = 3;
    Scatter random{7};
    for (bool srcMono : {true, false})
        for (bool dstMono : {true, false})
            for (const Operation& op : kOperations) {
                SCOPED_TRACE(testing::Message() << op.why << ", " << (srcMono ? "mono" : "colour")
                                                << " onto " << (dstMono ? "mono" : "colour"));
                BlitScene scene(160, kRows, srcMono, 220, kRows, dstMono, random);
                ASSERT_TRUE(
                    BitBlt(scene.dst.dc, kDstX, 0, kWidth, kRows, scene.src.dc, kSrcX, 0, op.rop));
                for (int y = 0; y < kRows; ++y)
                    for (int x = 0; x < 220; ++x) {
                        const bool inside = x >= kDstX && x < kDstX + kWidth;
                        const uint32_t want =
                            inside
                                ? scene.Expected(op.rop, scene.src.At(x - kDstX + kSrcX, y), x, y)
                                : scene.Was(x, y);
                        ASSERT_EQ(scene.dst.At(x, y), want) << "pixel " << x << "," << y;
                    }
            }
}
