// A person's hands on the dialogs of the headless backend: clicks in the middle of controls
// and on list items, text typed over an edit's, and what the controls show.
#pragma once

#include <string>
#include <vector>

#include "win/Types.h"

// The centre of a window (or control) on the screen.
POINT CentreOf(HWND window);
// A click in the middle of `window`.
void ClickCentre(HWND window, WPARAM modifiers = 0);
// The screen point in the middle of item `item` of a list box, which must be in view.
POINT ListItemPoint(HWND list, int item);
// Replaces the text of an edit as a person would: a click into it, then TypeOverAll.
void TypeOver(HWND edit, const char* text);
// Home, Shift+End, then `text` typed (or Delete for none), into the edit that has the focus.
void TypeOverAll(const char* text);

// The text of a window or control, and of a dialog's item.
std::string WindowString(HWND window);
std::string ItemString(HWND dialog, int id);
bool ItemChecked(HWND dialog, int id);
// The items of a list box, and whether each is selected.
std::vector<std::string> ListStrings(HWND list);
std::vector<bool> ListSelected(HWND list);

// Writes the screen's picture of `window` (its controls included) as `folder`/`name`;
// returns whether it was written.
bool ShootWindow(HWND window, const std::string& folder, const char* name);
