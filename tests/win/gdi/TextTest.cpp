// Text: the fonts, extents that match what TextOut covers, opaque and transparent drawing,
// DrawText's layout and mnemonics, tabs.
#include "GdiTestSupport.h"

#include <cstring>

namespace {

// The bounding box of the pixels that are not `paper`; empty (right < left) when none.
RECT InkBox(const Canvas& c, uint32_t paper) {
    const Surface& s = c.surface();
    // Starts inside out, so the first pixel found replaces all four sides. With no such pixel the
    // box keeps right = -1, below left.
    RECT r{static_cast<int16_t>(s.width), static_cast<int16_t>(s.height), -1, -1};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (c.At(x, y) != paper) {
                if (x < r.left) r.left = static_cast<int16_t>(x);
                if (y < r.top) r.top = static_cast<int16_t>(y);
                // Right and bottom are one past the last pixel, as in other RECTs, so right - left
                // is the width directly.
                if (x + 1 > r.right) r.right = static_cast<int16_t>(x + 1);
                if (y + 1 > r.bottom) r.bottom = static_cast<int16_t>(y + 1);
            }
    return r;
}

} // namespace

TEST(Text, FontsHaveTheirCellsAndMetrics) {
    struct Row {
        int stock;
        int width, height, weight, charSet;
        const char* why;
    } rows[] = {{SYSTEM_FONT, 8, 16, FW_BOLD, ANSI_CHARSET, "system font: bold 8 x 16"},
                {OEM_FIXED_FONT, 8, 14, FW_NORMAL, OEM_CHARSET, "OEM font: 8 x 14"},
                {ANSI_FIXED_FONT, 8, 14, FW_NORMAL, ANSI_CHARSET, "ANSI fixed"}};
    // Metrics depend only on the selected font, so a memory DC without a canvas will do.
    HDC dc = CreateCompatibleDC(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        SelectObject(dc, GetStockObject(r.stock));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmAveCharWidth, r.width);
        EXPECT_EQ(tm.tmMaxCharWidth, r.width);
        EXPECT_EQ(tm.tmHeight, r.height);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmWeight, r.weight);
        EXPECT_EQ(tm.tmCharSet, r.charSet);
        // The extent packs the width into the low word and the height into the high word: 8 x 16
        // is 0x00100008.
        EXPECT_EQ(GetTextExtent(dc, "+", 1), static_cast<DWORD>(MAKELONG(r.width, r.height)))
            << "one cell: the satellite icon's character extent";
    }
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc);
}

TEST(Text, ExtentIsExactlyWhatOpaqueTextOutCovers) {
    const char* texts[] = {"W", "ISS", "Lo: 123.4", "Ph:  12;4567  "};
    for (int stock : {SYSTEM_FONT, OEM_FIXED_FONT}) {
        for (const char* text : texts) {
            SCOPED_TRACE(testing::Message() << stock << " \"" << text << "\"");
            Canvas c(200, 40, false);
            // Green is neither the text colour nor the background colour, so InkBox finds complete
            // cells, blank ones included. The last text has 14 characters and must cover 14 * 8 =
            // 112 pixels although it ends in two spaces.
            c.Fill(0x00FF00);
            SelectObject(c.dc, GetStockObject(stock));
            SetBkColor(c.dc, RGB(255, 255, 255));
            int n = static_cast<int>(std::strlen(text));
            ASSERT_TRUE(TextOut(c.dc, 7, 5, text, n));
            DWORD extent = GetTextExtent(c.dc, text, n);
            RECT box = InkBox(c, 0x00FF00);
            EXPECT_EQ(box.left, 7) << "the reference point is the top left of the cell";
            EXPECT_EQ(box.top, 5);
            EXPECT_EQ(box.right - box.left, LOWORD(extent));
            EXPECT_EQ(box.bottom - box.top, HIWORD(extent));
            SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
        }
    }
}

TEST(Text, TransparentTextDrawsOnlyTheGlyphsInTheTextColour) {
    Canvas c(40, 20, false);
    c.Fill(0x00FF00);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, RGB(255, 0, 0));
    TextOut(c.dc, 2, 2, "HI", 2);
    int red = c.Count(0xFF0000);
    EXPECT_GT(red, 20) << "the glyphs";
    // Red and green pixels together make up the full 800. A blended edge or a painted background
    // would bring in a third colour and break the sum.
    EXPECT_EQ(red + c.Count(0x00FF00), 40 * 20) << "nothing but glyphs and the old ground";
    RECT box = InkBox(c, 0x00FF00);
    EXPECT_GE(box.left, 2);
    // Two cells of 8 pixels starting at x = 2 end at 18, so no glyph may reach past that.
    EXPECT_LE(box.right, 2 + 16);
}

TEST(Text, OpaqueTextOnMonoMapsColoursByBrightness) {
    Canvas c(16, 16, true);
    c.Fill(0);
    SetBkColor(c.dc, RGB(255, 255, 255));
    SetTextColor(c.dc, RGB(255, 0, 0)); // red text turns black on mono
    TextOut(c.dc, 0, 0, " ", 1);
    // The canvas was black, so the 128 white pixels are exactly the one cell drawn. The right half
    // is still black at this point.
    EXPECT_EQ(c.Count(1), 8 * 16) << "a blank cell: all background";
    TextOut(c.dc, 8, 0, "#", 1);
    // The opaque cell has replaced the black ground on the right with white, so the black pixels
    // left are strokes of the glyph.
    EXPECT_GT(c.Count(0), 0);
}

TEST(Text, TextIsClipped) {
    Surface window{20, 20, false, std::vector<uint32_t>(400, 0)};
    HDC dc = CreateSurfaceDC(&window, 0, 0, RECT{0, 0, 10, 20});
    // The eight cells would run from x = 4 to 68. The clip ends at 10, in the middle of the first
    // cell, so glyphs must be cut by the pixel and not merely dropped whole.
    TextOut(dc, 4, 0, "MMMMMMMM", 8);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            ASSERT_EQ(window.pixels[static_cast<size_t>(y * 20 + x)], 0u);
    TextOut(dc, -30000, -30000, "far away", 8); // must not touch anything or overflow
    TextOut(dc, 32000, 5, "far right", 9);
    DestroySurfaceDC(dc);
}

TEST(Text, CharactersBeyondAsciiHaveGlyphs) {
    HDC dc = CreateCompatibleDC(0);
    Canvas a(8, 16, true), b(8, 16, true);
    TextOut(a.dc, 0, 0, "\xE4", 1); // a with diaeresis, code page 1252
    TextOut(b.dc, 0, 0, "a", 1);
    EXPECT_NE(a.Picture(), b.Picture());
    // Being different from a plain \"a\" isn't enough, as a solid block would be too; some of the
    // cell must stay white.
    EXPECT_LT(a.Count(0), 8 * 16);
    DeleteDC(dc);
}

TEST(Text, DrawTextAlignsOnASingleLine) {
    struct Row {
        UINT format;
        int left, top; // where the ink's cell box starts
        // The rectangle is 60 x 30 and the text three cells, 24 x 16. Centred, it starts at 10 +
        // 18 = 28 and 4 + 7 = 11; at the far edges it starts at 70 - 24 = 46 and 34 - 16 = 18.
        const char* why;
    } rows[] = {{DT_LEFT | DT_SINGLELINE, 10, 4, "left"},
                {DT_CENTER | DT_SINGLELINE, 10 + (60 - 24) / 2, 4, "centred"},
                {DT_RIGHT | DT_SINGLELINE, 70 - 24, 4, "right"},
                {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 28, 4 + (30 - 16) / 2, "both centred"},
                {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 46, 34 - 16, "bottom right"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas c(80, 40, false);
        c.Fill(0x00FF00);
        RECT box{10, 4, 70, 34};
        // The result is the height of the text, 16, for the vertical alignments as well: the
        // offset from the top of the rectangle isn't counted.
        EXPECT_EQ(DrawText(c.dc, "Ok!", -1, &box, r.format), 16);
        RECT ink = InkBox(c, 0x00FF00); // opaque: the cells' box
        EXPECT_EQ(ink.left, r.left);
        EXPECT_EQ(ink.top, r.top);
        EXPECT_EQ(ink.right - ink.left, 24);
    }
}

TEST(Text, DrawTextUnderlinesTheMnemonic) {
    Canvas plain(40, 16, true), marked(40, 16, true);
    RECT r{0, 0, 40, 16};
    DrawText(plain.dc, "File", -1, &r, DT_SINGLELINE);
    DrawText(marked.dc, "&File", -1, &r, DT_SINGLELINE);
    // Only the first cell differs, in one row below the baseline.
    int differing = 0, row = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
            if (plain.At(x, y) != marked.At(x, y)) {
                ++differing;
                EXPECT_LT(x, 8) << "under the F only";
                // Keeps the last differing row, which is enough to place the underline below row
                // 11.
                row = y;
            }
    EXPECT_GT(differing, 0);
    EXPECT_GT(row, 11) << "below the baseline";
    Canvas literal(40, 16, true), amp(40, 16, true);
    DrawText(literal.dc, "A&&B", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    DrawText(amp.dc, "A&B", -1, &r, DT_SINGLELINE);
    RECT calc{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and writes the measured size into the rectangle. Three visible
    // characters of 8 pixels make 24.
    DrawText(amp.dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, 24) << "&& shows one &";
    // The rectangle still holds the last result. Its right side is set anew rather than only
    // shrunk, so 24 can grow to 32.
    DrawText(amp.dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(calc.right, 32) << "without prefixes both show";
}

TEST(Text, DrawTextBreaksWordsAndCalculates) {
    HDC dc = CreateCompatibleDC(0);
    struct Row {
        const char* text;
        int width;
        int lines, widest;
        const char* why;
    } rows[] = {
        {"Can't create map, not enough memory !", 120, 3, 120,
         "breaks at spaces: 12, 15, 8 characters"},
        {"one two", 200, 1, 56, "fits on one line"},
        {"first\nsecond line", 200, 2, 88, "newline"},
        {"first\r\nsecond", 200, 2, 48, "carriage return and newline"},
        {"unbreakablewordhere x", 40, 2, 152, "a long word stands alone"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // The rectangle starts with no height. The measuring call sets the bottom to 5 + 16 for
        // each line, and moves the right side to the widest line, inwards or outwards.
        RECT rc{5, 5, static_cast<int16_t>(5 + r.width), 5};
        int h = DrawText(dc, r.text, -1, &rc, DT_WORDBREAK | DT_CALCRECT);
        EXPECT_EQ(h, 16 * r.lines);
        EXPECT_EQ(rc.bottom, 5 + 16 * r.lines);
        EXPECT_EQ(rc.right, 5 + r.widest);
    }
    DeleteDC(dc);
}

TEST(Text, TabsExpandAndTabbedTextOutFillsTheGap) {
    HDC dc = CreateCompatibleDC(0);
    RECT rc{0, 0, 0, 0};
    DrawText(dc, "a\tb", -1, &rc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    // The \"a\" ends at 8, the tab moves on to 64 and the \"b\" takes 8 more.
    EXPECT_EQ(rc.right, 64 + 8) << "tab to 8 average widths";
    int16_t stops[] = {40, 100};
    // With given stops, \"ab\" ends at 16, the tab goes to 40, \"c\" ends at 48, the next tab goes
    // to 100 and \"d\" ends at 108.
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(dc, "ab\tc\td", 6, 2, stops)), 108);
    DeleteDC(dc);

    Canvas c(120, 16, false);
    c.Fill(0x00FF00);
    // Only the first stop is passed, by the count of 1: \"a\" ends at 8, the tab goes to 40 and
    // \"b\" ends at 48. The pixel at x = 20 checked below therefore lies within the gap.
    LONG extent = TabbedTextOut(c.dc, 0, 0, "a\tb", 3, 1, stops, 0);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(extent)), 48);
    RECT ink = InkBox(c, 0x00FF00);
    EXPECT_EQ(ink.right, 48) << "opaque: the gap up to the stop is background too";
    EXPECT_EQ(c.At(20, 0), 0xFFFFFFu);
}

TEST(Text, CreateFontMapsOntoTheEmbeddedFaces) {
    struct Row {
        int height, weight;
        BYTE charSet;
        int cellHeight;
        const char* face;
        const char* why;
    } rows[] = {{0, FW_NORMAL, ANSI_CHARSET, 16, "System", "default height: system font"},
                {12, FW_NORMAL, ANSI_CHARSET, 14, "Fixed", "small: the fixed font"},
                {12, FW_BOLD, ANSI_CHARSET, 16, "System", "bold: system font"},
                {8, FW_NORMAL, OEM_CHARSET, 14, "Terminal", "OEM character set"}};
    HDC dc = CreateCompatibleDC(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // The face name is the same in each row, so the font chosen here depends on the height,
        // the weight and the character set alone. Bold takes the taller system font even at height
        // 12, and the OEM set takes its own font.
        HFONT f = CreateFont(r.height, 0, 0, 0, r.weight, 0, 0, 0, r.charSet, 0, 0, 0, 0, "Helv");
        ASSERT_NE(f, 0);
        HGDIOBJ old = SelectObject(dc, f);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        EXPECT_EQ(tm.tmHeight, r.cellHeight);
        char name[32];
        GetTextFace(dc, sizeof name, name);
        EXPECT_STREQ(name, r.face);
        // The font must be out of the DC before DeleteObject, which is expected to succeed.
        SelectObject(dc, old);
        EXPECT_TRUE(DeleteObject(f));
    }
    DeleteDC(dc);
}

TEST(Text, RightAlignedTabbedLinesKeepTheirTabsFromTheLineStart) {
    // The second line, "a\tb", is 64 + 8 pixels wide wherever it stands (the first line's place
    // plays no part): right-aligned in [10, 203) it starts at 131 and its "b" lies at 195.
    Canvas c(210, 32, false);
    c.Fill(0x00FF00);
    // An opaque background would fill the tab's gap and count as ink there. Transparent text
    // leaves only the glyphs to find.
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{10, 0, 203, 32};
    DrawText(c.dc, "x\na\tb", -1, &r, DT_RIGHT | DT_EXPANDTABS);
    int left = 210, right = 0, between = 0;
    // Rows 16 to 31 hold only the second line, so the \"x\" of the first can't enter the
    // measurements.
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 210; ++x)
            if (c.At(x, y) != 0x00FF00u) {
                left = x < left ? x : left;
                right = x + 1 > right ? x + 1 : right;
                // The \"a\" cell ends at 131 + 8 = 139 and the \"b\" cell starts at 131 + 64 =
                // 195; no pixel between them may be touched.
                between += (x >= 139 && x < 195) ? 1 : 0;
            }
    EXPECT_GE(left, 131);
    EXPECT_LT(left, 139) << "the a";
    EXPECT_GE(right, 196);
    EXPECT_LE(right, 203) << "the b";
    EXPECT_EQ(between, 0) << "nothing in the tab's gap";
}

TEST(Text, ClippingToTheRectangle) {
    struct Row {
        bool drawText;
        UINT flags;
        int right; // rightmost pixel touched + 1
        const char* why;
    } rows[] = {{true, DT_SINGLELINE, 20, "DrawText clips to its rectangle"},
                {true, DT_SINGLELINE | DT_NOCLIP, 40, "unless DT_NOCLIP"},
                {false, ETO_CLIPPED, 20, "ExtTextOut with ETO_CLIPPED"},
                {false, ETO_OPAQUE | ETO_CLIPPED, 20, "filled and clipped"},
                {false, 0, 40, "ExtTextOut without options draws the whole text"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Canvas c(60, 16, false);
        c.Fill(0x00FF00);
        // Five characters need 40 pixels and the box has 20, so its edge cuts through the \"C\",
        // whose cell spans 16 to 24. The text is opaque, which makes the right end of the ink
        // exactly the end of the cells or of the clip.
        RECT box{0, 0, 20, 16};
        if (r.drawText)
            DrawText(c.dc, "ABCDE", 5, &box, r.flags);
        else
            ExtTextOut(c.dc, 0, 0, r.flags, &box, "ABCDE", 5, nullptr);
        EXPECT_EQ(InkBox(c, 0x00FF00).right, r.right);
    }
}

TEST(Text, ExtTextOutFillsItsRectangleWithTheBackground) {
    Canvas c(40, 20, false);
    c.Fill(0x00FF00);
    SetBkColor(c.dc, RGB(0, 0, 255));
    RECT box{2, 2, 38, 18};
    // With no characters, only the rectangle is painted, and the text position has no effect. It
    // covers columns 2 to 37 and rows 2 to 17, that is 36 x 16 pixels.
    ExtTextOut(c.dc, 4, 3, ETO_OPAQUE, &box, "", 0, nullptr);
    EXPECT_EQ(c.Count(0x0000FF), 36 * 16);
    // The distances replace the font's own advance of 8. The second \"I\" therefore starts its
    // cell at 16, whereas by default both would end within the first 16 columns.
    int16_t advances[] = {16, 16};
    c.Fill(0x00FF00);
    SetBkMode(c.dc, TRANSPARENT);
    ExtTextOut(c.dc, 0, 0, 0, nullptr, "II", 2, advances);
    RECT ink = InkBox(c, 0x00FF00);
    EXPECT_GE(ink.right, 17) << "the second I stands 16 pixels on";
}
