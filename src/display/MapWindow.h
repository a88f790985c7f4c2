// The map window: copies the cached monochrome map picture to the screen and rebuilds the
// picture when the map, its size or the overlays changed.
#pragma once

#include "display/MapDraw.h"
#include "win/Types.h"

// Window procedure of the class appName + "Map".
LRESULT MAPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Paints `rect` (pixels) of the map window on `dc`. Returns the map data a rebuild of the
// picture could not draw, for the caller to report once the paint is done.
MapDataResult PaintMap(HDC dc, const RECT* rect);

// Tells the user of each map resource in `result` that could not be drawn: a message box
// naming it, captioned with what failed.
void ReportMapData(const MapDataResult& result);

// Lets go of the kept picture of the map's unchanging part: the next rebuild draws the whole
// map. Before memoryDC is deleted, and wherever the map data may have changed.
void ReleaseMapBase();

// Whether the map picture changes with the program clock, so that a paint after a step must
// rebuild it: the range circle and the footprints move with their satellites, and the night
// side moves when the program minute changes.
bool MapPictureMoves();
