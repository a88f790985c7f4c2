// The map projection: map units (tenths of a degree, x east longitude, y north latitude,
// signed 16 bits) to map-window pixels, for each map choice.
//
// Longitude runs linearly to the right and latitude linearly upwards, each scaled on its own
// to fill the window. All drawing into the map picture is in map units while a DC is in this
// projection; every other use of memoryDC is in pixels.
#pragma once

#include <cstdint>

#include "win/Types.h"

// The map-unit rectangle a map choice shows: its top left corner and its extents.
struct MapView {
    int16_t originX; // map units, x at the window's left edge
    int16_t originY; // map units, y at the window's top edge
    int16_t extentX; // map units across the whole window
    int16_t extentY; // map units down the whole window
};

// The view of `mapChoice` (257 to 260); any other value gets the world's.
MapView MapViewFor(int16_t mapChoice);

// Puts `dc` into the projection of app.mapChoice for app.mapSize.
void SetMapMapping(HDC dc);

// Puts `dc` back to pixel coordinates.
void ResetMapping(HDC dc);

// Converts a point from map units to map-window pixels in place, through memoryDC.
void MapPointToPixels(POINT* point);
