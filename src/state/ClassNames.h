// The names of the program's window classes: appName followed by a suffix.
#pragma once

#include "state/AppState.h"

// Room for a class name, the NUL included.
constexpr int kClassNameSize = kAppTextSize + 8;

// Writes appName followed by `suffix` ("Main", "Map", "Clock", "Sat" or "Info") into
// `destination`, which has room for kClassNameSize characters.
void MakeClassName(char* destination, const char* suffix);
