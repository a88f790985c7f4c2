// Lines: end points, joins, clipping far outside the surface, drawing modes and dotted pens.
#include "GdiTestSupport.h"
#include "win/gdi/GdiState.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet BlackPixels(const Canvas& c, int offsetX = 0, int offsetY = 0) {
    PixelSet out;
    const Surface& s = c.surface();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (c.At(x, y) == 0) out.insert({x - offsetX, y - offsetY});
    return out;
}

} // namespace

TEST(Lines, TheLastPointIsNotDrawn) {
    struct Row {
        POINT from, to;
        int count; // pixels drawn
        const char* why;
    } rows[] = {
        {{1, 1}, {6, 1}, 5, "horizontal, right"},
        {{6, 1}, {1, 1}, 5, "horizontal, left"},
        {{2, 0}, {2, 7}, 7, "vertical, down"},
        {{0, 0}, {7, 7}, 7, "diagonal"},
        {{7, 0}, {0, 3}, 7, "shallow, right to left"},
        {{3, 3}, {3, 3}, 0, "a line to its own start draws nothing"},
        {{3, 3}, {4, 3}, 1, "one step draws the start only"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas c(8, 8, true);
        MoveTo(c.dc, r.from.x, r.from.y);
        EXPECT_TRUE(LineTo(c.dc, r.to.x, r.to.y));
        EXPECT_EQ(c.Count(0), r.count) << c.Picture();
        if (r.count > 0) {
            EXPECT_EQ(c.At(r.from.x, r.from.y), 0u) << "start drawn";
        }
        EXPECT_NE(c.At(r.to.x, r.to.y), 0u) << "end left out";
        EXPECT_EQ(GetCurrentPosition(c.dc), static_cast<DWORD>(MAKELONG(r.to.x, r.to.y)));
    }
}

TEST(Lines, ShallowLineRoundsToTheNearestRow) {
    Canvas c(9, 3, true);
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 8, 2);
    // y = t / 4 rounded, halves towards the end point: rows 0,0,1,1,1,1,2,2 for t = 0..7.
    EXPECT_EQ(c.Picture(), "##.......\n"
                           "..####...\n"
                           "......##.\n");
}

TEST(Lines, ClosedPolylineDrawsEveryPixelOnce) {
    // With R2_NOT a pixel drawn twice would come back white: an outline drawn once everywhere,
    // with no gap at the joins, shows every pixel of the shape black.
    Canvas c(12, 12, true);
    SetROP2(c.dc, R2_NOT);
    POINT shape[] = {{1, 1}, {10, 1}, {10, 8}, {5, 10}, {1, 6}, {1, 1}};
    ASSERT_TRUE(Polyline(c.dc, shape, 6));
    PixelSet once = BlackPixels(c);

    Canvas reference(12, 12, true); // the same path, each segment drawn with its end point
    for (int i = 0; i + 1 < 6; ++i) {
        MoveTo(reference.dc, shape[i].x, shape[i].y);
        LineTo(reference.dc, shape[i + 1].x, shape[i + 1].y);
        SetPixel(reference.dc, shape[i + 1].x, shape[i + 1].y, RGB(0, 0, 0));
    }
    EXPECT_EQ(once, BlackPixels(reference)) << c.Picture() << "\n" << reference.Picture();
    for (POINT p : shape)
        EXPECT_EQ(c.At(p.x, p.y), 0u) << "corner " << p.x << "," << p.y;
}

TEST(Lines, PolylineNeedsTwoPointsAndLeavesThePositionAlone) {
    Canvas c(4, 4, true);
    POINT one[] = {{1, 1}};
    EXPECT_FALSE(Polyline(c.dc, one, 1));
    MoveTo(c.dc, 2, 3);
    POINT two[] = {{0, 0}, {3, 0}};
    EXPECT_TRUE(Polyline(c.dc, two, 2));
    EXPECT_EQ(GetCurrentPosition(c.dc), static_cast<DWORD>(MAKELONG(2, 3)));
    EXPECT_EQ(c.Count(0), 3);
}

TEST(Lines, ClippingKeepsThePixelsOfTheUnclippedLine) {
    // The same lines on a large surface and on a small window into it (through the window
    // origin) light the same pixels where they overlap.
    struct Row {
        POINT a, b;
    } rows[] = {{{-50, -7}, {90, 33}},
                {{80, -60}, {3, 70}},
                {{-100, 20}, {100, 21}},
                {{17, 17}, {17, -90}},
                {{-33, 45}, {70, -12}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.a.x << "," << r.a.y << " to " << r.b.x << "," << r.b.y);
        Canvas big(300, 300, true);
        SetViewportOrg(big.dc, 150, 150);
        MoveTo(big.dc, r.a.x, r.a.y);
        LineTo(big.dc, r.b.x, r.b.y);
        Canvas small(20, 20, true);
        SetViewportOrg(small.dc, 0, 0);
        MoveTo(small.dc, r.a.x, r.a.y);
        LineTo(small.dc, r.b.x, r.b.y);
        PixelSet expected;
        for (auto [x, y] : BlackPixels(big, 150, 150))
            if (x >= 0 && x < 20 && y >= 0 && y < 20) expected.insert({x, y});
        EXPECT_EQ(BlackPixels(small), expected);
    }
}

TEST(Lines, SixteenBitExtremesAreClippedQuickly) {
    Canvas c(64, 64, true);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExt(c.dc, 1, 1);
    SetViewportExt(c.dc, 32767, 32767); // every logical unit is 32767 pixels
    POINT far[] = {{-32768, -32768}, {32767, 32767}, {-32768, 32767}, {32767, -32768}};
    EXPECT_TRUE(Polyline(c.dc, far, 4)); // must neither loop over 2^31 pixels nor overflow
    SetMapMode(c.dc, MM_TEXT);
    MoveTo(c.dc, -32768, -32768);
    LineTo(c.dc, 32767, 32767);
    EXPECT_EQ(c.At(0, 0), 0u) << "the diagonal through the surface";
    EXPECT_EQ(c.At(63, 63), 0u);
    EXPECT_EQ(c.Count(0), 64) << "exactly the 64 diagonal pixels, no more";
}

TEST(Lines, DrawingModesCombinePenAndPixel) {
    struct Row {
        int rop2;
        COLORREF pen;
        uint32_t before, after;
        const char* why;
    } rows[] = {
        {R2_COPYPEN, RGB(255, 0, 0), 0x00FF00, 0xFF0000, "copy"},
        {R2_XORPEN, RGB(255, 0, 0), 0xFF00FF, 0x0000FF, "xor"},
        {R2_NOT, RGB(255, 0, 0), 0x123456, 0xEDCBA9, "not the pixel"},
        {R2_BLACK, RGB(255, 0, 0), 0x123456, 0x000000, "black"},
        {R2_WHITE, RGB(0, 0, 0), 0x123456, 0xFFFFFF, "white"},
        {R2_NOP, RGB(255, 0, 0), 0x123456, 0x123456, "nothing"},
        {R2_MASKPEN, RGB(255, 255, 0), 0x0F0F0F, 0x0F0F00, "and (pen 0x00FFFF on the surface)"},
        {R2_MERGEPEN, RGB(0, 0, 255), 0x010101, 0x0101FF, "or (blue is 0x0000FF on the surface)"},
        {R2_NOTCOPYPEN, RGB(255, 0, 0), 0x000000, 0x00FFFF, "inverted pen"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas c(3, 1, false);
        c.Fill(r.before);
        HPEN pen = CreatePen(PS_SOLID, 1, r.pen);
        HGDIOBJ old = SelectObject(c.dc, pen);
        SetROP2(c.dc, r.rop2);
        MoveTo(c.dc, 0, 0);
        LineTo(c.dc, 2, 0);
        EXPECT_EQ(c.At(0, 0), r.after);
        EXPECT_EQ(c.At(2, 0), r.before) << "the end point stays";
        SelectObject(c.dc, old);
        DeleteObject(pen);
    }
}

TEST(Lines, PensOnMonoSurfacesGoByBrightness) {
    struct Row {
        COLORREF colour;
        uint32_t pixel;
        const char* why;
    } rows[] = {{RGB(255, 255, 255), 1, "white"},      {RGB(0, 0, 0), 0, "black"},
                {RGB(255, 0, 0), 0, "red is dark"},    {RGB(0, 0, 255), 0, "blue is dark"},
                {RGB(192, 192, 192), 1, "light gray"}, {RGB(0, 255, 255), 1, "cyan is light"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas c(2, 1, true);
        c.Fill(r.pixel ^ 1u);
        HPEN pen = CreatePen(PS_SOLID, 1, r.colour);
        HGDIOBJ old = SelectObject(c.dc, pen);
        MoveTo(c.dc, 0, 0);
        LineTo(c.dc, 1, 0);
        EXPECT_EQ(c.At(0, 0), r.pixel);
        SelectObject(c.dc, old);
        DeleteObject(pen);
    }
}

TEST(Lines, NullPenDrawsNothingButMoves) {
    Canvas c(5, 5, true);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 4, 4);
    EXPECT_EQ(c.Count(0), 0);
    EXPECT_EQ(GetCurrentPosition(c.dc), static_cast<DWORD>(MAKELONG(4, 4)));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
}

TEST(Lines, DottedPenAlternatesPixelsAcrossJoins) {
    Canvas c(10, 3, true);
    HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, dots);
    SetBkMode(c.dc, TRANSPARENT);
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 5, 0); // five pixels: on off on off on
    LineTo(c.dc, 9, 0); // continues: off on off on
    EXPECT_EQ(c.Picture(), "#.#.#.#.#.\n"
                           "..........\n"
                           "..........\n");
    // Opaque gaps take the background colour.
    c.Fill(0);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(255, 255, 255));
    MoveTo(c.dc, 0, 2);
    LineTo(c.dc, 4, 2);
    EXPECT_EQ(c.Picture(), "##########\n"
                           "##########\n"
                           "#.#.######\n");
    SelectObject(c.dc, old);
    DeleteObject(dots);
}

TEST(Lines, WidePenCoversItsWidth) {
    Canvas c(10, 7, true);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, wide);
    MoveTo(c.dc, 2, 3);
    LineTo(c.dc, 7, 3);
    EXPECT_EQ(c.Picture(), "..........\n"
                           "..........\n"
                           ".#######..\n"
                           ".#######..\n"
                           ".#######..\n"
                           "..........\n"
                           "..........\n");
    SelectObject(c.dc, old);
    DeleteObject(wide);
}

TEST(Lines, ClippedAndUnclippedAgreeForManyLines) {
    // Lines in every direction, with ends well outside a 24 x 16 window onto a 400 x 400
    // surface: the window shows exactly the pixels the surface shows there.
    uint32_t seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range)) - range / 2;
    };
    Canvas big(400, 400, true), small(24, 16, true);
    SetViewportOrg(big.dc, 200, 200);
    for (int i = 0; i < 300; ++i) {
        POINT a{static_cast<int16_t>(next(200)), static_cast<int16_t>(next(200))};
        POINT b{static_cast<int16_t>(next(200)), static_cast<int16_t>(next(200))};
        big.Fill(1);
        small.Fill(1);
        MoveTo(big.dc, a.x, a.y);
        LineTo(big.dc, b.x, b.y);
        MoveTo(small.dc, a.x, a.y);
        LineTo(small.dc, b.x, b.y);
        PixelSet expected;
        for (auto [x, y] : BlackPixels(big, 200, 200))
            if (x >= 0 && x < 24 && y >= 0 && y < 16) expected.insert({x, y});
        ASSERT_EQ(BlackPixels(small), expected) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
}

namespace {

struct Mapping {
    int mode;
    int orgX, orgY, extX, extY;     // window
    int vOrgX, vOrgY, vExtX, vExtY; // viewport
    const char* why;
};

void Apply(HDC dc, const Mapping& m) {
    SetMapMode(dc, m.mode);
    SetWindowOrg(dc, m.orgX, m.orgY);
    SetWindowExt(dc, m.extX, m.extY);
    SetViewportOrg(dc, m.vOrgX, m.vOrgY);
    SetViewportExt(dc, m.vExtX, m.vExtY);
}

// The map's views, extents of either sign, and scales whose products leave 32 bits.
constexpr Mapping kMappings[] = {
    {MM_ANISOTROPIC, -1850, 950, 3800, 1900, 0, 0, 1024, -512, "the world at 1024 x 512"},
    {MM_ANISOTROPIC, -250, 720, 600, 380, 0, 0, 1024, -512, "Europe"},
    {MM_ANISOTROPIC, -1250, 500, 600, 250, 0, 0, 333, -217, "U.S.A., an odd size"},
    {MM_ANISOTROPIC, 7, -3, -3, 7, 5, -9, 2, 3, "negative window extent"},
    {MM_ANISOTROPIC, 0, 0, 1, 1, 100, 100, 32767, -32768, "the largest viewport extents"},
    {MM_ANISOTROPIC, -16000, 16000, 32767, -32768, 0, 0, 200, 120, "the largest window extents"},
    {MM_TEXT, 40, -20, 1, 1, -7, 11, 1, 1, "pixels with origins"},
};

} // namespace

TEST(Lines, APolylineMapsItsPointsAsEveryOtherCallDoes) {
    // A polyline maps its points once for the whole run; every point of the 16-bit range must
    // land where ToSurface, which LineTo and the rest use, puts it.
    Canvas c(8, 8, true);
    SetViewportOrg(c.dc, 0, 0);
    DeviceContext* dc = FindDc(c.dc);
    ASSERT_NE(dc, nullptr);
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.why);
        Apply(c.dc, m);
        const PointMapping mapping = MappingOf(*dc);
        for (int v = INT16_MIN; v <= INT16_MAX; ++v) {
            const SurfacePoint want = ToSurface(*dc, v, -v - 1);
            const SurfacePoint got =
                mapping.Map(static_cast<int16_t>(v), static_cast<int16_t>(-v - 1));
            ASSERT_EQ(got.x, want.x) << "x " << v;
            ASSERT_EQ(got.y, want.y) << "y " << -v - 1;
        }
    }
}

TEST(Lines, PolylineOnMonoLightsWhatLineToLightsOnColour) {
    // The coastlines' way (Polyline of a plain pen onto a packed picture, lines inside the clip
    // drawn without clipping) against LineTo on a colour surface: short and long lines in
    // every direction, many leaving the 200 x 120 picture, through each mapping.
    uint32_t seed = 99;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range)) - range / 2;
    };
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.why);
        Canvas mono(200, 120, true), colour(200, 120, false);
        Apply(mono.dc, m);
        Apply(colour.dc, m);
        // Points in a window of logical units around the picture's middle, found through
        // DPtoLP so that every mapping puts most of them on the picture.
        POINT middle{100, 60}, corner{260, 150};
        DPtoLP(mono.dc, &middle, 1);
        DPtoLP(mono.dc, &corner, 1);
        const int spanX = std::max(4, 2 * std::abs(corner.x - middle.x));
        const int spanY = std::max(4, 2 * std::abs(corner.y - middle.y));
        std::vector<POINT> points;
        int x = middle.x, y = middle.y;
        for (int i = 0; i < 400; ++i) {
            const bool jump = i % 50 == 0;
            x = std::clamp(jump ? middle.x + next(spanX) : x + next(spanX / 8 + 2), -32768, 32767);
            y = std::clamp(jump ? middle.y + next(spanY) : y + next(spanY / 8 + 2), -32768, 32767);
            points.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
        }
        ASSERT_TRUE(Polyline(mono.dc, points.data(), static_cast<int>(points.size())));
        MoveTo(colour.dc, points[0].x, points[0].y);
        for (size_t i = 1; i < points.size(); ++i)
            LineTo(colour.dc, points[i].x, points[i].y);
        const PixelSet lit = BlackPixels(mono);
        EXPECT_GT(lit.size(), 200u) << "most of the lines are on the picture";
        EXPECT_EQ(lit, BlackPixels(colour));
    }
}
