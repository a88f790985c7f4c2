// The info window: three lines below the map with the program time and the selected
// satellite's position, view from the station, phase and radio values.
#pragma once

#include "win/Types.h"

// Window procedure of the class appName + "Info".
LRESULT INFOWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Marks the whole info window for repainting.
void InvalidateInfo();
