// Drawing the map itself: coastlines from the MAPDATA resources, the frame of the world, the
// optional gray fill of seas and lakes, and the grid.
#pragma once

#include "win/Types.h"

// Draws the map into `dc`, which is in the map projection with the stock black pen, the stock
// null brush and the copy drawing mode.
void DrawMap(HDC dc);

// Draws every polyline of the MAPDATA resource `name` with the current pen. A resource that
// cannot be found, loaded or locked is reported in a message box naming it.
void DrawMapResource(HDC dc, const char* name);
