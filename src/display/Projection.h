// The map projection: map units (tenths of a degree, x east longitude, y north latitude,
// signed 16 bits) to map-window pixels, for each map choice.
//
// Longitude runs linearly to the right and latitude linearly upwards, each scaled on its own
// to fill the window. The map data, the orbit track and the range circle are drawn in map
// units into a DC put into the projection (SetMapMapping); a single point is taken to pixels
// by MapView::ToPixels, which gives the pixel the DC's drawing would touch. Every other use
// of memoryDC is in pixels.
#pragma once

#include <cstdint>

#include "win/Types.h"

// Map units in one degree of longitude or latitude.
constexpr double kMapUnitsPerDegree = 10.0;

// `degrees` in map units, truncated toward zero, into `units`. False, leaving `units`, for a
// value that is not a number or lies beyond the 16 bits of map units (more than 32767 either
// way).
bool DegreesToMapUnits(double degrees, int16_t* units);

// `degrees` in map units as DegreesToMapUnits gives them, with a value beyond the 16 bits held
// at +-32767 (and one that is not a number at -32767): for a point that must be somewhere.
int16_t DegreesToMapUnitsHeld(double degrees);

// The map-unit rectangle a map choice shows: its top left corner and its extents.
struct MapView {
    int16_t originX; // map units, x at the window's left edge
    int16_t originY; // map units, y at the window's top edge
    int16_t extentX; // map units across the whole window
    int16_t extentY; // map units down the whole window

    // The map-window pixel of `point` (map units) on a map window of `mapSize`: the pixel a
    // DC in this projection (SetMapMapping) draws it on, by the drawing layer's rounding, held
    // to 16 bits. A map of no width or no height maps one map unit to one pixel, as the DC
    // keeps its extents then.
    POINT ToPixels(POINT point, SIZE mapSize) const;
};

// The view of `mapChoice` (257 to 260); any other value gets the world's.
MapView MapViewFor(int16_t mapChoice);

// Puts `dc` into the projection of app.mapChoice for app.mapSize. Callers keep the DC's state
// with a SavedDc around it, or put it back with ResetMapping.
void SetMapMapping(HDC dc);

// Puts `dc` back to pixel coordinates.
void ResetMapping(HDC dc);

// Converts a point from map units to map-window pixels in place, in the view of app.mapChoice
// for app.mapSize.
void MapPointToPixels(POINT* point);
