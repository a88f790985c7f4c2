// The list box's items and selection, shared by its window procedure (ListBox.cpp) and the
// LB_ messages that the program sends it (ListBoxItems.cpp).
#pragma once

#include "win/dlg/Controls.h"
#include "win/dlg/ListItems.h"

#include <string>
#include <vector>

namespace dlg::listbox {

struct ListState {
    ItemList items;
    int top = 0;      // first item shown
    int caret = 0;    // the item with the focus mark
    int current = -1; // the selection of a single-selection list box
    bool focused = false;
    bool tracking = false; // the mouse is captured over the list (single selection)
    HWND scrollBar = 0;
    // WM_SETREDRAW: while it is off, changes neither repaint the list nor move the scroll bar;
    // turning it on again does both once.
    bool redraw = true;
};

// The record of a list box; a fresh one on creation, gone with the window.
ListState& StateOf(HWND window);
void ResetState(HWND window);

int Count(const ListState& s);
bool IsMulti(HWND window);
bool Notifies(HWND window);
int Index(WPARAM wParam); // a 16-bit item position as the messages carry it (-1: none, all)
int ItemHeight();         // pixels: one line of the system font
int VisibleRows(HWND window);
std::string Lower(const std::string& text);
// Shows or hides the scroll bar and sets its range and position for the items.
void UpdateScrollBar(HWND window);
// Repaints, after the scroll bar has been brought in step with the items (nothing while
// WM_SETREDRAW has turned redrawing off).
void Redraw(HWND window);
// The scroll bar's range and position for a list whose top item can be 0 to maxTop: the
// items themselves while they fit the bar's 16-bit range, else that range spread over them.
int ScrollRangeFor(int maxTop);
int ScrollPositionFor(int top, int maxTop);
int TopForScrollPosition(int position, int maxTop);
void ScrollToShow(HWND window, int index);

LRESULT AddString(HWND window, LPARAM lParam);
LRESULT InsertString(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT DeleteString(HWND window, WPARAM wParam);
LRESULT ResetContent(HWND window);
LRESULT GetText(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT GetTextLen(HWND window, WPARAM wParam);
LRESULT SetSel(HWND window, WPARAM on, LPARAM lParam);
LRESULT GetSel(HWND window, WPARAM wParam);
LRESULT GetSelCount(HWND window);
LRESULT GetSelItems(HWND window, WPARAM most, LPARAM lParam);
LRESULT SetCurSel(HWND window, WPARAM wParam);
LRESULT GetCurSel(HWND window);
LRESULT FindString(HWND window, WPARAM wParam, LPARAM lParam);
// The first item after `start` (-1: from the first) whose text begins with `text`, ignoring
// case, going round to the start; LB_ERR for none.
LRESULT FindPrefix(HWND window, int start, const char* text);
LRESULT SelectString(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT Dir(HWND window, WPARAM attributes, LPARAM lParam);
LRESULT SetTopIndex(HWND window, WPARAM wParam);
LRESULT SetCaretIndex(HWND window, WPARAM wParam);

} // namespace dlg::listbox
