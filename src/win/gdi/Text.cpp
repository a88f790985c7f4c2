// Text: TextOut, ExtTextOut, TabbedTextOut, their extents and the font metrics.
//
// Every face is a fixed-pitch bitmap font, so a run of n characters covers exactly n cells of
// the face's width and height from its reference point, the top left corner of the first cell;
// GetTextExtent reports that box, and an opaque TextOut fills it.
#include "win/gdi/Primitives.h"

#include "win/gdi/PlainPaths.h"

#include <array>
#include <cstring>

namespace {

// The font used when a device context has no valid font selected. It is built once and lives as
// long as the program, so the reference FontOf returns for it stays valid.
const FontData& StockSystemFont() {
    static const FontData font{&kSystemFace, false, LOGFONT{}};
    return font;
}

// The first inked row of "H": the rows above it are the internal leading (room for accents).
int InternalLeading(const FontFace& face) {
    // Glyphs lie one after another by character code, each height * rowBytes bytes long. In a face
    // 16 rows high with one byte per row, "H" (code 72) starts at byte 72 * 16 = 1152.
    const uint8_t* glyph =
        face.glyphs + static_cast<size_t>('H') * static_cast<size_t>(face.height * face.rowBytes);
    for (int row = 0; row < face.height; ++row)
        for (int b = 0; b < face.rowBytes; ++b)
            if (glyph[row * face.rowBytes + b] != 0) return row;
    return 0;
}

// Takes device lengths and gives logical ones, width in the low word and height in the high word.
// Both go through Clamp16 before they are narrowed, so that a very long run does not wrap round to
// a small extent.
DWORD PackExtent(const DeviceContext& dc, int64_t width, int64_t height) {
    int32_t w = Clamp16(LengthToLogicalX(dc, width));
    int32_t h = Clamp16(LengthToLogicalY(dc, height));
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(w), static_cast<WORD>(h)));
}

// Works out the tab stops in device units. One positive stop sets an even spacing, several form a
// list, and anything else leaves a stop every eight cells, which is 64 pixels for a face 8 wide.
// With a list, that default spacing still serves for tabs past its last entry.
TabStops MakeTabStops(const DeviceContext& dc, int64_t origin, int tabCount,
                      const int16_t* tabStops) {
    TabStops tabs;
    tabs.expand = true;
    tabs.origin = origin;
    const FontFace& face = *FontOf(dc).face;
    tabs.spacing = 8 * int64_t{face.width};
    if (tabCount == 1 && tabStops != nullptr && tabStops[0] > 0) {
        tabs.spacing = LengthToDeviceX(dc, tabStops[0]);
    } else if (tabCount > 1 && tabStops != nullptr) {
        for (int i = 0; i < tabCount; ++i)
            tabs.stops.push_back(LengthToDeviceX(dc, tabStops[i]));
    }
    // A small logical stop can scale down to nothing, and TabStops::Next divides by the spacing,
    // so it has to be positive.
    if (tabs.spacing <= 0) tabs.spacing = face.width;
    return tabs;
}

// A glyph row byte as eight pixel masks, leftmost pixel first: all ones where the bit is set.
using ByteMasks = std::array<std::array<uint32_t, 8>, 256>;
// The table is built on the first call and shared from then on. Byte 0xA0, binary 10100000, gives
// all ones in entries 0 and 2 and zero in the other six.
const ByteMasks& Masks() {
    static const ByteMasks masks = [] {
        ByteMasks m{};
        for (size_t b = 0; b < 256; ++b)
            for (size_t i = 0; i < 8; ++i)
                m[b][i] = ((b >> (7 - i)) & 1u) != 0 ? ~uint32_t{0} : 0u;
        return m;
    }();
    return masks;
}

// A glyph row byte as the eight pixels an opaque run draws for it in one pair of colours.
// Labels come in a few pairs (the map's ink on its paper, the selected one inverted), so the
// last few pairs are kept.
struct PairedRows {
    // Tells an unused slot from one that really holds ink 0 on paper 0; without it a search for
    // that pair would match a slot whose rows were never computed.
    bool filled = false;
    uint32_t ink = 0, paper = 0;
    std::array<std::array<uint32_t, 8>, 256> rows;
};
constexpr size_t kKeptPairs = 4;

// Looks the pair up among the kept ones and computes its 256 rows only on a miss. The pointer
// leads into a slot that later misses overwrite, so it is for use at once and not for keeping.
const std::array<uint32_t, 8>* RowsFor(uint32_t ink, uint32_t paper) {
    static std::array<PairedRows, kKeptPairs> kept;
    static size_t next = 0;
    for (const PairedRows& p : kept)
        if (p.filled && p.ink == ink && p.paper == paper) return p.rows.data();
    PairedRows& p = kept[next];
    // Slots are refilled in turn, whatever their last use: a fifth pair replaces the first one
    // stored.
    next = (next + 1) % kKeptPairs;
    const ByteMasks& masks = Masks();
    for (size_t b = 0; b < 256; ++b)
        for (size_t i = 0; i < 8; ++i)
            p.rows[b][i] = (ink & masks[b][i]) | (paper & ~masks[b][i]);
    p.ink = ink;
    p.paper = paper;
    p.filled = true;
    return p.rows.data();
}

// Cells [first, end) of a run on a colour surface, already clipped to rows [rowFirst, rowEnd)
// and to columns [clipLeft, clipRight) of the surface: each glyph row is taken a byte at a
// time, as eight finished pixels (opaque) or eight masks, and the pixels come out as the
// plain loop sets them.
void ColourTextRows(Surface& s, const FontData& font, int64_t x, int64_t y, const char* text,
                    int first, int end, int64_t rowFirst, int64_t rowEnd, int64_t clipLeft,
                    int64_t clipRight, uint32_t ink, uint32_t paper, bool opaque) {
    const FontFace& face = *font.face;
    const ByteMasks& masks = Masks();
    // Finished pixels exist only for opaque text. Transparent text depends on what is already on
    // the surface, so it takes the mask loop below.
    const std::array<uint32_t, 8>* paired = opaque ? RowsFor(ink, paper) : nullptr;
    const size_t glyphBytes = static_cast<size_t>(face.height * face.rowBytes);
    for (int64_t row = rowFirst; row < rowEnd; ++row) {
        const bool underline = font.underline && row == face.ascent + 1;
        uint32_t* line = s.pixels.data() + (y + row) * int64_t{s.width};
        for (int i = first; i < end; ++i) {
            // Columns are counted from the cell's own left edge. For a cell 8 wide at cx = 10 with
            // the clip from 13 to 15, colFirst is 3 and colEnd is 5, so only columns 3 and 4 are
            // drawn.
            const int64_t cx = x + int64_t{i} * face.width;
            const int64_t colFirst = clipLeft > cx ? clipLeft - cx : 0;
            const int64_t colEnd = clipRight < cx + face.width ? clipRight - cx : face.width;
            // The cast keeps characters above 127 from becoming negative offsets where char is
            // signed.
            const uint8_t* bits = face.glyphs + static_cast<uint8_t>(text[i]) * glyphBytes +
                                  row * face.rowBytes;
            uint32_t* out = line + cx;
            if (paired != nullptr && !underline) {
                int64_t col = colFirst;
                // Copying eight pixels at a time needs a start on a byte boundary, so a cell cut
                // at its left edge goes wholly through the single-pixel loop. An uncut cell 12
                // wide copies columns 0 to 7 here and leaves 8 to 11 to that loop.
                if (col == 0 && colEnd >= 8) {
                    // Whole bytes of the row, eight pixels at a time.
                    for (; col + 8 <= colEnd; col += 8)
                        std::memcpy(out + col, paired[bits[col >> 3]].data(), 8 * sizeof(uint32_t));
                }
                for (; col < colEnd; ++col)
                    out[col] = paired[bits[col >> 3]][static_cast<size_t>(col & 7)];
                continue;
            }
            for (int64_t col = colFirst; col < colEnd; ++col) {
                // On the underline row every column counts as set, so the line runs unbroken
                // through the cell whatever the glyph has there.
                const uint32_t on = underline ? ~uint32_t{0} : masks[bits[col >> 3]][col & 7];
                // Where the mask is clear, opaque text puts down paper and transparent text writes
                // the old pixel back unchanged.
                const uint32_t under = opaque ? paper : out[col];
                out[col] = (ink & on) | (under & ~on);
            }
        }
    }
}

} // namespace

// Callers use the result without a check: a handle that does not name a font falls back to the
// stock font.
const FontData& FontOf(const DeviceContext& dc) {
    const GdiObject* o = FindObject(dc.a.font, ObjKind::Font);
    return o != nullptr ? o->font : StockSystemFont();
}

// Gives the first stop strictly beyond x, so a tab moves the position forward even from a stop.
// Listed stops are tried in their given order; once none lies ahead, multiples of the spacing,
// counted from the origin, take over.
int64_t TabStops::Next(int64_t x) const {
    int64_t r = x - origin;
    for (int64_t s : stops)
        if (s > r) return origin + s;
    // With spacing 64, r = 64 gives q = 2, the stop at 128. Division truncates towards zero, so
    // left of the origin r = -70 gives q = -1, the stop at -64, which is already ahead.
    int64_t q = r >= 0 ? r / spacing + 1 : -((-r) / spacing);
    // Needed for an exact negative multiple: r = -64 also gives q = -1, which is x itself, so q
    // moves on to 0.
    if (origin + q * spacing <= x) ++q;
    return origin + q * spacing;
}

// Draws one run without tabs at a surface position and returns its advance in pixels. The advance
// is the full width even when the clip hides everything or there is no surface, so a caller
// placing several runs can add the results up.
int64_t DrawTextRun(DeviceContext& dc, int64_t x, int64_t y, const char* text, int count,
                    bool opaque, const PixelRect& clip) {
    Surface* s = SurfaceOf(dc);
    const FontData& font = FontOf(dc);
    const FontFace& face = *font.face;
    const int64_t width = int64_t{count} * face.width;
    if (s == nullptr || text == nullptr || count <= 0) return count > 0 ? width : 0;
    PixelRect c = Intersect(ClipOf(dc), clip);
    if (c.Empty() || y >= c.bottom || y + face.height <= c.top) return width;
    const uint32_t ink = SurfaceValue(dc.a.textColour, s->mono);
    const uint32_t paper = SurfaceValue(dc.a.bkColour, s->mono);
    const size_t glyphBytes = static_cast<size_t>(face.height * face.rowBytes);
    int64_t rowFirst = c.top > y ? c.top - y : 0;
    int64_t rowEnd = c.bottom < y + face.height ? c.bottom - y : face.height;
    // Start at the first cell that reaches into the clip.
    int64_t skip = x >= c.left ? 0 : (c.left - x) / face.width;
    // With x = -20, the clip's left edge at 0 and cells 8 wide, skip is 2: the third cell starts
    // at -4 and is the first one to show. A run wholly left of the clip gets first = count, so
    // nothing is drawn.
    int first = skip < count ? static_cast<int>(skip) : count;
    // Colour surfaces normally take the faster row-wise path. The loop below serves mono surfaces,
    // and colour ones when PlainPaths() is true, so a change to how glyphs look has to be made in
    // both.
    if (!s->mono && !PlainPaths()) {
        // The last cell that reaches into the clip.
        int end = first;
        while (end < count && x + int64_t{end} * face.width < c.right)
            ++end;
        ColourTextRows(*s, font, x, y, text, first, end, rowFirst, rowEnd, c.left, c.right, ink,
                       paper, opaque);
        return width;
    }
    for (int i = first; i < count; ++i) {
        int64_t cx = x + int64_t{i} * face.width;
        if (cx >= c.right) break;
        const uint8_t* glyph = face.glyphs + static_cast<uint8_t>(text[i]) * glyphBytes;
        int64_t colFirst = c.left > cx ? c.left - cx : 0;
        int64_t colEnd = c.right < cx + face.width ? c.right - cx : face.width;
        for (int64_t row = rowFirst; row < rowEnd; ++row) {
            const int py = static_cast<int>(y + row);
            const uint8_t* bits = glyph + row * face.rowBytes;
            bool underline = font.underline && row == face.ascent + 1;
            uint32_t* out = s->mono ? nullptr : s->pixels.data() + py * int64_t{s->width} + cx;
            for (int64_t col = colFirst; col < colEnd; ++col) {
                // The leftmost pixel is the byte's high bit: column 10 is bit 5 of the second
                // byte.
                bool on = underline || ((bits[col / 8] >> (7 - col % 8)) & 1u) != 0;
                if (!on && !opaque) continue;
                if (out != nullptr)
                    out[col] = on ? ink : paper;
                else
                    s->SetValue(static_cast<int>(cx + col), py, on ? ink : paper);
            }
        }
    }
    return width;
}

void UnderlineCell(DeviceContext& dc, int64_t x, int64_t y, const PixelRect& clip) {
    Surface* s = SurfaceOf(dc);
    if (s == nullptr) return;
    const FontFace& face = *FontOf(dc).face;
    PixelRect c = Intersect(ClipOf(dc), clip);
    int64_t row = y + face.ascent + 1;
    // The underline normally sits one row below the first descent row; a face too short for that
    // gets it on its last row, inside the cell.
    if (row >= y + face.height) row = y + face.height - 1;
    const uint32_t ink = SurfaceValue(dc.a.textColour, s->mono);
    for (int64_t px = x; px < x + face.width; ++px)
        if (c.Contains(px, row)) s->SetValue(static_cast<int>(px), static_cast<int>(row), ink);
}

// Advances by the same rules as DrawTabbed, so measured and drawn widths agree for the same start.
// The start matters because a tab's width depends on its position: from 0, with cells 8 wide and
// stops every 64, "ab", a tab and "c" go to 16, 64 and 72.
int64_t MeasureTabbed(const FontFace& face, const char* text, int count, int64_t x,
                      const TabStops& tabs) {
    int64_t pos = x;
    for (int i = 0; i < count; ++i)
        pos = (tabs.expand && text[i] == '\t') ? tabs.Next(pos) : pos + face.width;
    return pos - x;
}

int64_t DrawTabbed(DeviceContext& dc, int64_t x, int64_t y, const char* text, int count,
                   bool opaque, const PixelRect& clip, const TabStops& tabs) {
    const FontFace& face = *FontOf(dc).face;
    int64_t pos = x;
    int runStart = 0;
    // The loop goes one step past the text so that the run after the last tab is drawn too. Two
    // tabs in a row give an empty run, which advances by 0.
    for (int i = 0; i <= count; ++i) {
        if (i < count && !(tabs.expand && text[i] == '\t')) continue;
        pos += DrawTextRun(dc, pos, y, text + runStart, i - runStart, opaque, clip);
        if (i < count) {
            int64_t next = tabs.Next(pos);
            Surface* s = SurfaceOf(dc);
            // DrawTextRun paints paper only behind characters, so in opaque mode the space a tab
            // jumps over is filled here; otherwise old pixels would show through between the
            // columns.
            if (opaque && s != nullptr) {
                PixelRect gap{
                    static_cast<int>(pos < -(1 << 30) ? -(1 << 30) : pos),
                    static_cast<int>(y < -(1 << 30) ? -(1 << 30) : y),
                    static_cast<int>(next > (1 << 30) ? (1 << 30) : next),
                    static_cast<int>(y + face.height > (1 << 30) ? (1 << 30) : y + face.height)};
                FillPattern(*s, Intersect(Intersect(gap, ClipOf(dc)), clip),
                            SolidPaint(SurfaceValue(dc.a.bkColour, s->mono)), 0xF0);
            }
            pos = next;
        }
        runStart = i + 1;
    }
    return pos - x;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || (text == nullptr && count > 0)) return FALSE;
    SurfacePoint p = ToSurface(*dc, x, y);
    DrawTextRun(*dc, p.x, p.y, text, count, dc->a.bkMode == OPAQUE, ClipOf(*dc));
    return TRUE;
}

// Works in a fixed order: fill the rectangle, narrow the clip to it, then draw the text. Both
// options count only when a rectangle is given.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, int count,
                const int16_t* advances) {
    DeviceContext* dc = FindDc(hdc);
    Surface* s = dc != nullptr ? SurfaceOf(*dc) : nullptr;
    if (s == nullptr || (text == nullptr && count > 0)) return FALSE;
    PixelRect clip = ClipOf(*dc);
    PixelRect box = rect != nullptr
                        ? RectToSurface(*dc, rect->left, rect->top, rect->right, rect->bottom)
                        : PixelRect{};
    bool filled = (options & ETO_OPAQUE) != 0 && rect != nullptr;
    if (filled) {
        FillPattern(*s, Intersect(box, clip), SolidPaint(SurfaceValue(dc->a.bkColour, s->mono)),
                    0xF0);
    }
    if ((options & ETO_CLIPPED) != 0 && rect != nullptr) clip = Intersect(clip, box);
    // Once the rectangle is filled, the text is drawn transparently, so cells reaching outside it
    // get no paper and closely spaced cells do not wipe out their neighbours.
    bool opaque = !filled && dc->a.bkMode == OPAQUE;
    SurfacePoint p = ToSurface(*dc, x, y);
    if (advances == nullptr) {
        DrawTextRun(*dc, p.x, p.y, text, count, opaque, clip);
        return TRUE;
    }
    int64_t pos = p.x;
    for (int i = 0; i < count; ++i) {
        DrawTextRun(*dc, pos, p.y, text + i, 1, opaque, clip);
        // The factor turns a negative advance into a step to the left; LengthToDeviceX is taken
        // here to give a length without sign.
        pos += LengthToDeviceX(*dc, advances[i]) * (advances[i] < 0 ? -1 : 1);
    }
    return TRUE;
}

// Only the count and the face matter; the characters are not read, so a tab counts as one cell. A
// negative count measures as an empty run, which still has the face's height.
DWORD GetTextExtent(HDC hdc, const char* text, int count) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || (text == nullptr && count > 0)) return 0;
    const FontFace& face = *FontOf(*dc).face;
    return PackExtent(*dc, int64_t{count > 0 ? count : 0} * face.width, face.height);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || tm == nullptr) return FALSE;
    const FontData& font = FontOf(*dc);
    const FontFace& face = *font.face;
    constexpr BYTE kModernFamily = 0x30; // fixed pitch: the pitch bit stays clear
    constexpr int16_t kAspect = 96;
    *tm = TEXTMETRIC{};
    tm->tmHeight = static_cast<int16_t>(face.height);
    tm->tmAscent = static_cast<int16_t>(face.ascent);
    tm->tmDescent = static_cast<int16_t>(face.height - face.ascent);
    tm->tmInternalLeading = static_cast<int16_t>(InternalLeading(face));
    tm->tmExternalLeading = 0;
    // In a fixed-pitch face the average and the widest character are the same.
    tm->tmAveCharWidth = static_cast<int16_t>(face.width);
    tm->tmMaxCharWidth = static_cast<int16_t>(face.width);
    tm->tmWeight = static_cast<int16_t>(face.weight);
    tm->tmUnderlined = font.underline ? 1 : 0;
    tm->tmFirstChar = ' ';
    tm->tmLastChar = 255;
    tm->tmDefaultChar = static_cast<BYTE>(face.defaultChar);
    tm->tmBreakChar = ' ';
    tm->tmPitchAndFamily = kModernFamily;
    tm->tmCharSet = static_cast<BYTE>(face.charSet);
    tm->tmDigitizedAspectX = kAspect;
    tm->tmDigitizedAspectY = kAspect;
    return TRUE;
}

int GetTextFace(HDC hdc, int size, char* face) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || face == nullptr || size <= 0) return 0;
    const char* name = FontOf(*dc).face->name;
    int n = static_cast<int>(std::strlen(name));
    // One byte is kept for the ending NUL, which the returned length leaves out: with size 4, a
    // longer name is cut to three characters and the result is 3.
    if (n > size - 1) n = size - 1;
    std::memcpy(face, name, static_cast<size_t>(n));
    face[n] = '\0';
    return n;
}

LONG TabbedTextOut(HDC hdc, int x, int y, const char* text, int count, int tabCount,
                   const int16_t* tabStops, int tabOrigin) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || (text == nullptr && count > 0)) return 0;
    SurfacePoint p = ToSurface(*dc, x, y);
    // The tab origin is a logical x of its own, so stops can stay aligned across strings that
    // start at different places. Only o.x is used; y is there to complete the point.
    SurfacePoint o = ToSurface(*dc, tabOrigin, y);
    TabStops tabs = MakeTabStops(*dc, o.x, tabCount, tabStops);
    int64_t w = DrawTabbed(*dc, p.x, p.y, text, count, dc->a.bkMode == OPAQUE, ClipOf(*dc), tabs);
    return static_cast<LONG>(PackExtent(*dc, w, FontOf(*dc).face->height));
}

DWORD GetTabbedTextExtent(HDC hdc, const char* text, int count, int tabCount,
                          const int16_t* tabStops) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || (text == nullptr && count > 0)) return 0;
    // Measures as if the text started at the tab origin, so the width matches TabbedTextOut when
    // its x and tabOrigin are equal.
    TabStops tabs = MakeTabStops(*dc, 0, tabCount, tabStops);
    const FontFace& face = *FontOf(*dc).face;
    return PackExtent(*dc, MeasureTabbed(face, text, count, 0, tabs), face.height);
}
