// The map data assets: the coastlines, lake shores and borders of the maps, as the five
// resources of type "MAPDATA" that the tracker draws ("WorldMapLow", "WorldMapMedium",
// "peu", "pan", "pus"). Each is a sequence of little-endian signed 16-bit words: a count N,
// then N points x, y in map units (tenths of a degree, x = east longitude * 10,
// y = north latitude * 10), repeated, ended by a count of 0.
//
// The bytes are the committed .bin files of this folder, embedded at build time; they are
// made by tools/mapdata (SOURCE.md says from what and how).
#pragma once

#include <cstdint>

struct MapDataAsset {
    const char* name;          // resource name, e.g. "WorldMapLow"
    const unsigned char* data; // the records, 2-byte aligned
    uint32_t size;             // bytes of data
};

// The five assets, in a table that lives for the whole program; *count gets their number.
const MapDataAsset* MapDataAssets(int* count);
