// The About dialog (dialog 1).
#pragma once

#include "win/Types.h"

BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
