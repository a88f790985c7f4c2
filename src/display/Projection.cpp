// The four map views, the projection of a point and the mapping of a DC onto them.
#include "display/Projection.h"
#include "resources/program/CommandIds.h"

#include <cmath>

#include "state/AppState.h"
#include "win/Gdi.h"

namespace {

// The world view runs from x -1850 to 1950 and from y 950 down to -950, a little past the 180
// degree meridian and the poles.
constexpr MapView kWorldView = {-1850, 950, 3800, 1900};
constexpr MapView kEuropeView = {-250, 720, 600, 380};
constexpr MapView kNorthAmericaView = {-1700, 750, 1200, 600};
constexpr MapView kUsaView = {-1250, 500, 600, 250};

constexpr double kMapUnitLimit = 32767.0;

int16_t Hold16(int64_t value) {
    if (value < INT16_MIN) return INT16_MIN;
    if (value > INT16_MAX) return INT16_MAX;
    return static_cast<int16_t>(value);
}

} // namespace

bool DegreesToMapUnits(double degrees, int16_t* units) {
    const double value = degrees * kMapUnitsPerDegree;
    if (!(std::fabs(value) <= kMapUnitLimit)) return false;
    *units = static_cast<int16_t>(value);
    return true;
}

int16_t DegreesToMapUnitsHeld(double degrees) {
    int16_t units = 0;
    if (DegreesToMapUnits(degrees, &units)) return units;
    return degrees > 0.0 ? static_cast<int16_t>(kMapUnitLimit)
                         : static_cast<int16_t>(-kMapUnitLimit);
}

POINT MapView::ToPixels(POINT point, SIZE mapSize) const {
    // The viewport is the window's size with y turned upwards; a DC refuses a pair of extents
    // with a 0 in it and keeps the 1 by 1 it had in pixels.
    int64_t across = mapSize.cx;
    int64_t down = Hold16(-int64_t{mapSize.cy});
    if (across == 0 || down == 0) across = down = 1;
    return POINT{Hold16(MapRound(int64_t{point.x} - originX, across, extentX)),
                 Hold16(MapRound(int64_t{point.y} - originY, down, extentY))};
}

MapView MapViewFor(int16_t mapChoice) {
    switch (mapChoice) {
    case IDM_EUROPE: return kEuropeView;
    case IDM_NAMERICA: return kNorthAmericaView;
    case IDM_USA: return kUsaView;
    default: return kWorldView;
    }
}

void SetMapMapping(HDC dc) {
    const MapView view = MapViewFor(app.mapChoice);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, view.originX, view.originY);
    SetWindowExt(dc, view.extentX, view.extentY);
    SetViewportOrg(dc, 0, 0);
    // The negative extent makes y grow upwards: in Europe's view y 720 falls on pixel row 0 and y
    // 340 (720 - 380) on row mapSize.cy.
    SetViewportExt(dc, app.mapSize.cx, -app.mapSize.cy);
}

void ResetMapping(HDC dc) {
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, 1, 1);
    SetViewportOrg(dc, 0, 0);
    SetViewportExt(dc, 1, 1);
    SetMapMode(dc, MM_TEXT);
}

void MapPointToPixels(POINT* point) {
    *point = MapViewFor(app.mapChoice).ToPixels(*point, app.mapSize);
}
