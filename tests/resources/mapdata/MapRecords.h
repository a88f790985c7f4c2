// Reading the MAPDATA records of an embedded asset in the tests: the polylines as lists of
// points, and the shape of the whole (counts and extents).
#pragma once

#include <cstdint>
#include <vector>

#include "resources/mapdata/MapData.h"

struct MapPoint {
    int x; // map units, east longitude * 10
    int y; // map units, north latitude * 10
};

struct MapShape {
    bool wellFormed = false; // every record and the ending 0 lie within the data
    uint32_t bytesRead = 0;  // bytes up to and with the ending 0
    int polylines = 0;
    int points = 0;
    int closed = 0;  // records whose last point is their first
    int singles = 0; // records of one point
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The polylines of an asset; empty when its records do not parse.
std::vector<std::vector<MapPoint>> ReadPolylines(const MapDataAsset& asset);

MapShape ShapeOf(const MapDataAsset& asset);

// The asset of that name, or nullptr.
const MapDataAsset* FindAsset(const char* name);
