// Mapping modes: the map projection of the world and regional maps, and the rounding rule.
#include "GdiTestSupport.h"

namespace {

// Checks how a DC's window and viewport settings turn logical points into pixels and back.
// SetMapping loads a MapRow into a DC; the tests then convert points in place with LPtoDP or
// DPtoLP, or draw on a Canvas and look for black pixels where LPtoDP says they belong. Other tests
// call the setters directly and read back the old or current values, two 16-bit halves in one
// DWORD.
struct MapRow {
    int orgX, orgY, extX, extY; // window origin and extent, map units
    int width, height;          // map window, pixels
};

// Sets the mode, both origins and both extents, so one DC can go from row to row with nothing
// carried over. The mode comes first because MM_TEXT ignores extents. The viewport height is
// negated since map units grow northwards and pixel rows grow downwards.
void SetMapping(HDC dc, const MapRow& m) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, m.orgX, m.orgY);
    SetWindowExt(dc, m.extX, m.extY);
    SetViewportOrg(dc, 0, 0);
    SetViewportExt(dc, m.width, -m.height);
}

// Five units to a pixel on both axes: x = (X + 1850) / 5 and y = (950 - Y) / 5.
constexpr MapRow kWorld760{-1850, 950, 3800, 1900, 760, 380};
constexpr MapRow kEurope{-250, 720, 600, 380, 600, 380};
// Odd coordinates fall exactly on half a pixel here, which the other two maps cannot show with
// whole units.
constexpr MapRow kHalf{0, 0, 2, 2, 1, 1}; // two units a pixel

} // namespace

// For 180 E 90 N on the world map, (1800 + 1850) / 5 = 730 and (950 - 900) / 5 = 10. Halves go
// towards the larger number, not away from zero, so 0.5 becomes 1 but -0.5 becomes 0.
TEST(MapMode, MapPointsLandOnTheirPixels) {
    struct Row {
        MapRow map;
        POINT in, out;
        const char* why;
    } rows[] = {
        {kWorld760, {0, 0}, {370, 190}, "world 760x380: 0 E 0 N"},
        {kWorld760, {1800, 900}, {730, 10}, "world: 180 E 90 N"},
        {kWorld760, {-1800, -900}, {10, 370}, "world: 180 W 90 S"},
        {kWorld760, {-1850, 950}, {0, 0}, "world: the window origin is the top left pixel"},
        {kEurope, {-250, 720}, {0, 0}, "Europe: 25 W 72 N is the top left pixel"},
        {kEurope, {350, 340}, {600, 380}, "Europe: 35 E 34 N is the bottom right corner"},
        {{-1250, 500, 600, 250, 600, 250}, {-950, 375}, {300, 125}, "U.S.A. middle"},
        // Rounding: nearest pixel, halves up. 1 map unit is 0.2 pixel on the world map.
        {kWorld760, {-1848, 950}, {0, 0}, "0.4 pixel rounds down"},
        {kWorld760, {-1847, 950}, {1, 0}, "0.6 pixel rounds up"},
        {kWorld760, {-1855, 950}, {-1, 0}, "-1.0 pixel left of the map"},
        {kWorld760, {-1852, 950}, {0, 0}, "-0.4 pixel rounds up to 0"},
        {kWorld760, {-1853, 950}, {-1, 0}, "-0.6 pixel rounds down to -1"},
        {kHalf, {1, 1}, {1, 0}, "half a pixel goes up: x 0.5 becomes 1, y -0.5 becomes 0"},
        {kHalf, {-1, -1}, {0, 1}, "x -0.5 becomes 0, y 0.5 becomes 1"},
    };
    HDC dc = CreateCompatibleDC(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        SetMapping(dc, r.map);
        // LPtoDP overwrites its points, so the row's input is copied first.
        POINT p = r.in;
        ASSERT_TRUE(LPtoDP(dc, &p, 1));
        EXPECT_EQ(p.x, r.out.x);
        EXPECT_EQ(p.y, r.out.y);
    }
    DeleteDC(dc);
}

TEST(MapMode, PrimitivesUseTheSameRuleAsLPtoDP) {
    Canvas c(760, 380, true);
    SetMapping(c.dc, kWorld760);
    // The last two marks need rounding: (-1847, 949) is 0.6, 0.2 and lands on (1, 0); (123, -456)
    // is 394.6, 281.2 and lands on (395, 281).
    POINT marks[] = {{0, 0}, {1800, 900}, {-1800, -900}, {-1847, 949}, {123, -456}};
    for (POINT m : marks) {
        SetPixel(c.dc, m.x, m.y, RGB(0, 0, 0));
        POINT p = m;
        LPtoDP(c.dc, &p, 1);
        EXPECT_EQ(c.At(p.x, p.y), 0u) << "SetPixel at " << m.x << "," << m.y;
    }
    // Five marks on five different pixels: a stray or misplaced pixel would change the count.
    EXPECT_EQ(c.Count(0), 5);
}

TEST(MapMode, DPtoLPInvertsTheMapping) {
    HDC dc = CreateCompatibleDC(0);
    SetMapping(dc, kWorld760);
    POINT p[] = {{370, 190}, {0, 0}, {760, 380}};
    ASSERT_TRUE(DPtoLP(dc, p, 3));
    EXPECT_EQ(p[0].x, 0);
    EXPECT_EQ(p[0].y, 0);
    EXPECT_EQ(p[1].x, -1850);
    EXPECT_EQ(p[1].y, 950);
    // 760 pixels of 5 units each, from -1850, end at 1950.
    EXPECT_EQ(p[2].x, 1950);
    EXPECT_EQ(p[2].y, -950);
    DeleteDC(dc);
}

TEST(MapMode, SettersReturnTheOldValuesPacked) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(SetWindowOrg(dc, -1850, 950), 0u);
    DWORD old = SetWindowOrg(dc, 0, 0);
    // Each half is unsigned as packed; the cast to int16_t brings the minus sign back.
    EXPECT_EQ(static_cast<int16_t>(LOWORD(old)), -1850);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(old)), 950);
    EXPECT_EQ(SetWindowExt(dc, 3800, 1900), static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(SetViewportExt(dc, 760, -380), static_cast<DWORD>(MAKELONG(1, 1)));
    old = SetViewportExt(dc, 1, 1);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(old)), -380);
    EXPECT_EQ(SetViewportOrg(dc, 3, 4), 0u);
    EXPECT_EQ(GetViewportOrg(dc), static_cast<DWORD>(MAKELONG(3, 4)));
    EXPECT_EQ(SetMapMode(dc, 99), 0) << "unknown modes are refused";
    EXPECT_EQ(GetMapMode(dc), MM_ANISOTROPIC);
    DeleteDC(dc);
}

TEST(MapMode, ResettingToTextModeGivesPixels) {
    HDC dc = CreateCompatibleDC(0);
    SetMapping(dc, kWorld760);
    // The map code's ResetMapping: origins 0, extents 1, then MM_TEXT.
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, 1, 1);
    SetViewportOrg(dc, 0, 0);
    SetViewportExt(dc, 1, 1);
    SetMapMode(dc, MM_TEXT);
    POINT p{123, -45};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, -45);
    // Extents set in MM_TEXT are dropped, so a reset has to set them to 1 before it changes the
    // mode.
    SetWindowExt(dc, 10, 10);
    EXPECT_EQ(GetWindowExt(dc), static_cast<DWORD>(MAKELONG(1, 1))) << "ignored in MM_TEXT";
    EXPECT_EQ(GetWindowExt(dc), static_cast<DWORD>(MAKELONG(1, 1)));
    DeleteDC(dc);
}

TEST(MapMode, ExtremesClampInsteadOfOverflowing) {
    HDC dc = CreateCompatibleDC(0);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 32767, -32768);
    EXPECT_EQ(GetViewportExt(dc), static_cast<DWORD>(MAKELONG(32767, static_cast<WORD>(-32768))));
    // One zero refuses the whole pair: the valid 5 is not taken either, and no later mapping
    // divides by zero.
    SetWindowExt(dc, 0, 5);
    EXPECT_EQ(GetWindowExt(dc), static_cast<DWORD>(MAKELONG(1, 1))) << "zero extent refused";
    // Both products are about -2^30, far below the 16-bit range, so both coordinates stop at
    // -32768.
    POINT p{-32768, 32767};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, -32768);
    EXPECT_EQ(p.y, -32768);
    DeleteDC(dc);
}

// The requested scales are 4 across and 2 down. The smaller one wins, so the width shrinks from
// 400 to 200, while the height keeps its size and its sign.
TEST(MapMode, IsotropicKeepsOneScale) {
    HDC dc = CreateCompatibleDC(0);
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExt(dc, 100, 100);
    SetViewportExt(dc, 400, -200);
    EXPECT_EQ(GetViewportExt(dc), static_cast<DWORD>(MAKELONG(200, static_cast<WORD>(-200))));
    DeleteDC(dc);
}
