// The four map views and the mapping of a DC onto them.
#include "display/Projection.h"
#include "resources/program/CommandIds.h"

#include "state/AppState.h"
#include "win/Gdi.h"

namespace {

// The world view runs from x -1850 to 1950 and from y 950 down to -950, a little past the 180
// degree meridian and the poles.
constexpr MapView kWorldView = {-1850, 950, 3800, 1900};
constexpr MapView kEuropeView = {-250, 720, 600, 380};
constexpr MapView kNorthAmericaView = {-1700, 750, 1200, 600};
constexpr MapView kUsaView = {-1250, 500, 600, 250};

} // namespace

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

// Not for use while memoryDC is in the map projection: it comes back in pixels.
void MapPointToPixels(POINT* point) {
    SetMapMapping(app.memoryDC);
    LPtoDP(app.memoryDC, point, 1);
    ResetMapping(app.memoryDC);
}
