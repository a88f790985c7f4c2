// The map window. The picture lives in mapBitmap, selected into memoryDC; a paint copies the
// part asked for, unless the picture is stale (mapDirty, mapResized) or moves with the
// satellite (showRangeCircle), when it is drawn anew whole. The station marker and the track
// label go on the window itself, over the picture.
//
// The map's unchanging part (coastlines, frame, sea fill and grid) is kept as a picture of its
// own for as long as the map, its style, resolution and size stay: a rebuild copies it and
// draws only the orbit track and the range circle over it.
#include "display/MapWindow.h"

#include <cstdio>
#include <cstring>

#include "display/MapDraw.h"
#include "display/Overlays.h"
#include "display/Projection.h"
#include "model/Observer.h"
#include "shell/AppState.h"
#include "shell/BusyCursor.h"
#include "win/Windows.h"

namespace {

constexpr double kMapUnitsPerDegree = 10.0;
constexpr double kMapUnitLimit = 32767.0;

// The station's map point, with a longitude or latitude beyond the 16-bit range held at it.
POINT StationMapPoint() {
    auto toUnits = [](double degrees) {
        const double units = degrees * kMapUnitsPerDegree;
        if (!(units > -kMapUnitLimit)) return static_cast<int16_t>(-kMapUnitLimit);
        if (!(units < kMapUnitLimit)) return static_cast<int16_t>(kMapUnitLimit);
        return static_cast<int16_t>(units);
    };
    return POINT{toUnits(station.longitude), toUnits(station.latitude)};
}

// The kept picture of the map's unchanging part, and what it was drawn for.
struct MapBase {
    HDC dc = 0;
    HBITMAP bitmap = 0; // monochrome, of `size`
    HGDIOBJ previous = 0;
    bool valid = false;
    int16_t choice = 0;
    int16_t style = 0;
    int16_t resolution = 0;
    SIZE size = {0, 0}; // pixels
};
MapBase mapBase;

bool MapBaseFits() {
    return mapBase.valid && mapBase.choice == app.mapChoice && mapBase.style == app.mapStyle &&
           mapBase.resolution == app.mapResolution && mapBase.size.cx == app.mapSize.cx &&
           mapBase.size.cy == app.mapSize.cy;
}

// Keeps memoryDC's picture, in pixels, as the base for the current map. Without the memory
// for it the next rebuild draws the map again.
void KeepMapBase() {
    mapBase.valid = false;
    if (mapBase.bitmap != 0 &&
        (mapBase.size.cx != app.mapSize.cx || mapBase.size.cy != app.mapSize.cy)) {
        SelectObject(mapBase.dc, mapBase.previous);
        DeleteObject(mapBase.bitmap);
        mapBase.bitmap = 0;
    }
    if (mapBase.dc == 0) mapBase.dc = CreateCompatibleDC(app.memoryDC);
    if (mapBase.dc == 0) return;
    if (mapBase.bitmap == 0) {
        mapBase.bitmap = CreateBitmap(app.mapSize.cx, app.mapSize.cy, 1, 1, nullptr);
        if (mapBase.bitmap == 0) return;
        mapBase.previous = SelectObject(mapBase.dc, mapBase.bitmap);
        mapBase.size = app.mapSize;
    }
    BitBlt(mapBase.dc, 0, 0, app.mapSize.cx, app.mapSize.cy, app.memoryDC, 0, 0, SRCCOPY);
    mapBase.choice = app.mapChoice;
    mapBase.style = app.mapStyle;
    mapBase.resolution = app.mapResolution;
    mapBase.valid = true;
}

// The map itself into memoryDC, from the kept base when it fits; memoryDC is in pixels before
// and after. Map data that could not be drawn is not kept, so it is reported again.
void DrawMapBase() {
    if (MapBaseFits()) {
        BitBlt(app.memoryDC, 0, 0, app.mapSize.cx, app.mapSize.cy, mapBase.dc, 0, 0, SRCCOPY);
        return;
    }
    PatBlt(app.memoryDC, 0, 0, app.mapSize.cx, app.mapSize.cy, WHITENESS);
    SelectObject(app.memoryDC, GetStockObject(NULL_BRUSH));
    SelectObject(app.memoryDC, GetStockObject(BLACK_PEN));
    SetROP2(app.memoryDC, R2_COPYPEN);
    SetMapMapping(app.memoryDC);
    const int whole = DrawMap(app.memoryDC);
    ResetMapping(app.memoryDC);
    if (whole)
        KeepMapBase();
    else
        mapBase.valid = false;
}

// Draws the picture anew into memoryDC and returns whether an orbit track was drawn.
bool RebuildMapPicture() {
    DrawMapBase();
    SelectObject(app.memoryDC, GetStockObject(NULL_BRUSH));
    SelectObject(app.memoryDC, GetStockObject(BLACK_PEN));
    SetROP2(app.memoryDC, R2_COPYPEN);
    SetMapMapping(app.memoryDC);
    bool trackDrawn = false;
    if (app.drawOrbit) {
        trackDrawn = DrawOrbitTrack(app.memoryDC, app.selectedSat) != 0;
        if (trackDrawn) LPtoDP(app.memoryDC, &orbitEndPoint, 1);
    }
    if (app.showRangeCircle) DrawRangeCircle(app.memoryDC, app.selectedSat);
    stationPoint = StationMapPoint();
    LPtoDP(app.memoryDC, &stationPoint, 1);
    ResetMapping(app.memoryDC);
    return trackDrawn;
}

void DrawTrackLabel(HDC dc) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d %02d:%02d", orbitEndTime.day,
                  orbitEndTime.month + 1, orbitEndTime.hour, orbitEndTime.minute);
    const int length = static_cast<int>(std::strlen(text));
    const int width = LOWORD(GetTextExtent(app.memoryDC, text, length));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    TextOut(dc, orbitEndPoint.x - width / 2, orbitEndPoint.y, text, length);
}

void PaintMapMessage(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    PaintMap(dc, &paint.rcPaint);
    EndPaint(window, &paint);
    app.mapResized = 0;
    app.mapDirty = 0;
}

} // namespace

void ReleaseMapBase() {
    if (mapBase.bitmap != 0) {
        SelectObject(mapBase.dc, mapBase.previous);
        DeleteObject(mapBase.bitmap);
    }
    if (mapBase.dc != 0) DeleteDC(mapBase.dc);
    mapBase = MapBase{};
}

void PaintMap(HDC dc, const RECT* rect) {
    SetBusyCursor(1);
    SelectObject(dc, app.textFont);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    bool trackDrawn = false;
    if (app.mapBitmap == 0) {
        PatBlt(dc, 0, 0, app.mapSize.cx, app.mapSize.cy, WHITENESS);
    } else if (!app.mapResized && !app.mapDirty && !app.showRangeCircle) {
        BitBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               app.memoryDC, rect->left, rect->top, SRCCOPY);
    } else {
        trackDrawn = RebuildMapPicture();
        BitBlt(dc, 0, 0, app.mapSize.cx, app.mapSize.cy, app.memoryDC, 0, 0, SRCCOPY);
    }
    DrawStation(dc, stationPoint);
    if (app.drawOrbit && trackDrawn) DrawTrackLabel(dc);
    SetBusyCursor(0);
}

LRESULT MAPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintMapMessage(window); return 0;
    case WM_ERASEBKGND: return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
