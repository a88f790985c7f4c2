// Where the parts of menus lie: the items of a window's menu bar and of an open popup, and
// the state of the menu the user is working in, which the painting shows.
#pragma once

#include "win/dlg/MenuTable.h"

#include <vector>

// The dialog and menu managers' own names, kept apart from the program's.
namespace dlg {

// The bar items of `window`'s menu, in screen pixels, one rectangle per entry.
std::vector<RECT> MenuBarItemRects(HWND window);

// A popup's size and its items' rectangles in its client area.
struct PopupLayout {
    int width = 0;
    int height = 0;
    std::vector<RECT> items;
    int checkColumn = 0; // pixels before the labels, where the check mark goes
};
PopupLayout LayOutPopup(HMENU popup);

// The menu being worked in (one at a time): which window, which bar item and popup item
// are highlighted, and the popup window that shows.
struct MenuTracking {
    bool active = false;
    HWND window = 0;
    HMENU bar = 0;
    int barItem = -1; // highlighted bar entry, -1 none
    bool popupOpen = false;
    HMENU popup = 0;
    HWND popupWindow = 0;
    int popupItem = -1; // highlighted popup entry, -1 none
    PopupLayout layout;
    bool keyboard = false; // entered by keyboard: Escape steps back rather than leaving
    // The letter of the Alt+letter that entered the menu, until the next key goes down: a
    // backend that also delivers that keystroke as typed text must not have it choose an item.
    char openingLetter = 0;
    bool buttonDown = false;
    bool done = false;
    WORD chosen = 0;
    bool hasChoice = false;
};
MenuTracking& Tracking();

// Runs the menu of `window` from a click on the bar at `screen`, or from the keyboard (key 0:
// Alt or F10 alone, else Alt with that character).
void TrackMenuFromMouse(HWND window, POINT screen);
void TrackMenuFromKey(HWND window, WPARAM key);

// Paints an entry's label and accelerator label into `area`.
void PaintMenuLabel(HDC dc, const MenuEntry& entry, const RECT& area, int accelRight);

} // namespace dlg
