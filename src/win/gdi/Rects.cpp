// Rectangles and single pixels: Rectangle, FillRect, FrameRect, InvertRect, DrawFocusRect,
// PatBlt, SetPixel and GetPixel.
#include "win/gdi/Primitives.h"

namespace {

// Fills r (clipped here) with a brush combined through a pen drawing mode.
void FillRop2(Surface& s, const PixelRect& r, const BrushPaint& paint, int rop2) {
    // A paint with none set still holds cells of 0, so filling with it would draw zeros instead of
    // leaving the surface alone.
    if (paint.none || r.Empty()) return;
    // The brush takes the pen's place in the mode's truth table. R2_COPYPEN is 13, its table is
    // 1100, and code bits 4 to 7 come out set: 0xF0, a plain pattern copy.
    FillPattern(s, r, paint, Rop2AsRop3(rop2));
}

// Where one call draws. When dc is set, surface is set too, so callers test dc alone.
struct Target {
    DeviceContext* dc = nullptr;
    Surface* surface = nullptr;
    PixelRect clip;
};

Target TargetOf(HDC hdc) {
    Target t;
    t.dc = FindDc(hdc);
    if (t.dc == nullptr) return t;
    t.surface = SurfaceOf(*t.dc);
    if (t.surface == nullptr) {
        // A DC without a surface is reported like an unknown handle, which keeps the callers'
        // single test sufficient.
        t.dc = nullptr;
        return t;
    }
    t.clip = ClipOf(*t.dc);
    return t;
}

PixelRect LogicalRect(const DeviceContext& dc, const RECT& r) {
    return RectToSurface(dc, r.left, r.top, r.right, r.bottom);
}

// XOR with the full value mask flips each bit a pixel can hold, so a second call restores it. The
// caller checks the bounds, as Value and SetValue do not.
void InvertPixel(Surface& s, int x, int y) {
    s.SetValue(x, y, s.Value(x, y) ^ ValueMask(s.mono));
}

} // namespace

// Fills the interior first, then draws the outline, both through the DC's drawing mode. The right
// and bottom edges are excluded, so the far sides of the outline lie at right - 1 and bottom - 1.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr) return FALSE;
    PixelRect r = RectToSurface(*t.dc, left, top, right, bottom);
    if (r.Empty()) return TRUE;
    PenPaint pen = ResolvePen(*t.dc, *t.surface);
    // With a pen, the one-pixel ring under the path is kept out of the fill; otherwise a mode that
    // reads the destination would combine there with brush and pen in turn. A 10 x 10 rectangle
    // leaves 8 x 8 to fill.
    PixelRect inside = pen.none ? r : PixelRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FillRop2(*t.surface, Intersect(inside, t.clip), ResolveBrush(*t.dc, t.dc->a.brush, *t.surface),
             t.dc->a.rop2);
    if (!pen.none) {
        // The outline is one closed path, so each of its pixels is drawn once.
        SurfacePoint corners[5] = {{r.left, r.top},
                                   {r.right - 1, r.top},
                                   {r.right - 1, r.bottom - 1},
                                   {r.left, r.bottom - 1},
                                   {r.left, r.top}};
        // The pattern position runs on through all four sides, so a styled pen does not start
        // afresh at a corner.
        int64_t step = 0;
        // Here the closed path would run down and back over the same pixels, and an XOR mode would
        // cancel itself. One segment to the excluded bottom covers each row once, including the
        // single row of a 1 x 1 rectangle.
        if (r.right - r.left == 1) { // a one-pixel column or a single pixel
            DrawSegment(*t.surface, t.clip, corners[0], {r.left, r.bottom}, pen, step);
        } else if (r.bottom - r.top == 1) { // a one-pixel row
            DrawSegment(*t.surface, t.clip, corners[0], {r.right, r.top}, pen, step);
        } else {
            // Each side leaves its end pixel to the next one. A 4 x 3 rectangle draws 3 + 2 + 3 +
            // 2 = 10 pixels.
            for (int i = 0; i < 4; ++i)
                DrawSegment(*t.surface, t.clip, corners[i], corners[i + 1], pen, step);
        }
    }
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr || rect == nullptr) return FALSE;
    // ResolveBrush gives the same empty paint for a bad handle and for a null brush. This test
    // separates them: the first fails, the second succeeds without drawing.
    if (FindObject(brush, ObjKind::Brush) == nullptr) return FALSE;
    PixelRect r = Intersect(LogicalRect(*t.dc, *rect), t.clip);
    BrushPaint paint = ResolveBrush(*t.dc, brush, *t.surface);
    if (!paint.none) FillPattern(*t.surface, r, paint, 0xF0);
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr || rect == nullptr) return FALSE;
    if (FindObject(brush, ObjKind::Brush) == nullptr) return FALSE;
    PixelRect r = LogicalRect(*t.dc, *rect);
    if (r.Empty()) return TRUE;
    BrushPaint paint = ResolveBrush(*t.dc, brush, *t.surface);
    if (paint.none) return TRUE;
    // The top and bottom rows take the corners and the columns fit between them: 5 x 4 gives 5 + 5
    // + 2 + 2 = 14 pixels. In a one-row frame top and bottom coincide, which is harmless because a
    // copy writes the same value twice.
    PixelRect sides[4] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                          {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    for (const PixelRect& side : sides)
        FillPattern(*t.surface, Intersect(side, t.clip), paint, 0xF0);
    return TRUE;
}

void InvertRect(HDC hdc, const RECT* rect) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr || rect == nullptr) return;
    constexpr uint8_t kInvert = RopCode(DSTINVERT);
    // The inverting code ignores the pattern, so an empty paint will do.
    FillPattern(*t.surface, Intersect(LogicalRect(*t.dc, *rect), t.clip), BrushPaint{}, kInvert);
}

// The frame's pixels whose surface x + y is even are inverted, so the dots line up across
// neighbouring frames and a second call restores the picture exactly.
void DrawFocusRect(HDC hdc, const RECT* rect) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr || rect == nullptr) return;
    PixelRect r = LogicalRect(*t.dc, *rect);
    if (r.Empty()) return;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0 && t.clip.Contains(x, y)) InvertPixel(*t.surface, x, y);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a one-row frame this would invert the top row's dots a second time and erase them;
        // the column test below guards one-column frames likewise.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr) return FALSE;
    uint8_t code = RopCode(rop);
    // There is no source here, so a code that depends on one is refused: 0xCC (SRCCOPY) fails,
    // 0xF0 (PATCOPY) passes.
    if (RopUsesSource(code)) return FALSE;
    // The far edges are summed in 64 bits, so a large x + width cannot overflow before it is
    // clamped.
    PixelRect r = Intersect(
        RectToSurface(*t.dc, x, y, Clamp16(int64_t{x} + width), Clamp16(int64_t{y} + height)),
        t.clip);
    BrushPaint paint = ResolveBrush(*t.dc, t.dc->a.brush, *t.surface);
    // Only codes that read the pattern are skipped for a null brush. Blackness, whiteness and
    // inversion still draw.
    if (RopUsesPattern(code) && paint.none) return TRUE;
    FillPattern(*t.surface, r, paint, code);
    return TRUE;
}

// Returns the colour actually stored, which may differ from the one asked for: RGB(192, 192, 192)
// on a monochrome surface comes back as white.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr) return CLR_INVALID;
    SurfacePoint p = ToSurface(*t.dc, x, y);
    // This test must precede the casts and the pixel access, neither of which checks its range.
    if (!t.clip.Contains(p.x, p.y)) return CLR_INVALID;
    uint32_t v = SurfaceValue(colour, t.surface->mono);
    t.surface->SetValue(static_cast<int>(p.x), static_cast<int>(p.y), v);
    return ValueToColour(v, t.surface->mono);
}

// A point outside the clip gives CLR_INVALID, just as a bad DC does, so the caller cannot tell the
// two apart.
COLORREF GetPixel(HDC hdc, int x, int y) {
    Target t = TargetOf(hdc);
    if (t.dc == nullptr) return CLR_INVALID;
    SurfacePoint p = ToSurface(*t.dc, x, y);
    if (!t.clip.Contains(p.x, p.y)) return CLR_INVALID;
    return ValueToColour(t.surface->Value(static_cast<int>(p.x), static_cast<int>(p.y)),
                         t.surface->mono);
}
