// Showing, hiding, moving, sizing and stacking windows.
//
// Every change marks the screen areas it touches for composition; none of them asks a parent
// to repaint, because each window keeps its own pixels (see Compose.cpp): a child that moves
// uncovers what its parent last painted. A window whose size changes is repainted: wholly
// when its class has CS_HREDRAW or CS_VREDRAW for that direction, else only the new strips.
#include <algorithm>

#include "win/user/WindowCore.h"

namespace {

// SW_SHOWNA and SW_SHOWNOACTIVATE are left out: they show a window and leave the activation where
// it is.
bool ActivatesOnShow(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE ||
           command == SW_SHOWMAXIMIZED;
}

// SW_SHOW and SW_SHOWNA are absent, so an iconic window shown with either stays iconic.
bool Restores(int command) {
    return command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWNOACTIVATE ||
           command == SW_SHOWMAXIMIZED;
}

// Takes the client size from before the change. Growing from 100x50 to 120x60 without the redraw
// styles invalidates columns 100 to 120 over the full new height and rows 50 to 60 over the full
// new width; the corner falls in both. A window that only shrinks gets nothing invalidated here.
void InvalidateAfterResize(WindowRec& w, int oldClientWidth, int oldClientHeight) {
    const WindowClassRec* c = ClassOf(w);
    UINT classStyle = c ? c->info.style : 0;
    int cw = ClientWidth(w), ch = ClientHeight(w);
    bool whole = ((classStyle & CS_HREDRAW) && cw != oldClientWidth) ||
                 ((classStyle & CS_VREDRAW) && ch != oldClientHeight);
    if (whole) {
        InvalidateClientBox(w, PixelRect{0, 0, cw, ch}, true);
        return;
    }
    if (cw > oldClientWidth) InvalidateClientBox(w, PixelRect{oldClientWidth, 0, cw, ch}, true);
    if (ch > oldClientHeight) InvalidateClientBox(w, PixelRect{0, oldClientHeight, cw, ch}, true);
}

// The sibling list runs from top to bottom. The new order is built in a copy, so that an early
// return leaves the list as it was.
void Restack(WindowRec& w, HWND insertAfter) {
    std::vector<HWND>& siblings = SiblingsOf(w);
    auto it = std::find(siblings.begin(), siblings.end(), w.handle);
    if (it == siblings.end()) return;
    if (insertAfter == w.handle) return;
    std::vector<HWND> rest;
    rest.reserve(siblings.size());
    for (HWND h : siblings)
        if (h != w.handle) rest.push_back(h);
    auto place = rest.begin();
    if (insertAfter == HWND_BOTTOM) {
        place = rest.end();
    } else if (insertAfter != HWND_TOP) {
        auto after = std::find(rest.begin(), rest.end(), insertAfter);
        // A window that is no sibling gives no place to insert at, so the order stays.
        if (after == rest.end()) return;
        // With A, B, C and A going after B, the copy holds B, C and the place is index 1, which
        // gives B, A, C.
        place = after + 1;
    }
    rest.insert(place, w.handle);
    siblings = std::move(rest);
    ++Layer().treeChanges;
    DirtyWindow(w);
}

} // namespace

void SendMoveAndSize(HWND window, bool moved, bool sized) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return;
    // Set before the messages go out, so that a ShowWindow called from their handlers does not
    // send the first pair again.
    w->placed = true;
    if (moved) {
        int x = 0, y = 0;
        if (IsTopLevel(*w)) {
            // WM_MOVE carries the client area's origin: in screen coordinates for a top-level
            // window, relative to the parent's client area for a child.
            ClientScreenOrigin(*w, &x, &y);
        } else {
            Insets in = InsetsOf(*w);
            x = w->x + in.left;
            y = w->y + in.top;
        }
        SendMessage(window, WM_MOVE, 0, MAKELPARAM(x, y));
        w = FindWindowRec(window);
        if (!w) return;
    }
    if (sized) {
        if (w->iconic)
            SendMessage(window, WM_SIZE, SIZEICONIC, 0);
        else
            SendMessage(window, WM_SIZE, SIZENORMAL, MAKELPARAM(ClientWidth(*w), ClientHeight(*w)));
    }
}

BOOL ShowWindow(HWND window, int command) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!wasVisible) return FALSE;
        // Sent while the window still has WS_VISIBLE. The handler may destroy the window, hence
        // the fresh lookup; the answer is then TRUE, as it was visible before.
        SendMessage(window, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = FindWindowRec(window))) return TRUE;
        DirtyWindow(*w);
        w->style &= ~WS_VISIBLE;
        if (Layer().active == window) {
            HWND next = NextActiveWindow(w->owner);
            if (next) {
                ActivateWindow(next, WA_ACTIVE);
            } else {
                // With no window to pass the activation to, this one is told directly, and it
                // still counts as active while it handles the message.
                SendMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
                Layer().active = 0;
            }
        }
        return TRUE;
    }
    if (!wasVisible) {
        SendMessage(window, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = FindWindowRec(window))) return FALSE;
        w->style |= WS_VISIBLE;
        NoteShownToPaint(*w);
        DirtyWindow(*w);
    }
    bool minimize =
        command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE;
    if (minimize) {
        if (!w->iconic) {
            DirtyWindow(*w);
            w->iconic = true;
            // Counts as the first placement, so a later restore sends WM_SIZE alone, without
            // WM_MOVE.
            w->placed = true;
            SendMessage(window, WM_SIZE, SIZEICONIC, 0);
        }
        return wasVisible ? TRUE : FALSE;
    }
    if (w->iconic && Restores(command)) {
        w->iconic = false;
        NoteShownToPaint(*w);
        DirtyWindow(*w);
        SendMoveAndSize(window, false, true);
        if (!(w = FindWindowRec(window))) return wasVisible ? TRUE : FALSE;
    }
    // CreateWindow sends neither WM_MOVE nor WM_SIZE, so a window not yet placed gets both on its
    // first show, unless it is minimized by it.
    if (!w->placed) {
        SendMoveAndSize(window, true, true);
        if (!(w = FindWindowRec(window))) return wasVisible ? TRUE : FALSE;
    }
    if (IsTopLevel(*w) && ActivatesOnShow(command)) ActivateWindow(window, WA_ACTIVE);
    return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return FALSE;
    const LayerState& s = Layer();
    int newX = (flags & SWP_NOMOVE) ? w->x : x;
    int newY = (flags & SWP_NOMOVE) ? w->y : y;
    int newWidth = (flags & SWP_NOSIZE) ? w->width : std::max(0, width);
    int newHeight = (flags & SWP_NOSIZE) ? w->height : std::max(0, height);
    // A window in the host's frame stays at the origin and fills the screen, whatever position,
    // size or flags were passed.
    if (w->hostFramed) {
        newX = newY = 0;
        newWidth = s.screen.width;
        newHeight = s.screen.height;
    }
    bool moved = newX != w->x || newY != w->y;
    bool sized = newWidth != w->width || newHeight != w->height;
    if (moved || sized) {
        DirtyWindow(*w);
        // Read before the record changes, since both are worked out from its width and height and
        // InvalidateAfterResize needs the old values.
        int oldClientWidth = ClientWidth(*w), oldClientHeight = ClientHeight(*w);
        w->x = newX;
        w->y = newY;
        if (sized) {
            w->width = newWidth;
            w->height = newHeight;
            ResizeWindowSurface(*w, newWidth, newHeight);
            w->frameDirty = true;
            NoteToPaint(*w);
            RetargetWindowDCs(*w);
            InvalidateAfterResize(*w, oldClientWidth, oldClientHeight);
        }
        DirtyWindow(*w);
    }
    if (!(flags & SWP_NOZORDER)) Restack(*w, insertAfter);
    // When both flags are given, showing wins.
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(window, SW_HIDE);
    }
    // The calls above may have run procedures that destroyed the window, so w is not used from
    // here on; SendMoveAndSize looks the handle up again.
    if (moved || sized) SendMoveAndSize(window, moved, sized);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW);
    return SetWindowPos(window, 0, x, y, width, height, flags);
}

// The four zeros are ignored because of the flags; only the stacking order changes.
BOOL BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void HandleResize(int width, int height) {
    LayerState& s = Layer();
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == s.screen.width && height == s.screen.height) return;
    // Must come before the windows are resized: SetWindowPos takes the size of a host-framed
    // window from the layer's screen, not from its arguments.
    AttachScreen(width, height, 0);
    // The handles are gathered first because SetWindowPos sends messages, and a handler that
    // creates a window can make the table grow in the middle of the loop.
    std::vector<HWND> framed;
    for (const auto& w : s.windows)
        if (w && w->hostFramed) framed.push_back(w->handle);
    for (HWND h : framed)
        SetWindowPos(h, 0, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
