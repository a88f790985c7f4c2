// The main window: the frame with the menu, holding the map above and the info strip below;
// it lays them out, keeps the map picture sized to the map, drives the clock and fans the
// updates out to the satellites.
//
// Start reading at MAINWNDPROC.
#pragma once

#include "win/Types.h"

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Lays the map and the info window out anew for app.clientSize.
void LayoutChildren();

// Replaces mapBitmap by a monochrome bitmap of mapSize. Returns 1 on success.
int MakeMapBitmap();

// Frees the drawing objects at shutdown.
void ReleaseDrawingObjects();

// Redraws the map: marks the picture stale and invalidates the whole map window.
void RedrawMap();
