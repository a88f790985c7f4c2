// The menu and accelerator commands of the main window.
#pragma once

#include "win/Types.h"

// Carries out the command `id` (a menu item, a command on the bar, or a key-only command) for
// the main window `window`. Other ids are ignored.
void DoCommand(HWND window, WPARAM id);
