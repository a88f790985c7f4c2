// Objects and DCs: stock objects, selection, deletion, bitmaps and saved DC states.
#include "GdiTestSupport.h"

#include <vector>

// Follows drawing object handles from creation through selection into a DC to deletion, and checks
// that stale ones are refused. SelectObject ties the tests together: it returns the object it
// displaces, which the tests compare or keep so that they can put it back. An object that a DC
// still holds cannot be deleted, so cleanup first selects something else or deletes the DC, and
// then deletes the object. Saved DC states and bitmaps get cases of their own, and the last test
// fills the whole handle table and empties it again.
TEST(Objects, StockObjectsAreDistinctAndKnown) {
    struct Row {
        int index;
        const char* why;
    } rows[] = {{WHITE_BRUSH, "white brush"},
                {LTGRAY_BRUSH, "light gray"},
                {GRAY_BRUSH, "gray"},
                {DKGRAY_BRUSH, "dark gray"},
                {BLACK_BRUSH, "black brush"},
                {NULL_BRUSH, "null brush"},
                {WHITE_PEN, "white pen"},
                {BLACK_PEN, "black pen"},
                {NULL_PEN, "null pen"},
                {OEM_FIXED_FONT, "OEM font"},
                {ANSI_FIXED_FONT, "ANSI fixed"},
                {SYSTEM_FONT, "system font"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        HGDIOBJ h = GetStockObject(r.index);
        EXPECT_NE(h, 0);
        EXPECT_EQ(GetStockObject(r.index), h) << "the same handle every time";
    }
    EXPECT_NE(GetStockObject(BLACK_PEN), GetStockObject(WHITE_PEN));
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    // Index 9 lies in the gap between the last stock pen (8) and the first stock font (10), so a
    // lookup that merely checks the upper bound would not be enough.
    EXPECT_EQ(GetStockObject(9), 0) << "no stock object there";
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(GetStockObject(99), 0);
}

// Pen, brush and font are separate slots in the DC: selecting the blue brush after the red pen
// returns the white brush, not the pen.
TEST(Objects, SelectObjectReturnsThePreviousOfItsKind) {
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(dc, 0);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN)) << "a new DC has the black pen";
    EXPECT_EQ(SelectObject(dc, blue), GetStockObject(WHITE_BRUSH)) << "and the white brush";
    EXPECT_EQ(SelectObject(dc, GetStockObject(OEM_FIXED_FONT)), GetStockObject(SYSTEM_FONT));
    // Selecting the null pen and null brush also takes red and blue out of the DC, which the two
    // DeleteObject calls below depend on.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), red);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), blue);
    EXPECT_EQ(SelectObject(dc, 0), 0) << "no object";
    EXPECT_EQ(SelectObject(0, red), 0) << "no DC";
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(Objects, DeleteObjectRefusesSelectedStockAndStaleObjects) {
    HDC dc = CreateCompatibleDC(0);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    EXPECT_FALSE(DeleteObject(pen)) << "selected pen";
    EXPECT_FALSE(DeleteObject(bitmap)) << "selected bitmap (the map's case at shutdown)";
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects: TRUE, no effect";
    // A non-zero return shows that the black pen survived the DeleteObject above. The call also
    // displaces the test's own pen.
    EXPECT_NE(SelectObject(dc, GetStockObject(BLACK_PEN)), 0) << "still usable";

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
    // Deleting ends the handle's life for every call: a second delete, a selection and a surface
    // lookup each report failure by their own value (FALSE, 0 and nullptr).
    EXPECT_FALSE(DeleteObject(pen)) << "stale handle";
    EXPECT_EQ(SelectObject(dc, bitmap), 0) << "stale bitmap refused";
    EXPECT_EQ(BitmapSurface(bitmap), nullptr);
    // The DC is still alive here, so it is refused for its kind and not for being stale. The
    // DeleteDC that follows succeeds, which shows this call left it intact.
    EXPECT_FALSE(DeleteObject(HGDIOBJ(static_cast<HANDLE>(dc)))) << "a DC is no object";
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc)) << "stale DC";
    EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
}

// Neither object is selected out first. Deleting the DC has to release its hold on both, or the
// DeleteObject calls would be refused as they are for selected objects.
TEST(Objects, DeletingADcLetsGoOfItsObjects) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SelectObject(dc, bitmap);
    SelectObject(dc, brush);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(Objects, ABitmapGoesIntoOneMemoryDcAtATime) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(a, bitmap);
    EXPECT_NE(old, 0);
    EXPECT_EQ(SelectObject(b, bitmap), 0) << "already in a";
    // The bitmap displaces itself, so the return value is its own handle and not 0, which would
    // read as a refusal.
    EXPECT_EQ(SelectObject(a, bitmap), bitmap) << "selecting it again into its own DC is fine";
    SelectObject(a, old);
    EXPECT_NE(SelectObject(b, bitmap), 0) << "free again";
    // A 4 x 4 colour surface needs 16 pixel values. It is a local that the window DC draws on, so
    // it has to outlive that DC.
    Surface target{4, 4, false, std::vector<uint32_t>(16, 0)};
    HDC window = CreateSurfaceDC(&target, 0, 0, RECT{0, 0, 4, 4});
    EXPECT_EQ(SelectObject(window, bitmap), 0) << "bitmaps go into memory DCs only";
    DestroySurfaceDC(window);
    // The bitmap is still selected in b; deleting b frees it for the DeleteObject at the end.
    DeleteDC(b);
    DeleteDC(a);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Objects, NewMemoryDcHoldsAOneByOneMonoBitmap) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP mine = CreateBitmap(2, 2, 1, 1, nullptr);
    HGDIOBJ first = SelectObject(dc, mine);
    BITMAP bm{};
    // On success GetObject returns the number of bytes it wrote, here the full size of BITMAP.
    ASSERT_EQ(GetObject(first, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // The original bitmap goes back in first, because a bitmap that is still selected cannot be
    // deleted.
    SelectObject(dc, first);
    DeleteObject(mine);
    DeleteDC(dc);
}

TEST(Objects, CompatibleBitmapFollowsTheDc) {
    HDC memory = CreateCompatibleDC(0);
    Surface window{8, 8, false, std::vector<uint32_t>(64, 0)};
    HDC screen = CreateSurfaceDC(&window, 0, 0, RECT{0, 0, 8, 8});
    struct Row {
        HDC dc;
        int bitsPixel;
        const char* why;
    } rows[] = {{memory, 1, "memory DC with its default mono bitmap"},
                {screen, 32, "a window DC is colour"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        HBITMAP b = CreateCompatibleBitmap(r.dc, 33, 17);
        BITMAP bm{};
        ASSERT_NE(GetObject(b, sizeof bm, &bm), 0);
        EXPECT_EQ(bm.bmWidth, 33);
        EXPECT_EQ(bm.bmHeight, 17);
        EXPECT_EQ(bm.bmBitsPixel, r.bitsPixel);
        if (r.bitsPixel == 1) {
            // 33 pixels at one bit each need three 16-bit words (48 bits), which makes 6 bytes a
            // row.
            EXPECT_EQ(bm.bmWidthBytes, 6) << "rows padded to 16 bits";
        }
        DeleteObject(b);
    }
    HBITMAP colour = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ old = SelectObject(memory, colour);
    // The same memory DC gave a mono bitmap above. The format follows the bitmap selected at the
    // time of the call, not the kind of DC.
    HBITMAP next = CreateCompatibleBitmap(memory, 2, 2);
    EXPECT_FALSE(BitmapSurface(next)->mono) << "memory DC holding a colour bitmap";
    DeleteObject(next);
    SelectObject(memory, old);
    DeleteObject(colour);
    HBITMAP empty = CreateCompatibleBitmap(screen, 760, 0); // a map window of no height
    ASSERT_NE(empty, 0) << "no pixels: a 1 x 1 mono bitmap, not a failure";
    BITMAP bm{};
    GetObject(empty, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(empty);
    EXPECT_EQ(CreateBitmap(-1, 5, 1, 1, nullptr), 0) << "negative sizes fail";
    // Both sizes are positive, but 25,000,000 pixels exceed what CreateBitmap accepts, even at one
    // bit each.
    EXPECT_EQ(CreateBitmap(5000, 5000, 1, 1, nullptr), 0) << "too large";
    DestroySurfaceDC(screen);
    DeleteDC(memory);
}

TEST(Objects, MonoBitmapBitsAreWordAlignedRowsMsbFirst) {
    // 10 pixels wide: two bytes of data, and the row takes exactly one 16-bit word.
    const uint8_t bits[] = {0xC0, 0x40, 0xFF, 0xC0};
    // Row 0 is C0 40, or 11000000 01000000. Its first ten bits give 1100000001, and the low six
    // bits of the second byte are padding. Row 1 starts at the third byte.
    HBITMAP b = CreateBitmap(10, 2, 1, 1, bits);
    const Surface* s = BitmapSurface(b);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->mono);
    const char* expected[] = {"1100000001", "1111111111"};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(s->Value(x, y), static_cast<uint32_t>(expected[y][x] - '0'))
                << "pixel " << x << "," << y;
    uint8_t back[4] = {};
    // Two rows of one 16-bit word each make 4 bytes, the count returned.
    EXPECT_EQ(GetBitmapBits(b, sizeof back, back), 4);
    EXPECT_EQ(back[0], 0xC0);
    EXPECT_EQ(back[1], 0x40);
    EXPECT_EQ(back[3], 0xC0);
    DeleteObject(b);
}

TEST(Objects, SaveDcAndRestoreDcBringBackAttributesAndObjects) {
    HDC dc = CreateCompatibleDC(0);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SetTextColor(dc, RGB(1, 1, 1));
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SelectObject(dc, pen);
    SetTextColor(dc, RGB(2, 2, 2));
    SetMapMode(dc, MM_ANISOTROPIC);
    // This second saved state holds the pen as well as the current one does, so the pen has two
    // holders until the restore.
    EXPECT_EQ(SaveDC(dc), 2);
    // Restoring level 1 drops that level and everything saved above it, so level 2 goes too and
    // the relative restore of -1 below finds nothing.
    EXPECT_TRUE(RestoreDC(dc, level)) << "back past both levels";
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing saved any more";
    EXPECT_TRUE(DeleteObject(pen)) << "no state holds the pen now";
    DeleteDC(dc);
}

TEST(Objects, HandlesAreNotReusedAtOnce) {
    HBRUSH a = CreateSolidBrush(RGB(1, 1, 1));
    DeleteObject(a);
    HBRUSH b = CreateSolidBrush(RGB(2, 2, 2));
    EXPECT_NE(a, b) << "a stale handle must not name the next object";
    // With no DC, no rectangle and a stale brush, the call has to return FALSE without reading
    // through the null pointer.
    EXPECT_EQ(FillRect(0, nullptr, a), FALSE);
    DeleteObject(b);
}

// The handle table takes objects until its 65,536 handles are all in use, then refuses
// more; a handle let go is given out again, and a handle that was never given out names
// nothing, wherever it lies in the table.
TEST(Objects, TheHandleTableFillsUpAndGivesFreedHandlesOutAgain) {
    EXPECT_FALSE(DeleteObject(HGDIOBJ(65000))) << "a handle never given out";
    std::vector<HGDIOBJ> made;
    for (;;) {
        const HGDIOBJ brush = CreateSolidBrush(RGB(1, 2, 3));
        if (brush == 0) break;
        made.push_back(brush);
        // Bounds the loop: if creation never returned 0, the test would fail here instead of
        // running on.
        ASSERT_LT(made.size(), 65536u);
    }
    // The count stays somewhat below 65,536 because other objects, such as the stock ones, hold
    // handles too.
    EXPECT_GT(made.size(), 65000u) << "the whole table is used";
    // Brushes alone filled the table, yet a pen is refused as well, since all kinds draw on the
    // same handles.
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), HPEN{}) << "a full table refuses every kind";
    const HGDIOBJ freed = made[made.size() / 2];
    EXPECT_TRUE(DeleteObject(freed));
    const HGDIOBJ again = CreateSolidBrush(RGB(4, 5, 6));
    // With the table full, the freed handle is the sole one available, so it must come back at
    // once. While other handles are free, a new object gets a different one, as the test before
    // this shows.
    EXPECT_EQ(again, freed);
    made[made.size() / 2] = again;
    for (const HGDIOBJ brush : made)
        EXPECT_TRUE(DeleteObject(brush));
    // Creation works again once the brushes are gone, so a full table is not a lasting state.
    const HGDIOBJ after = CreateSolidBrush(RGB(7, 8, 9));
    EXPECT_NE(after, HGDIOBJ{});
    EXPECT_TRUE(DeleteObject(after));
}
