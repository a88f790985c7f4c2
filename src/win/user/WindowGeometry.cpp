// Where a window's parts lie: the frame, caption and menu bar insets of each style, the client
// area, and the conversions between client, window and screen coordinates.
//
// The top edge of a framed window holds, from the top: the frame (f rows: 1 for a border, the
// dialog frame or the thick frame), the caption bar with its separator line (SM_CYCAPTION - 1
// rows), then the menu bar with its separator line (SM_CYMENU rows). A captioned window with a
// plain border therefore has exactly SM_CYCAPTION rows above its client area.
#include "win/user/WindowCore.h"

namespace {

int FrameThickness(DWORD style) {
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_CAPTION) == WS_DLGFRAME) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

Insets InsetsFor(DWORD style, bool menu, bool hostFramed) {
    Insets in;
    int frame = hostFramed ? 0 : FrameThickness(style);
    in.left = in.right = in.bottom = frame;
    in.top = frame;
    if (!hostFramed && (style & WS_CAPTION) == WS_CAPTION) {
        in.captionHeight = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
        in.top += in.captionHeight;
    }
    if (menu) {
        in.menuTop = in.top;
        in.menuHeight = GetSystemMetrics(SM_CYMENU);
        in.top += in.menuHeight;
    }
    return in;
}

} // namespace

Insets InsetsOf(const WindowRec& w) {
    return InsetsFor(w.style, w.hasMenuBar && IsTopLevel(w), w.hostFramed);
}

PixelRect ClientBoxInWindow(const WindowRec& w) {
    Insets in = InsetsOf(w);
    PixelRect b{in.left, in.top, w.width - in.right, w.height - in.bottom};
    if (b.right < b.left) b.right = b.left;
    if (b.bottom < b.top) b.bottom = b.top;
    return b;
}

int ClientWidth(const WindowRec& w) {
    return ClientBoxInWindow(w).Width();
}
int ClientHeight(const WindowRec& w) {
    return ClientBoxInWindow(w).Height();
}

void WindowScreenOrigin(const WindowRec& w, int* x, int* y) {
    int ox = w.x, oy = w.y;
    if (!IsTopLevel(w)) {
        if (const WindowRec* p = FindWindowRec(w.parent)) {
            int px = 0, py = 0;
            ClientScreenOrigin(*p, &px, &py);
            ox += px;
            oy += py;
        }
    }
    *x = ox;
    *y = oy;
}

void ClientScreenOrigin(const WindowRec& w, int* x, int* y) {
    WindowScreenOrigin(w, x, y);
    Insets in = InsetsOf(w);
    *x += in.left;
    *y += in.top;
}

PixelRect WindowScreenBox(const WindowRec& w) {
    int x = 0, y = 0;
    WindowScreenOrigin(w, &x, &y);
    return PixelRect{x, y, x + w.width, y + w.height};
}

bool ReallyVisible(const WindowRec& w) {
    const WindowRec* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE) || p->iconic) return false;
        if (IsTopLevel(*p)) return true;
        p = FindWindowRec(p->parent);
    }
    return false;
}

bool ReallyEnabled(const WindowRec& w) {
    const WindowRec* p = &w;
    while (p) {
        if (p->style & WS_DISABLED) return false;
        if (IsTopLevel(*p)) return true;
        p = FindWindowRec(p->parent);
    }
    return false;
}

void GetClientRect(HWND window, RECT* rect) {
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    if (const WindowRec* w = FindWindowRec(window))
        *rect = ToRect(PixelRect{0, 0, ClientWidth(*w), ClientHeight(*w)});
}

void GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    if (const WindowRec* w = FindWindowRec(window)) *rect = ToRect(WindowScreenBox(*w));
}

void ClientToScreen(HWND window, POINT* point) {
    const WindowRec* w = FindWindowRec(window);
    if (!w || !point) return;
    int x = 0, y = 0;
    ClientScreenOrigin(*w, &x, &y);
    point->x = Clamp16(point->x + x);
    point->y = Clamp16(point->y + y);
}

void ScreenToClient(HWND window, POINT* point) {
    const WindowRec* w = FindWindowRec(window);
    if (!w || !point) return;
    int x = 0, y = 0;
    ClientScreenOrigin(*w, &x, &y);
    point->x = Clamp16(point->x - x);
    point->y = Clamp16(point->y - y);
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    if (!rect) return FALSE;
    Insets in = InsetsFor(style, menu != FALSE, false);
    PixelRect b = FromRect(*rect);
    *rect = ToRect(
        PixelRect{b.left - in.left, b.top - in.top, b.right + in.right, b.bottom + in.bottom});
    return TRUE;
}

BOOL IsWindowVisible(HWND window) {
    const WindowRec* w = FindWindowRec(window);
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (IsTopLevel(*w)) return TRUE;
        w = FindWindowRec(w->parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND window) {
    const WindowRec* w = FindWindowRec(window);
    return w && w->iconic ? TRUE : FALSE;
}
