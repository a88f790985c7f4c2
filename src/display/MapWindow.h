// The map window: copies the cached monochrome map picture to the screen and rebuilds the
// picture when the map, its size or the overlays changed.
#pragma once

#include "win/Types.h"

// Window procedure of the class appName + "Map".
LRESULT MAPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Paints `rect` (pixels) of the map window on `dc`.
void PaintMap(HDC dc, const RECT* rect);

// Lets go of the kept picture of the map's unchanging part: the next rebuild draws the whole
// map. Before memoryDC is deleted, and wherever the map data may have changed.
void ReleaseMapBase();
