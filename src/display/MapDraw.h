// Drawing the map itself: coastlines from the MAPDATA resources, the frame of the world, the
// optional gray fill of seas and lakes, and the grid.
#pragma once

#include <cstdint>

#include "win/Types.h"

// Why a MAPDATA resource was not drawn.
enum class MapDataFault : uint8_t {
    None,      // drawn
    NotFound,  // no resource of that name
    NotLoaded, // found, but it could not be loaded
    NotLocked, // loaded, but it could not be locked
};

// What drawing the map's resources gave: the ones that could not be drawn, in the order they
// were tried. A map draws at most two (the world's and its region's).
struct MapDataResult {
    struct Failure {
        const char* name; // the resource's name, a static string
        MapDataFault fault;
    };
    static constexpr int kMost = 2;
    Failure failures[kMost] = {};
    int count = 0;

    bool Whole() const { return count == 0; }
    void Add(const char* name, MapDataFault fault);
};

// The caption of the message that reports `fault` ("PELIK: FindResource error!" and so on),
// with the resource's name as its text; null for None.
const char* MapDataFaultCaption(MapDataFault fault);

// Draws the map into `dc`, which is in the map projection with the stock black pen, the stock
// null brush and the copy drawing mode. The frame, the fill and the grid are drawn even when
// map data is missing; the result names what was missing.
MapDataResult DrawMap(HDC dc);

// Draws every polyline of the MAPDATA resource `name` with the current pen. A resource that
// cannot be found, loaded or locked draws nothing and gives its fault; reporting it is the
// caller's.
MapDataFault DrawMapResource(HDC dc, const char* name);
