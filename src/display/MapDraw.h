// Drawing the map itself: coastlines from the MAPDATA resources, the frame of the world, the
// optional gray fill of seas and lakes, and the grid.
#pragma once

#include "win/Types.h"

// Draws the map into `dc`, which is in the map projection with the stock black pen, the stock
// null brush and the copy drawing mode. Returns 1, or 0 when map data was missing (and
// reported).
int DrawMap(HDC dc);

// Draws every polyline of the MAPDATA resource `name` with the current pen and returns 1. A
// resource that cannot be found, loaded or locked is reported in a message box naming it, and
// gives 0.
int DrawMapResource(HDC dc, const char* name);
