// The menu and accelerator commands of the main window.
#pragma once

#include "win/Types.h"

// Carries out the command `id` (a menu item, a command on the bar, or a key-only command) for
// the main window `window`. Other ids are ignored.
void DoCommand(HWND window, WPARAM id);

// Shows the night side, the Sun and the Moon on the map (`on`) or takes them off, with the
// check mark of "Day and night"; the profile is left as it is.
void ShowNightSide(HWND window, bool on);
