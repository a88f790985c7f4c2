// The fast drawing paths against the plain ones they stand in for: text runs on colour
// surfaces and small monochrome stretches must leave every pixel as the plain paths do, in
// each font, clipped at every side, opaque and transparent, at the program's scales.
#include "GdiTestSupport.h"

#include "win/gdi/PlainPaths.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draws with `draw` on a fresh colour canvas twice, on the fast and on the plain paths, and
// gives both pictures.
struct TwoPictures {
    std::vector<uint32_t> fast, plain;
};

TwoPictures DrawBoth(int width, int height, const std::function<void(HDC)>& draw) {
    TwoPictures out;
    for (bool plain : {false, true}) {
        UsePlainPaths(plain);
        Canvas canvas(width, height, false);
        // A patterned background, so that a transparent run that wrote its paper shows.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                canvas.Set(x, y, static_cast<uint32_t>((x * 7 + y * 13) * 0x010203u) & 0xFFFFFFu);
        draw(canvas.dc);
        (plain ? out.plain : out.fast) = canvas.surface().pixels;
    }
    UsePlainPaths(false);
    return out;
}

int FirstDifference(const TwoPictures& p) {
    for (size_t i = 0; i < p.fast.size(); ++i)
        if (p.fast[i] != p.plain[i]) return static_cast<int>(i);
    return -1;
}

HFONT UnderlinedFixedFont() {
    LOGFONT lf{};
    lf.lfHeight = 14;
    lf.lfUnderline = 1;
    lf.lfPitchAndFamily = FIXED_PITCH;
    return CreateFontIndirect(&lf);
}

} // namespace

TEST(FastTextRuns, EveryFontClipAndModeGivesThePlainPixels) {
    struct Case {
        const char* what;
        int font; // a stock font, or -1 for an underlined one
        int x, y; // where the run starts on a 40 x 24 canvas
        RECT clip;
        int mode;
    };
    const Case cases[] = {
        {"OEM label, opaque, whole", OEM_FIXED_FONT, 2, 3, {0, 0, 40, 24}, OPAQUE},
        {"OEM label, transparent", OEM_FIXED_FONT, 2, 3, {0, 0, 40, 24}, TRANSPARENT},
        {"system font, opaque", SYSTEM_FONT, 1, 2, {0, 0, 40, 24}, OPAQUE},
        {"system font, transparent", SYSTEM_FONT, 1, 2, {0, 0, 40, 24}, TRANSPARENT},
        {"ANSI fixed font", ANSI_FIXED_FONT, 0, 0, {0, 0, 40, 24}, OPAQUE},
        {"cut at the left inside a cell", OEM_FIXED_FONT, -5, 4, {3, 0, 40, 24}, OPAQUE},
        {"cut at the right inside a cell", OEM_FIXED_FONT, 2, 4, {0, 0, 29, 24}, OPAQUE},
        {"cut at the top and bottom", SYSTEM_FONT, 4, 2, {0, 6, 40, 13}, OPAQUE},
        {"cut on every side, transparent", OEM_FIXED_FONT, -3, -2, {5, 3, 27, 9}, TRANSPARENT},
        {"off the canvas to the left", OEM_FIXED_FONT, -60, 0, {0, 0, 40, 24}, OPAQUE},
        {"underlined, opaque", -1, 1, 1, {0, 0, 40, 24}, OPAQUE},
        {"underlined, transparent, cut", -1, 3, 1, {5, 0, 33, 24}, TRANSPARENT},
    };
    // Every byte value once, controls and code page characters too.
    std::string text;
    for (int c = 0; c < 256; ++c)
        text.push_back(static_cast<char>(c));
    HFONT underlined = UnderlinedFixedFont();
    for (const Case& c : cases) {
        for (size_t start = 0; start < text.size(); start += 8) {
            TwoPictures p = DrawBoth(40, 24, [&](HDC dc) {
                SelectObject(dc, c.font < 0 ? static_cast<HGDIOBJ>(underlined)
                                            : GetStockObject(c.font));
                SetTextColor(dc, RGB(200, 0, 0));
                SetBkColor(dc, RGB(240, 240, 16));
                SetBkMode(dc, c.mode);
                IntersectClipRect(dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
                TextOut(dc, c.x, c.y, text.data() + start, 8);
            });
            ASSERT_EQ(FirstDifference(p), -1) << c.what << ", characters from " << start;
        }
    }
    DeleteObject(underlined);
}

TEST(FastTextRuns, TabbedAndLaidOutTextGivesThePlainPixels) {
    TwoPictures p = DrawBoth(120, 60, [](HDC dc) {
        SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
        SetBkMode(dc, OPAQUE);
        int16_t stops[] = {20, 64};
        TabbedTextOut(dc, 3, 2, "AOS\t12:03\tLOS", 13, 2, stops, 3);
        RECT box{5, 20, 100, 58};
        DrawText(dc, "&Select all the satellites shown", -1, &box, DT_WORDBREAK | DT_CENTER);
    });
    EXPECT_EQ(FirstDifference(p), -1);
}

TEST(FastStretches, SmallMonochromePicturesGiveThePlainPixels) {
    // A 16 x 32 picture with a pattern that tells every source pixel apart from its
    // neighbours' combinations.
    HBITMAP picture = CreateBitmap(16, 32, 1, 1, nullptr);
    Surface* s = BitmapSurface(picture);
    std::srand(26);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            s->SetValue(x, y, (std::rand() % 3) != 0 ? 1u : 0u);
    HDC source = CreateCompatibleDC(0);
    HGDIOBJ before = SelectObject(source, picture);

    struct Case {
        const char* what;
        int x, y, w, h;     // destination on a 64 x 80 canvas
        int sx, sy, sw, sh; // source
        int mode;
        RECT clip;
    };
    const RECT all{0, 0, 64, 80};
    const Case cases[] = {
        {"the icon's corner: 16 x 32 into 9 x 15", 0, 0, 9, 15, 0, 0, 16, 32, BLACKONWHITE, all},
        {"white on black", 0, 0, 9, 15, 0, 0, 16, 32, WHITEONBLACK, all},
        {"colour on colour", 0, 0, 9, 15, 0, 0, 16, 32, COLORONCOLOR, all},
        {"scale 2: 16 x 32 into 18 x 30", 3, 4, 18, 30, 0, 0, 16, 32, BLACKONWHITE, all},
        {"scale 3: enlarged three times", 1, 1, 48, 78, 0, 0, 16, 26, BLACKONWHITE, all},
        {"mirrored both ways", 30, 40, -9, -15, 0, 0, 16, 32, BLACKONWHITE, all},
        {"mirrored source", 2, 2, 9, 15, 15, 31, -16, -32, WHITEONBLACK, all},
        {"part of the source", 5, 5, 7, 7, 4, 11, 8, 9, BLACKONWHITE, all},
        {"source beyond the picture", 0, 0, 20, 20, -4, 20, 20, 20, BLACKONWHITE, all},
        {"clipped on every side", -3, -4, 30, 40, 0, 0, 16, 32, BLACKONWHITE, {2, 3, 20, 25}},
        {"off the canvas", 60, 76, 9, 15, 0, 0, 16, 32, BLACKONWHITE, all},
    };
    for (const Case& c : cases) {
        TwoPictures p = DrawBoth(64, 80, [&](HDC dc) {
            SetTextColor(dc, RGB(0, 0, 128));
            SetBkColor(dc, RGB(255, 255, 200));
            SetStretchBltMode(dc, c.mode);
            IntersectClipRect(dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            StretchBlt(dc, c.x, c.y, c.w, c.h, source, c.sx, c.sy, c.sw, c.sh, SRCCOPY);
            // Again in the same geometry: the second draw takes the kept maps.
            StretchBlt(dc, c.x, c.y, c.w, c.h, source, c.sx, c.sy, c.sw, c.sh, SRCCOPY);
        });
        EXPECT_EQ(FirstDifference(p), -1) << c.what;
    }
    SelectObject(source, before);
    DeleteDC(source);
    DeleteObject(picture);
}
