// A window made on a handle that an earlier window had: the layer hands handles out in turn,
// so creating and destroying windows brings a freed one round again.
#pragma once

#include "win/Types.h"

// Creates and destroys windows of `className` (children of `parent` when it is not 0) until
// the layer hands out `wanted` again, and returns the window made with it; 0 when the
// handles never came round to it.
HWND MakeAtHandle(HWND wanted, const char* className, DWORD style, HWND parent = 0);
