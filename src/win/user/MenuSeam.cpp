// The hooks the menu and dialog managers install, and the window-menu bookkeeping they use.
#include "win/user/WindowCore.h"

namespace {

// Built on first use, so hooks can be installed from another file's static initialiser whatever
// order those run in.
MenuHooks& Hooks() {
    static MenuHooks hooks;
    return hooks;
}

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

} // namespace

void SetMenuHooks(const MenuHooks& hooks) {
    Hooks() = hooks;
}
const MenuHooks& CurrentMenuHooks() {
    return Hooks();
}

HMENU GetWindowMenu(HWND window) {
    const WindowRec* w = FindWindowRec(window);
    return w && IsTopLevel(*w) ? w->menu : HMENU{};
}

void SetWindowMenu(HWND window, HMENU menu) {
    WindowRec* w = FindWindowRec(window);
    if (!w || !IsTopLevel(*w)) return;
    // Taken before the menu changes, since a menu bar that appears or goes can alter the client
    // size compared below.
    int oldWidth = ClientWidth(*w), oldHeight = ClientHeight(*w);
    w->menu = menu;
    w->hasMenuBar = menu != 0;
    w->frameDirty = true;
    NoteToPaint(*w);
    // DCs already handed out get the new clip and origin here, ahead of the size notification at
    // the end.
    RetargetWindowDCs(*w);
    InvalidateClientBox(*w, PixelRect{0, 0, ClientWidth(*w), ClientHeight(*w)}, true);
    DirtyWindow(*w);
    if (ClientWidth(*w) != oldWidth || ClientHeight(*w) != oldHeight)
        SendMoveAndSize(window, false, true);
}

RECT MenuBarRect(HWND window) {
    const WindowRec* w = FindWindowRec(window);
    if (!w) return RECT{0, 0, 0, 0};
    Insets in = InsetsOf(*w);
    if (in.menuHeight == 0) return RECT{0, 0, 0, 0};
    // The band's last row is left out, being the separator line PaintMenuRow draws: menuTop 20 and
    // menuHeight 19 give rows 20 to 37, with the line on 38.
    return ToRect(
        PixelRect{in.left, in.menuTop, w->width - in.right, in.menuTop + in.menuHeight - 1});
}

void RedrawFrame(HWND window) {
    if (WindowRec* w = FindWindowRec(window)) {
        w->frameDirty = true;
        NoteToPaint(*w);
    }
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
    Observer() = std::move(observer);
}

int NotifyMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    MessageBoxObserver& o = Observer();
    return o ? o(owner, text, caption, style) : 0;
}
