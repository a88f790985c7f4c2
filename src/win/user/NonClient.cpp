// The non-client area: frames, the caption bar and the menu bar row, painted in black and
// white like the program's monochrome map and dialogs, their hit test, and dragging a window
// by its caption.
//
// The caption bar holds the system menu box at its left (WS_SYSMENU), the minimize and
// maximize boxes at its right (WS_MINIMIZEBOX, WS_MAXIMIZEBOX) and the title centred between
// them. The menu bar row is painted by the menu manager's hook over a plain background.
#include <algorithm>
#include <cstring>

#include "win/Gdi.h"
#include "win/user/WindowCore.h"

namespace {

struct CaptionLayout {
    PixelRect bar;      // the caption bar without its separator line, window coordinates
    PixelRect sysBox;   // empty without WS_SYSMENU
    PixelRect minBox;   // empty without WS_MINIMIZEBOX
    PixelRect maxBox;   // empty without WS_MAXIMIZEBOX
    PixelRect titleBox; // where the title may go
};

// The left inset stands for the frame's thickness on all four sides; 0 means no frame is drawn.
int FrameOf(const WindowRec& w) {
    return InsetsOf(w).left;
}

// Painting and the hit test both use this layout, so a click finds the box that was drawn. Each
// box is a square as high as the bar and moves the edge left for the next. With width 200, frame
// 4, captionHeight 19 and all three styles, the bar is columns 4 to 196 and 18 high, the system
// box 4 to 22, maximize 178 to 196, minimize 160 to 178 and the title 22 to 160, right ends
// excluded.
CaptionLayout LayoutCaption(const WindowRec& w) {
    CaptionLayout c;
    Insets in = InsetsOf(w);
    if (in.captionHeight == 0) return c;
    int f = FrameOf(w);
    c.bar = PixelRect{f, f, w.width - f, f + in.captionHeight - 1};
    int square = c.bar.Height();
    int left = c.bar.left, right = c.bar.right;
    if (w.style & WS_SYSMENU) {
        c.sysBox = PixelRect{left, c.bar.top, left + square, c.bar.bottom};
        left += square;
    }
    // Maximize is placed before minimize because it takes the outer right end; without it,
    // minimize moves there.
    if (w.style & WS_MAXIMIZEBOX) {
        c.maxBox = PixelRect{right - square, c.bar.top, right, c.bar.bottom};
        right -= square;
    }
    if (w.style & WS_MINIMIZEBOX) {
        c.minBox = PixelRect{right - square, c.bar.top, right, c.bar.bottom};
        right -= square;
    }
    // In a window too narrow for its boxes the edges cross; the max makes the title box empty
    // instead of giving it a negative width.
    c.titleBox = PixelRect{left, c.bar.top, std::max(left, right), c.bar.bottom};
    return c;
}

void Fill(HDC dc, const PixelRect& b, COLORREF colour) {
    if (b.Empty()) return;
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r = ToRect(b);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

COLORREF Sys(int index) {
    return static_cast<COLORREF>(GetSysColor(index));
}

void PaintFrame(HDC dc, const WindowRec& w, bool active) {
    int f = FrameOf(w);
    if (f == 0) return;
    PixelRect whole{0, 0, w.width, w.height};
    COLORREF line = Sys(COLOR_WINDOWFRAME);
    // A one-pixel frame has no room for a band, so it is just the line.
    if (f == 1) {
        HBRUSH brush = CreateSolidBrush(line);
        RECT r = ToRect(whole);
        FrameRect(dc, &r, brush);
        DeleteObject(brush);
        return;
    }
    // A band between two lines: the thick frame in the border colour, the dialog frame in the
    // caption colour.
    int band = (w.style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                         : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(dc, PixelRect{0, 0, w.width, f}, Sys(band));
    Fill(dc, PixelRect{0, w.height - f, w.width, w.height}, Sys(band));
    Fill(dc, PixelRect{0, 0, f, w.height}, Sys(band));
    Fill(dc, PixelRect{w.width - f, 0, w.width, w.height}, Sys(band));
    HBRUSH brush = CreateSolidBrush(line);
    RECT outer = ToRect(whole);
    FrameRect(dc, &outer, brush);
    // The inner line lies on the frame's innermost pixels: with f 4 and width 200 it takes columns
    // 3 and 196, just outside the content at 4 to 195.
    RECT inner = ToRect(PixelRect{f - 1, f - 1, w.width - f + 1, w.height - f + 1});
    FrameRect(dc, &inner, brush);
    DeleteObject(brush);
}

// `kind` is 0 for the system menu, 1 for minimize, anything else for maximize. An empty box, from
// a style the window lacks, draws nothing.
void PaintBox(HDC dc, const PixelRect& b, int kind) {
    if (b.Empty()) return;
    Fill(dc, b, Sys(COLOR_BTNFACE));
    Fill(dc, PixelRect{b.left, b.top, b.left + 1, b.bottom}, Sys(COLOR_WINDOWFRAME));
    Fill(dc, PixelRect{b.right - 1, b.top, b.right, b.bottom}, Sys(COLOR_WINDOWFRAME));
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    COLORREF ink = Sys(COLOR_BTNTEXT);
    if (kind == 0) { // system menu: a bar
        Fill(dc, PixelRect{b.left + 3, cy - 1, b.right - 3, cy + 2}, ink);
        return;
    }
    // Minimize: a triangle pointing down; maximize: one pointing up.
    for (int i = 0; i < 4; ++i) {
        // Row i is 7 - 2i pixels wide around cx: 7, 5, 3, 1. Minimize runs down from cy - 2,
        // maximize up from cy + 1, so both cover the same four rows.
        int y = kind == 1 ? cy - 2 + i : cy + 1 - i;
        Fill(dc, PixelRect{cx - 3 + i, y, cx + 4 - i, y + 1}, ink);
    }
}

void PaintCaption(HDC dc, const WindowRec& w, bool active) {
    CaptionLayout c = LayoutCaption(w);
    if (c.bar.Empty()) return;
    Fill(dc, c.bar, Sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The separator takes the caption's last row, which LayoutCaption keeps out of the bar.
    Fill(dc, PixelRect{c.bar.left, c.bar.bottom, c.bar.right, c.bar.bottom + 1},
         Sys(COLOR_WINDOWFRAME));
    PaintBox(dc, c.sysBox, 0);
    PaintBox(dc, c.minBox, 1);
    PaintBox(dc, c.maxBox, 2);
    if (w.text.empty() || c.titleBox.Empty()) return;
    // The clip, font and text settings below must be undone, since the menu bar hook later draws
    // with this same DC.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, c.titleBox.left, c.titleBox.top, c.titleBox.right, c.titleBox.bottom);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    int length = static_cast<int>(std::min<size_t>(w.text.size(), 0x7FFF));
    DWORD extent = GetTextExtent(dc, w.text.c_str(), length);
    int x = c.titleBox.left + (c.titleBox.Width() - static_cast<int>(LOWORD(extent))) / 2;
    int y = c.titleBox.top + (c.titleBox.Height() - static_cast<int>(HIWORD(extent))) / 2;
    // A title wider than its box would start left of it; it starts at the box's left edge instead,
    // so its beginning shows and the clip cuts its end.
    TextOut(dc, std::max(x, c.titleBox.left), y, w.text.c_str(), length);
    RestoreDC(dc, saved);
}

void PaintMenuRow(HDC dc, HWND window, const WindowRec& w) {
    Insets in = InsetsOf(w);
    if (in.menuHeight == 0) return;
    // The same box as MenuBarRect returns; the two must change together.
    PixelRect row{in.left, in.menuTop, w.width - in.right, in.menuTop + in.menuHeight - 1};
    Fill(dc, row, Sys(COLOR_MENU));
    Fill(dc, PixelRect{row.left, row.bottom, row.right, row.bottom + 1}, Sys(COLOR_WINDOWFRAME));
    if (CurrentMenuHooks().paintMenuBar) CurrentMenuHooks().paintMenuBar(window, dc, ToRect(row));
}

} // namespace

void PaintNonClient(HWND window) {
    const WindowRec* w = FindWindowRec(window);
    if (!w) return;
    Insets in = InsetsOf(*w);
    if (!in.left && !in.top && !in.right && !in.bottom) return;
    // A child's frame is drawn active when its top-level window is the active one.
    bool active = Layer().active == TopLevelOf(window);
    HDC dc = GetFrameDC(window);
    if (!dc) return;
    PaintFrame(dc, *w, active);
    PaintCaption(dc, *w, active);
    // The hook runs last: after it only the handle and the DC are used, not the record.
    if (FindWindowRec(window)) PaintMenuRow(dc, window, *FindWindowRec(window));
    ReleaseDC(window, dc);
}

// Takes screen coordinates and tests from the inside out: client area, menu row, caption, then
// frame.
LRESULT NonClientHitTest(HWND window, int screenX, int screenY) {
    const WindowRec* w = FindWindowRec(window);
    if (!w) return HTNOWHERE;
    PixelRect whole = WindowScreenBox(*w);
    if (!whole.Contains(screenX, screenY)) return HTNOWHERE;
    int x = screenX - whole.left, y = screenY - whole.top;
    if (ClientBoxInWindow(*w).Contains(x, y)) return HTCLIENT;
    Insets in = InsetsOf(*w);
    // Here the menu's separator row counts as menu, unlike in MenuBarRect.
    if (in.menuHeight && y >= in.menuTop && y < in.menuTop + in.menuHeight && x >= in.left &&
        x < w->width - in.right)
        return HTMENU;
    CaptionLayout c = LayoutCaption(*w);
    // `<=` takes in the separator row below the bar as part of the caption.
    if (!c.bar.Empty() && y >= c.bar.top && y <= c.bar.bottom && x >= c.bar.left &&
        x < c.bar.right) {
        if (c.sysBox.Contains(x, y)) return HTSYSMENU;
        if (c.minBox.Contains(x, y)) return HTREDUCE;
        if (c.maxBox.Contains(x, y)) return HTZOOM;
        return HTCAPTION;
    }
    // Without a thick frame there are no sizing edges, so what remains is plain border.
    if (!(w->style & WS_THICKFRAME)) return HTBORDER;
    int f = in.left;
    bool left = x < f, right = x >= w->width - f, top = y < f, bottom = y >= w->height - f;
    // Corners come before edges because a corner point sets two flags: with f 4, (2, 3) is top
    // left, while (2, 50) in a tall window is left only.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    return HTBORDER;
}

void BeginCaptionDrag(HWND window, int screenX, int screenY) {
    const WindowRec* w = FindWindowRec(window);
    if (!w || !IsTopLevel(*w) || w->hostFramed) return;
    // Keeps the grab point relative to the window: a window at (100, 50) grabbed at (130, 60)
    // stores (30, 10). Nothing moves yet.
    Layer().drag = DragState{window, screenX - w->x, screenY - w->y};
}
