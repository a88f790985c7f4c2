// The main window: the frame with the menu, holding the map above and the info strip below;
// it lays them out, keeps the map picture sized to the map, drives the clock and fans the
// updates out to the satellites.
//
// Start reading at MAINWNDPROC.
#pragma once

#include <cstdint>

#include "win/Types.h"

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Lays the map and the info window out anew for shellState.clientSize.
void LayoutChildren();

// What replacing the map picture gave.
enum class MapBitmapResult : uint8_t {
    Made,       // mapBitmap is a new picture of mapSize, selected into memoryDC
    NotDeleted, // the old picture could not be deleted; mapBitmap is 0
    NoMemory,   // no memory for the new picture, even after compacting; mapBitmap is 0
};

// Replaces mapBitmap by a monochrome bitmap of mapSize. Telling the user of a failure is the
// caller's (ReportMapBitmap).
MapBitmapResult MakeMapBitmap();

// Tells the user of a failed MakeMapBitmap; the picture that could not be deleted also closes
// the program. Nothing for Made.
void ReportMapBitmap(MapBitmapResult result);

// Frees the drawing objects at shutdown.
void ReleaseDrawingObjects();

// Redraws the map: marks the picture stale and invalidates the whole map window.
void RedrawMap();
