// The window manager's DCs: drawing into a window surface at the client offset, clipped to
// the paint area, with the defaults of a new DC (MM_TEXT, black text on white, opaque).
#include "GdiTestSupport.h"

TEST(SurfaceDc, DrawsAtTheOriginAndClipsToTheGivenRectangle) {
    Surface window{12, 10, false, std::vector<uint32_t>(120, 0x00FF00)};
    // The numbers 2, 3 are the surface position of device (0, 0). The clip is given in surface
    // coordinates, not relative to that origin: columns 2 to 7 and rows 3 to 6.
    HDC dc = CreateSurfaceDC(&window, 2, 3, RECT{2, 3, 8, 7});
    ASSERT_NE(dc, 0);
    // Reaches beyond the surface on all sides: device -5 is surface x -3, and 50 is past the right
    // edge. Only the clip keeps the fill within the pixel vector.
    RECT all{-5, -5, 50, 50};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 2 && x < 8 && y >= 3 && y < 7;
            EXPECT_EQ(window.pixels[static_cast<size_t>(y * 12 + x)], inside ? 0u : 0x00FF00u)
                << x << "," << y;
        }
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0)) << "device (0, 0)";
    EXPECT_EQ(window.pixels[3 * 12 + 2], 0xFF0000u) << "is surface (2, 3)";
    EXPECT_EQ(DCSurface(dc), &window);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    DestroySurfaceDC(dc);
}

TEST(SurfaceDc, ClipAndOriginCanChange) {
    Surface window{8, 1, false, std::vector<uint32_t>(8, 0xFFFFFF)};
    HDC dc = CreateSurfaceDC(&window, 0, 0, RECT{0, 0, 2, 1});
    // The new clip replaces the old one and is not intersected with it; otherwise columns 0 to 1
    // and 4 to 5 would have nothing in common and no pixel could be drawn. It stays in surface
    // coordinates when the origin moves afterwards.
    SetSurfaceDCClip(dc, RECT{4, 0, 6, 1});
    SetSurfaceDCOrigin(dc, 4, 0);
    SetPixel(dc, 0, 0, RGB(0, 0, 0));
    SetPixel(dc, 1, 0, RGB(0, 0, 0));
    SetPixel(dc, 2, 0, RGB(0, 0, 0)); // surface x 6: outside the new clip
    EXPECT_EQ(window.pixels[4], 0u);
    EXPECT_EQ(window.pixels[5], 0u);
    EXPECT_EQ(window.pixels[6], 0xFFFFFFu);
    EXPECT_EQ(window.pixels[0], 0xFFFFFFu);
    RECT clip{-20, -20, 20, 20}; // a clip beyond the surface is narrowed to it
    SetSurfaceDCClip(dc, clip);
    SetSurfaceDCOrigin(dc, 0, 0);
    // The surface ends at x = 7. Had the clip been kept as far as 20, this write would land behind
    // the end of the pixel vector.
    EXPECT_EQ(SetPixel(dc, 8, 0, 0), CLR_INVALID);
    DestroySurfaceDC(dc);
}

TEST(SurfaceDc, StartsWithTheDefaultsOfANewDc) {
    Surface window{4, 4, false, std::vector<uint32_t>(16, 0)};
    HDC dc = CreateSurfaceDC(&window, 0, 0, RECT{0, 0, 4, 4});
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    // SelectObject returns the object it replaces, so these three calls read the defaults by
    // selecting something else.
    EXPECT_EQ(SelectObject(dc, GetStockObject(OEM_FIXED_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
    // The refused DeleteDC must leave the DC intact, because DestroySurfaceDC still has to end it.
    EXPECT_FALSE(DeleteDC(dc)) << "a window DC is released by its owner, not deleted";
    DestroySurfaceDC(dc);
}

TEST(SurfaceDc, DestroyingLetsGoOfSelectedObjects) {
    Surface window{4, 4, false, std::vector<uint32_t>(16, 0)};
    HDC dc = CreateSurfaceDC(&window, 0, 0, RECT{0, 0, 4, 4});
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    SelectObject(dc, pen);
    // After SaveDC the pen is held twice, by the current state and by the saved one. Destroying
    // the DC must let go of both, or the later DeleteObject would still fail.
    SaveDC(dc);
    EXPECT_FALSE(DeleteObject(pen));
    DestroySurfaceDC(dc);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID) << "the DC is gone";
}

TEST(SurfaceDc, ASurfaceWithoutItsPixelsIsDrawnOnNowhere) {
    Surface broken{16, 16, false, std::vector<uint32_t>(10, 0)}; // fewer pixels than 16 x 16
    HDC dc = CreateSurfaceDC(&broken, 0, 0, RECT{0, 0, 16, 16});
    RECT all{0, 0, 16, 16};
    // White on a surface of zeros: a single pixel written would show in the check below.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOut(dc, 0, 0, "x", 1);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    Surface screen{16, 16, false, std::vector<uint32_t>(256, 0)};
    CopySurface(screen, 0, 0, broken, 0, 0, 16, 16, 0, 0xFFFFFF);
    HDC good = CreateSurfaceDC(&screen, 0, 0, RECT{0, 0, 16, 16});
    // The blit reports success although its source has no usable pixels, and the target must stay
    // as it was. Callers can't tell from the result that nothing was copied.
    EXPECT_TRUE(BitBlt(good, 0, 0, 16, 16, dc, 0, 0, SRCCOPY));
    for (uint32_t p : broken.pixels)
        EXPECT_EQ(p, 0u);
    for (uint32_t p : screen.pixels)
        EXPECT_EQ(p, 0u);
    DestroySurfaceDC(good);
    DestroySurfaceDC(dc);
}
