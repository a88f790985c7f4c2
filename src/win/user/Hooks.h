// The seam between the window core and the menu and dialog managers (src/win/dlg).
//
// The core reserves a menu bar row (SM_CYMENU high, under the caption) in every top-level
// window that has a menu: a class menu name or a CreateWindow menu handle. It leaves the row's
// painting and its mouse and keyboard handling to the hooks that the menu manager installs
// here; a missing hook is legal and does nothing. The dialog manager runs its modal loops with
// RunModalLoop and reports message boxes through NotifyMessageBox so that tests can see them.
#pragma once

#include <functional>

#include "win/Types.h"

struct MenuHooks {
    // Loads the menu resource `name` for a window of a class with a menu name; 0 on failure.
    HMENU (*loadMenu)(HINSTANCE instance, const char* name) = nullptr;
    // Frees a window's menu when the window is destroyed.
    void (*destroyMenu)(HMENU menu) = nullptr;
    // Paints the menu bar of `window` into `dc` (window coordinates: GetWindowDC) over `bar`.
    void (*paintMenuBar)(HWND window, HDC dc, RECT bar) = nullptr;
    // The left or right button went down at `screen` in the menu bar: run the menu.
    void (*menuBarMouseDown)(HWND window, POINT screen) = nullptr;
    // Alt or F10 alone (key 0), or Alt with a character (its code): keyboard menu access.
    // `window` is the top-level window that has the menu.
    void (*menuKey)(HWND window, WPARAM key) = nullptr;
    // A click on the system menu box of `window`.
    void (*systemMenu)(HWND window) = nullptr;
    // Registers the controls' classes ("button", "static", "edit", ...) where they are not
    // registered yet: CreateWindow asks for them when it is given a class it does not know,
    // so that a program may make a control in a window of its own as in a dialog.
    void (*registerControlClasses)() = nullptr;
};
void SetMenuHooks(const MenuHooks& hooks);

// The menu of a top-level window (0 for none); SetWindowMenu also lays out its non-client
// area again (a menu bar row appears or goes) and repaints the frame.
HMENU GetWindowMenu(HWND window);
void SetWindowMenu(HWND window, HMENU menu);
// The menu bar row in window coordinates; empty when the window has none.
RECT MenuBarRect(HWND window);
// Repaints the non-client area (frame, caption, menu bar) of `window` at the next paint.
void RedrawFrame(HWND window);

// Runs a nested message loop until *done is set or WM_QUIT arrives (which is posted again so
// that the outer loop ends too). Each message is offered to `filter` first (for example
// IsDialogMessage for the dialog); if that returns false it is translated and dispatched.
// Returns false when the loop ended by WM_QUIT.
bool RunModalLoop(bool* done, bool (*filter)(MSG* message, void* context), void* context);

// Before any main window, has the host's window show only `place` of the screen, at its size
// and centred on the display: a box of a start-up that is refused is then all the user sees,
// not an empty screen around it. Null shows the whole screen again, as the first main window
// does. Nothing happens with a main window up, or on a backend without a host window.
void ShowAloneOnHost(const RECT* place);

// Message boxes. The dialog manager calls NotifyMessageBox when a box is about to open; if an
// observer (a test) returns a button id other than 0, the box is not shown and returns that
// id at once.
using MessageBoxObserver =
    std::function<int(HWND owner, const char* text, const char* caption, UINT style)>;
void SetMessageBoxObserver(MessageBoxObserver observer);
int NotifyMessageBox(HWND owner, const char* text, const char* caption, UINT style);
