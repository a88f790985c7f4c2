// Rectangles and patterns: Rectangle, FillRect, FrameRect, PatBlt, the gray brush, focus marks.
#include "GdiTestSupport.h"

// Rectangle leaves out its right and bottom coordinates: (1, 1, 7, 5) draws on columns 1 to 6 and
// rows 1 to 4. A null brush must leave the inside as it was, neither cleared nor filled.
TEST(Rects, RectangleWithNullBrushIsAnOutlineOnly) {
    Canvas c(8, 6, true);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    c.Set(3, 3, 0); // a pixel inside must survive
    EXPECT_TRUE(Rectangle(c.dc, 1, 1, 7, 5));
    EXPECT_EQ(c.Picture(), "........\n"
                           ".######.\n"
                           ".#....#.\n"
                           ".#.#..#.\n"
                           ".######.\n"
                           "........\n");
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(Rects, RectangleFillsTheInsideWithTheBrush) {
    Canvas c(6, 5, true);
    // With a black ground, the white inside can only come from the brush. Column 5 and row 4 lie
    // outside the rectangle and simply stay black, so they look like a thicker border in the
    // picture.
    c.Fill(0);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    Rectangle(c.dc, 0, 0, 5, 4);
    EXPECT_EQ(c.Picture(), "######\n"
                           "#...##\n"
                           "#...##\n"
                           "######\n"
                           "######\n");
}

TEST(Rects, TheWorldFrameInMapUnits) {
    // The map's frame: Rectangle(-1800, -900, 1800, 900) in the world projection of a 760 x 380
    // window runs through the pixels that LPtoDP gives for its corners.
    Canvas c(760, 380, true);
    // The mapping mode comes first, because the extents take effect only in a scalable mode. The
    // negative viewport height turns the y axis upwards. Five units make one pixel: x = (-1800 +
    // 1850) * 760 / 3800 = 10, and y = (900 - 950) * -380 / 1900 = 10.
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowOrg(c.dc, -1850, 950);
    SetWindowExt(c.dc, 3800, 1900);
    SetViewportExt(c.dc, 760, -380);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, -1800, -900, 1800, 900);
    // Device corners (10, 370) and (730, 10): the outline covers columns 10..729, rows 10..369.
    EXPECT_EQ(c.At(10, 10), 0u);
    EXPECT_EQ(c.At(729, 369), 0u);
    EXPECT_EQ(c.At(730, 10), 1u);
    EXPECT_EQ(c.At(10, 370), 1u);
    EXPECT_EQ(c.At(370, 190), 1u) << "not filled";
    // Top and bottom rows have 720 pixels apiece. The two sides add only 360 - 2 = 358 rows, since
    // the corners already belong to the horizontal edges.
    EXPECT_EQ(c.Count(0), 2 * 720 + 2 * 358);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(Rects, FillRectExcludesRightAndBottomAndIgnoresThePen) {
    Canvas c(6, 4, true);
    RECT r{1, 1, 4, 3};
    EXPECT_TRUE(FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(c.Picture(), "......\n"
                           ".###..\n"
                           ".###..\n"
                           "......\n");
    // Both kinds of handle pass through the same cast, so the compiler can't tell them apart and
    // FillRect itself has to refuse the wrong kind at run time.
    EXPECT_FALSE(FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_PEN))))
        << "a pen is no brush";
}

TEST(Rects, FrameRectDrawsOnePixelInside) {
    Canvas c(6, 5, false);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The frame lies wholly within the rectangle, on columns 0 to 4 and rows 0 to 3, so the last
    // column and the last row of the canvas must stay white.
    RECT r{0, 0, 5, 4};
    FrameRect(c.dc, &r, red);
    const char* rows[] = {"rrrrr.", "r...r.", "r...r.", "rrrrr.", "......"};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(c.At(x, y), rows[y][x] == 'r' ? 0xFF0000u : 0xFFFFFFu)
                << "pixel " << x << "," << y;
    // FrameRect takes the brush as an argument. It was never selected into the DC, so it can be
    // deleted without putting another one back first.
    DeleteObject(red);
}

TEST(Rects, GrayBrushIsACheckerboardAlignedToTheSurface) {
    // The same pattern, white where x + y is even, on both kinds of surface and for fills that
    // start at odd and even places: neighbouring fills join without a seam.
    for (bool mono : {true, false}) {
        SCOPED_TRACE(mono ? "mono" : "colour");
        Canvas c(9, 7, mono);
        HBRUSH gray = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        // Together the three rectangles cover the 9 x 7 canvas: 28 + 15 + 24 pixels, less the 4
        // that a and d share in column 3, make 63. The shared pixels are painted twice and must
        // get the same values both times.
        RECT a{0, 0, 4, 7}, b{4, 0, 9, 3}, d{3, 3, 9, 7};
        FillRect(c.dc, &a, gray);
        FillRect(c.dc, &b, gray);
        FillRect(c.dc, &d, gray);
        // A mono canvas reads back pixel bits, a colour one 0x00RRGGBB values. Black is 0 on both,
        // so only white needs two forms.
        uint32_t white = mono ? 1u : 0xFFFFFFu;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(c.At(x, y), (x + y) % 2 == 0 ? white : 0u) << x << "," << y;
    }
}

TEST(Rects, BrushOriginShiftsThePattern) {
    Canvas c(4, 1, true);
    // The origin must be set before the fill that uses it. Pixel (0, 0) now takes the pattern's
    // place at x - 1 = -1, which is odd and so black; with the origin at 0 the row would read
    // \".#.#\".
    SetBrushOrg(c.dc, 1, 0);
    RECT r{0, 0, 4, 1};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(c.Picture(), "#.#.\n");
}

TEST(Rects, LightAndDarkGraysDitherOnMono) {
    Canvas c(8, 8, true);
    RECT r{0, 0, 8, 8};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    // The count fixes the density, 48 of 64 pixels, but not how the dots are arranged.
    EXPECT_EQ(c.Count(1), 48) << "75 % white";
    // No clearing is needed between the fills: a dithered brush writes its black pixels as well as
    // its white ones, so the second pattern fully replaces the first.
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    EXPECT_EQ(c.Count(1), 16) << "25 % white";
    Canvas colour(2, 2, false);
    RECT q{0, 0, 2, 2};
    FillRect(colour.dc, &q, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_EQ(colour.Count(0xC0C0C0), 4) << "solid light gray on colour";
}

TEST(Rects, PatBltOperations) {
    // A row gives the colour of the ground and the colour that the operation must leave in the
    // blitted pixels. DSTINVERT flips the 24 colour bits: 0xFFFFFF - 0x123456 = 0xEDCBA9.
    // PATINVERT starts from the brush's own blue, so the xor gives 0.
    struct Row {
        DWORD rop;
        uint32_t before, after;
        const char* why;
    } rows[] = {
        {WHITENESS, 0x123456, 0xFFFFFF, "whiteness"},
        {BLACKNESS, 0x123456, 0x000000, "blackness"},
        {DSTINVERT, 0x123456, 0xEDCBA9, "invert"},
        {PATCOPY, 0x123456, 0x0000FF, "the blue brush"},
        {PATINVERT, 0x0000FF, 0x000000, "brush xor pixel"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // A new canvas for each operation keeps one result from becoming the ground of the next.
        Canvas c(3, 2, false);
        c.Fill(r.before);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ old = SelectObject(c.dc, blue);
        // The last coordinates are a width and a height, not a corner: x 1, width 2, height 1
        // touches just (1, 0) and (2, 0). The neighbours to the left and below show that nothing
        // spills over.
        EXPECT_TRUE(PatBlt(c.dc, 1, 0, 2, 1, r.rop));
        EXPECT_EQ(c.At(1, 0), r.after);
        EXPECT_EQ(c.At(2, 0), r.after);
        EXPECT_EQ(c.At(0, 0), r.before) << "outside";
        EXPECT_EQ(c.At(1, 1), r.before) << "below";
        // The old brush goes back before the deletion, since an object that is still selected in a
        // DC can't be deleted.
        SelectObject(c.dc, old);
        DeleteObject(blue);
    }
    Canvas c(2, 2, true);
    EXPECT_FALSE(PatBlt(c.dc, 0, 0, 2, 2, SRCCOPY)) << "PatBlt has no source";
}

TEST(Rects, FocusRectIsDottedAndUndoesItself) {
    Canvas c(6, 5, true);
    RECT r{0, 0, 6, 5};
    DrawFocusRect(c.dc, &r);
    // The dots are the frame pixels whose x + y is even.
    EXPECT_EQ(c.Picture(), "#.#.#.\n"
                           ".....#\n"
                           "#.....\n"
                           ".....#\n"
                           "#.#.#.\n");
    // The dots are drawn by inverting pixels, so the same rectangle drawn again flips the same
    // dots back. This works only if the rectangle and the picture beneath haven't changed in
    // between.
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.Count(0), 0);
}

TEST(Rects, InvertRectAndPixels) {
    Canvas c(3, 3, false);
    RECT r{1, 1, 3, 3};
    InvertRect(c.dc, &r);
    // The canvas starts white, and columns 1 and 2 of rows 1 and 2 turn black: 2 x 2 pixels.
    EXPECT_EQ(c.Count(0), 4);
    EXPECT_EQ(SetPixel(c.dc, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(c.At(0, 0), 0x010203u) << "COLORREF 0x00BBGGRR becomes 0x00RRGGBB";
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(1, 2, 3));
    // Column 3 is the first one past a canvas 3 pixels wide. Reads and writes outside the surface
    // report CLR_INVALID instead of a colour.
    EXPECT_EQ(GetPixel(c.dc, 3, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc, -1, 0, 0), CLR_INVALID);
    Canvas m(1, 1, true);
    // A mono surface holds only black and white, so the light gray is stored as white. SetPixel
    // returns the colour that was stored, not the one asked for.
    EXPECT_EQ(SetPixel(m.dc, 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255)) << "the colour set";
}

TEST(Rects, ClipRectNarrowsDrawing) {
    Canvas c(6, 1, true);
    // The return value tells the shape of the resulting clip region: one plain rectangle. The fill
    // below covers the full row, yet only columns 2 and 3 may change.
    EXPECT_EQ(IntersectClipRect(c.dc, 2, 0, 4, 1), SIMPLEREGION);
    RECT r{0, 0, 6, 1};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.Picture(), "..##..\n");
    RECT box{};
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 4);
}

TEST(Rects, PatternBrushTakesTheTextAndBackgroundColours) {
    // An 8 x 8 mono picture with one black pixel at (1, 0): the brush repeats it every 8 pixels,
    // its black in the text colour and its white in the background colour.
    uint8_t bits[16] = {};
    // Scan lines of a bitmap passed to CreateBitmap are padded to 16 bits, so row y starts at byte
    // y * 2. The 8 pixels use the first byte, and the second is padding.
    for (int y = 0; y < 8; ++y)
        bits[y * 2] = 0xFF;
    // 0xBF is 10111111 in binary. The highest bit is the leftmost pixel, so the one clear bit is
    // the pixel at x = 1.
    bits[0] = 0xBF;
    HBITMAP picture = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(picture);
    ASSERT_NE(brush, 0);
    // The picture is deleted before the brush is first used, so the fill below works only if the
    // brush doesn't depend on the bitmap handle.
    EXPECT_TRUE(DeleteObject(picture)) << "the brush keeps its own copy";
    Canvas c(16, 2, false);
    SetTextColor(c.dc, RGB(255, 0, 0));
    SetBkColor(c.dc, RGB(0, 0, 255));
    RECT r{0, 0, 16, 2};
    FillRect(c.dc, &r, brush);
    EXPECT_EQ(c.At(1, 0), 0xFF0000u);
    EXPECT_EQ(c.At(9, 0), 0xFF0000u);
    EXPECT_EQ(c.At(0, 0), 0x0000FFu);
    EXPECT_EQ(c.At(1, 1), 0x0000FFu);
    // In a 16 x 2 area the black pixel comes up at x = 1 and x = 9 of row 0. Row 1 takes the
    // pattern's second row, which has none.
    EXPECT_EQ(c.Count(0xFF0000), 2);
    DeleteObject(brush);
}

TEST(Rects, RectangleFillsThroughEachDrawingModeAsThePenDraws) {
    // Every drawing mode combines a rectangle's brush with the picture as it combines a pen of
    // the same colour: the inside of a Rectangle (null pen) and a line over the same pixels
    // must agree, on varied colour pixels and on a packed picture crossing a word edge.
    constexpr COLORREF kInk = RGB(0x35, 0xC8, 0x5A);
    // Gives a different 24-bit colour at each step, so the modes meet many bit combinations. The
    // mask drops what lies above the colour, because pixels read back have only those 24 bits.
    auto background = [](int x) { return static_cast<uint32_t>(x) * 0x2F1D3Bu & 0xFFFFFFu; };
    // The mode numbers are consecutive, so this loop runs through the 16 binary raster operations,
    // both ends included.
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        for (bool mono : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (mono ? ", mono" : ", colour"));
            constexpr int kWidth = 80;
            Canvas filled(kWidth, 1, mono), drawn(kWidth, 1, mono);
            for (int x = 0; x < kWidth; ++x) {
                // On mono this gives runs of three: x 0 to 2 are black, 3 to 5 white, 6 to 8 black
                // and so on. For x = 5, 35 / 3 is 11, which is odd.
                const uint32_t v = mono ? (x * 7 / 3) % 2 : background(x);
                filled.Set(x, 0, v);
                drawn.Set(x, 0, v);
            }
            HBRUSH brush = CreateSolidBrush(kInk);
            HPEN pen = CreatePen(PS_SOLID, 1, kInk);
            SelectObject(filled.dc, brush);
            SelectObject(filled.dc, GetStockObject(NULL_PEN));
            SelectObject(drawn.dc, pen);
            SetROP2(filled.dc, mode);
            SetROP2(drawn.dc, mode);
            // Rectangle leaves out its right edge and LineTo its end point, so both calls cover
            // columns 3 to 74. The comparison also takes in the columns on either side, where both
            // canvases must still show the background.
            Rectangle(filled.dc, 3, 0, 75, 1);
            MoveTo(drawn.dc, 3, 0);
            LineTo(drawn.dc, 75, 0);
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(filled.At(x, 0), drawn.At(x, 0)) << "pixel " << x;
            // Stock objects replace the brush and the pen before they are deleted, as a selected
            // object can't be deleted. The null pen needs no deletion because it is a stock
            // object.
            SelectObject(filled.dc, GetStockObject(WHITE_BRUSH));
            SelectObject(filled.dc, GetStockObject(BLACK_PEN));
            SelectObject(drawn.dc, GetStockObject(BLACK_PEN));
            DeleteObject(brush);
            DeleteObject(pen);
        }
    }
}
