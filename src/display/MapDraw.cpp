// The map drawing. A MAPDATA resource is a run of little-endian 16-bit words: a point count,
// that many (x, y) points in map units, the next count, ..., ended by a count of 0. Each run
// of points is handed to Polyline in place.
#include "display/MapDraw.h"
#include "resources/program/CommandIds.h"

#include <cstdint>
#include <cstring>

#include "state/AppState.h"
#include "win/Windows.h"
#include "win/gdi/ScopedDc.h"

namespace {

constexpr const char* kMapDataType = "MAPDATA";

struct SeedPoint {
    int16_t x; // map units
    int16_t y; // map units
};

// Seeds in open water; each table ends with (0, 0), which is no seed.
constexpr SeedPoint kSeaSeedsLow[] = {
    {0, 600},     // North Sea and the connected oceans
    {200, 350},   // Mediterranean
    {200, 600},   // Baltic
    {325, 450},   // Black Sea
    {510, 280},   // Persian Gulf
    {520, 388},   // Caspian Sea
    {392, 195},   // Red Sea
    {380, 654},   // White Sea
    {-870, 425},  // Lake Michigan
    {-880, 480},  // Lake Superior
    {-775, 300},  // Atlantic off Florida
    {-900, 280},  // Gulf of Mexico
    {-1140, 300}, // Gulf of California
    {-1170, 300}, // Pacific off Baja California
    {0, 0},
};

constexpr SeedPoint kSeaSeedsMedium[] = {
    {0, 600},    {200, 350}, {200, 600}, {325, 450},  {510, 280},
    {520, 388},  {392, 195}, {380, 654}, {-875, 425}, // Lake Michigan
    {-880, 480},                                      // Lake Superior
    {-900, 280},                                      // Gulf of Mexico
    {0, 0},
};

// The world's frame and the grid, map units.
constexpr int kWorldLeft = -1800;
constexpr int kWorldRight = 1800;
constexpr int kWorldBottom = -900;
constexpr int kWorldTop = 900;
constexpr int16_t kMeridians[] = {0, 900, -900};
constexpr int16_t kParallels[] = {600, 300, 0, -300, -600};

// Draws the resource `name` and adds it to `result` when it could not be drawn.
void DrawCoastline(HDC dc, const char* name, MapDataResult* result) {
    const MapDataFault fault = DrawMapResource(dc, name);
    if (fault != MapDataFault::None) result->Add(name, fault);
}

MapDataResult DrawCoastlines(HDC dc) {
    MapDataResult result;
    if (app.mapResolution != IDM_MEDRES) {
        DrawCoastline(dc, "WorldMapLow", &result);
        return result;
    }
    const char* detail = nullptr; // the region's own data, drawn over the world's
    switch (app.mapChoice) {
    case IDM_EUROPE: detail = "peu"; break;
    case IDM_NAMERICA: detail = "pan"; break;
    case IDM_USA: DrawCoastline(dc, "pus", &result); return result;
    default: break;
    }
    DrawCoastline(dc, "WorldMapMedium", &result);
    if (detail != nullptr) DrawCoastline(dc, detail, &result);
    return result;
}

void DrawFrame(HDC dc) {
    Rectangle(dc, kWorldLeft, kWorldBottom, kWorldRight, kWorldTop);
}

void FillWater(HDC dc) {
    const ScopedSelect gray(dc, GetStockObject(GRAY_BRUSH));
    const SeedPoint* seed = app.mapResolution == IDM_MEDRES ? kSeaSeedsMedium : kSeaSeedsLow;
    for (; seed->x != 0 || seed->y != 0; ++seed)
        FloodFill(dc, seed->x, seed->y, RGB(0, 0, 0));
}

void DrawGrid(HDC dc) {
    for (const int16_t x : kMeridians) {
        MoveTo(dc, x, kWorldBottom);
        LineTo(dc, x, kWorldTop);
    }
    for (const int16_t y : kParallels) {
        MoveTo(dc, kWorldLeft, y);
        LineTo(dc, kWorldRight, y);
    }
}

} // namespace

void MapDataResult::Add(const char* name, MapDataFault fault) {
    if (count < kMost) failures[count++] = Failure{name, fault};
}

const char* MapDataFaultCaption(MapDataFault fault) {
    switch (fault) {
    case MapDataFault::NotFound: return "PELIK: FindResource error!";
    case MapDataFault::NotLoaded: return "PELIK: LoadResource error!";
    case MapDataFault::NotLocked: return "PELIK: LockResource error!";
    case MapDataFault::None: break;
    }
    return nullptr;
}

MapDataFault DrawMapResource(HDC dc, const char* name) {
    const HRSRC found = FindResource(app.instance, name, kMapDataType);
    if (found == 0) return MapDataFault::NotFound;
    const HGLOBAL loaded = LoadResource(app.instance, found);
    if (loaded == 0) return MapDataFault::NotLoaded;
    const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
    if (data == nullptr) return MapDataFault::NotLocked;
    // The words are read within the resource's size, so data without its final 0 ends there.
    const DWORD size = SizeofResource(app.instance, found);
    DWORD offset = 0;
    while (offset + sizeof(int16_t) <= size) {
        int16_t count;
        std::memcpy(&count, data + offset, sizeof count);
        offset += sizeof count;
        if (count <= 0) break;
        const DWORD bytes = static_cast<DWORD>(count) * sizeof(POINT);
        if (bytes > size - offset) break;
        // POINT is two 16-bit words, the layout of the data: the points go to Polyline in place.
        Polyline(dc, reinterpret_cast<const POINT*>(data + offset), count);
        offset += bytes;
    }
    UnlockResource(loaded);
    return MapDataFault::None;
}

MapDataResult DrawMap(HDC dc) {
    const MapDataResult coastlines = DrawCoastlines(dc);
    DrawFrame(dc);
    if (app.mapStyle != IDM_SIMPLE) FillWater(dc);
    DrawGrid(dc);
    return coastlines;
}
