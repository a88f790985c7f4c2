// Focus, capture, activation and enabling, and the search for the window under a point.
//
// The active window is a top-level window; activating one raises it, with the windows it
// owns kept above it, and (through DefWindowProc's WM_ACTIVATE) gives it the focus unless the
// focus is inside it already. Keys go to the focus window, or to the active window when no
// window has the focus.
#include <algorithm>

#include "win/user/WindowCore.h"

namespace {

bool OwnedBy(HWND window, HWND owner) {
    const WindowRec* w = FindWindowRec(window);
    for (int depth = 0; w && depth < 64; ++depth) {
        if (w->owner == owner) return true;
        w = FindWindowRec(w->owner);
    }
    return false;
}

HWND HitChild(const WindowRec& parent, int x, int y) {
    int cx = 0, cy = 0;
    ClientScreenOrigin(parent, &cx, &cy);
    PixelRect client{cx, cy, cx + ClientWidth(parent), cy + ClientHeight(parent)};
    if (!client.Contains(x, y)) return 0;
    for (HWND c : parent.children) {
        const WindowRec* w = FindWindowRec(c);
        if (w && (w->style & WS_VISIBLE) && WindowScreenBox(*w).Contains(x, y)) return c;
    }
    return 0;
}

} // namespace

// The window that becomes active when the active one goes: its owner if that can take it,
// else the topmost shown and enabled top-level window.
HWND NextActiveWindow(HWND owner) {
    auto usable = [](const WindowRec* w) {
        return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->dying;
    };
    if (usable(FindWindowRec(owner))) return owner;
    for (HWND t : Layer().topLevels)
        if (usable(FindWindowRec(t))) return t;
    return 0;
}

void RaiseWithOwned(HWND window) {
    LayerState& s = Layer();
    std::vector<HWND> owned, rest;
    for (HWND t : s.topLevels) {
        if (t == window) continue;
        (OwnedBy(t, window) ? owned : rest).push_back(t);
    }
    std::vector<HWND> order = owned;
    order.push_back(window);
    order.insert(order.end(), rest.begin(), rest.end());
    if (order == s.topLevels) return;
    s.topLevels = std::move(order);
    for (HWND t : s.topLevels)
        if (const WindowRec* w = FindWindowRec(t)) DirtyWindow(*w);
}

void ActivateWindow(HWND window, WPARAM how) {
    LayerState& s = Layer();
    if (window && !FindWindowRec(window)) return;
    if (window == s.active) {
        if (window) RaiseWithOwned(window);
        return;
    }
    HWND old = s.active;
    s.active = window;
    if (FindWindowRec(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(window, IsIconic(old)));
    }
    if (FindWindowRec(window) && s.active == window) {
        RaiseWithOwned(window);
        SendMessage(window, WM_NCACTIVATE, TRUE, 0);
        SendMessage(window, WM_ACTIVATE, how, MAKELPARAM(old, IsIconic(window)));
    }
}

void WindowGoing(HWND window) {
    LayerState& s = Layer();
    if (s.focus == window) s.focus = 0;
    if (s.capture == window) s.capture = 0;
    if (s.active == window) s.active = 0;
    if (s.drag.window == window) s.drag = DragState{};
    if (s.click.window == window) s.click = ClickState{};
}

HWND SetFocus(HWND window) {
    LayerState& s = Layer();
    HWND old = s.focus;
    if (window == old) return old;
    if (window && !FindWindowRec(window)) return 0;
    if (window) {
        HWND top = TopLevelOf(window);
        if (top != s.active) ActivateWindow(top, WA_ACTIVE);
        if (!FindWindowRec(window)) return 0;
    }
    old = s.focus;
    if (window == old) return old;
    s.focus = window;
    if (FindWindowRec(old)) SendMessage(old, WM_KILLFOCUS, window, 0);
    if (window && s.focus == window && FindWindowRec(window))
        SendMessage(window, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() {
    return Layer().focus;
}

HWND SetCapture(HWND window) {
    LayerState& s = Layer();
    HWND old = s.capture;
    s.capture = FindWindowRec(window) ? window : HWND{};
    return old;
}

void ReleaseCapture() {
    Layer().capture = 0;
}
HWND GetCapture() {
    return Layer().capture;
}

HWND SetActiveWindow(HWND window) {
    HWND old = Layer().active;
    const WindowRec* w = FindWindowRec(window);
    if (!w || !IsTopLevel(*w)) return 0;
    ActivateWindow(window, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return Layer().active;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    LayerState& s = Layer();
    if (!enable && s.capture == window) s.capture = 0;
    SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    const WindowRec* w = FindWindowRec(window);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// The topmost shown window under a screen point, descending into children within their
// parents' client areas. A disabled window ends the descent: the point is its parent's (or,
// for a disabled top-level window, its own, and input there is dropped).
HWND WindowFromPoint(POINT screen) {
    int x = screen.x, y = screen.y;
    HWND found = 0;
    for (HWND t : Layer().topLevels) {
        const WindowRec* w = FindWindowRec(t);
        if (w && (w->style & WS_VISIBLE) && !w->iconic && WindowScreenBox(*w).Contains(x, y)) {
            found = t;
            break;
        }
    }
    const WindowRec* w = FindWindowRec(found);
    while (w && !(w->style & WS_DISABLED)) {
        HWND child = HitChild(*w, x, y);
        const WindowRec* c = FindWindowRec(child);
        if (!c || (c->style & WS_DISABLED)) break;
        found = child;
        w = c;
    }
    return found;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    const WindowRec* p = FindWindowRec(parent);
    if (!p) return 0;
    if (client.x < 0 || client.y < 0 || client.x >= ClientWidth(*p) || client.y >= ClientHeight(*p))
        return 0;
    for (HWND c : p->children) {
        const WindowRec* w = FindWindowRec(c);
        if (w && (w->style & WS_VISIBLE) &&
            PixelRect{w->x, w->y, w->x + w->width, w->y + w->height}.Contains(client.x, client.y))
            return c;
    }
    return parent;
}

void GetCursorPos(POINT* screen) {
    if (!screen) return;
    screen->x = Clamp16(Layer().cursorX);
    screen->y = Clamp16(Layer().cursorY);
}
