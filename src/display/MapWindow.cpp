// The map window. The picture lives in mapBitmap, selected into memoryDC; a paint copies the
// part asked for, unless the picture is stale (mapDirty, mapResized) or moves with the
// satellite (showRangeCircle), when it is drawn anew whole. The station marker and the track
// label go on the window itself, over the picture.
//
// The map's unchanging part (coastlines, frame, sea fill and grid) is kept as a picture of its
// own for as long as the map, its style, resolution and size stay: a rebuild copies it and
// draws only the orbit track and the range circles over it. With the night side shown, the
// base with the night, the Sun and the Moon laid over it is kept too, for the program minute
// it was drawn for: a step within that minute costs no more than one without the night.
#include "display/MapWindow.h"

#include <cstdio>
#include <cstring>

#include "display/DisplayState.h"
#include "display/MapDraw.h"
#include "display/NightSide.h"
#include "display/Overlays.h"
#include "display/Projection.h"
#include "display/SatWindow.h"
#include "model/Observer.h"
#include "model/SunMoon.h"
#include "model/TimeBase.h"
#include "state/AppState.h"
#include "state/BusyCursor.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"
#include "win/gdi/ScopedDc.h"

namespace {

// The station's map point, with a longitude or latitude beyond the 16-bit range held at it.
POINT StationMapPoint() {
    return POINT{DegreesToMapUnitsHeld(station.longitude), DegreesToMapUnitsHeld(station.latitude)};
}

int64_t ProgramNightMinute() {
    return NightMinute(ClockToSeconds(&programClock.brokenDown));
}

// The map point of a body's sub-point.
POINT BodyMapPoint(SubPoint point) {
    return POINT{DegreesToMapUnitsHeld(point.longitude), DegreesToMapUnitsHeld(point.latitude)};
}

// Gives a kept picture's bitmap back, leaving its memory DC for the next one.
void DropKeptBitmap(MapBase& kept) {
    if (kept.bitmap == 0) return;
    SelectObject(kept.dc, kept.previous);
    DeleteObject(kept.bitmap);
    kept.bitmap = 0;
}

void ReleaseKept(MapBase& kept) {
    DropKeptBitmap(kept);
    if (kept.dc != 0) DeleteDC(kept.dc);
    kept = MapBase{};
}

bool KeptFits(const MapBase& kept) {
    return kept.valid && kept.choice == app.mapChoice && kept.style == app.mapStyle &&
           kept.resolution == app.mapResolution && kept.size.cx == app.mapSize.cx &&
           kept.size.cy == app.mapSize.cy;
}

bool MapBaseFits() {
    return KeptFits(displayState.mapBase);
}

// Keeps memoryDC's picture, in pixels, in `kept` for the current map. Without the memory for
// it the next rebuild draws the picture again.
void KeepPicture(MapBase& kept) {
    kept.valid = false;
    if (kept.size.cx != app.mapSize.cx || kept.size.cy != app.mapSize.cy) DropKeptBitmap(kept);
    if (kept.dc == 0) kept.dc = CreateCompatibleDC(app.memoryDC);
    if (kept.dc == 0) return;
    if (kept.bitmap == 0) {
        kept.bitmap = CreateBitmap(app.mapSize.cx, app.mapSize.cy, 1, 1, nullptr);
        if (kept.bitmap == 0) return;
        kept.previous = SelectObject(kept.dc, kept.bitmap);
        kept.size = app.mapSize;
    }
    BitBlt(kept.dc, 0, 0, app.mapSize.cx, app.mapSize.cy, app.memoryDC, 0, 0, SRCCOPY);
    kept.choice = app.mapChoice;
    kept.style = app.mapStyle;
    kept.resolution = app.mapResolution;
    kept.valid = true;
}

void KeepMapBase() {
    KeepPicture(displayState.mapBase);
}

// The map itself into memoryDC, from the kept base when it fits; memoryDC is in pixels before
// and after. Map data that could not be drawn is not kept, so it is reported again. Returns
// what the map data gave.
MapDataResult DrawMapBase() {
    if (MapBaseFits()) {
        BitBlt(app.memoryDC, 0, 0, app.mapSize.cx, app.mapSize.cy, displayState.mapBase.dc, 0, 0,
               SRCCOPY);
        return MapDataResult{};
    }
    PatBlt(app.memoryDC, 0, 0, app.mapSize.cx, app.mapSize.cy, WHITENESS);
    MapDataResult drawn;
    {
        const SavedDc pixels(app.memoryDC);
        SetMapMapping(app.memoryDC);
        drawn = DrawMap(app.memoryDC);
    }
    if (drawn.Whole())
        KeepMapBase();
    else
        displayState.mapBase.valid = false;
    return drawn;
}

// The night side, the Sun and the Moon of the minute `minute` over the map in memoryDC.
void DrawNight(int64_t minute) {
    const double t = static_cast<double>(minute) * 60.0;
    const MapView view = MapViewFor(app.mapChoice);
    const SubPoint sun = SubPointOf(SunPlace(t), t);
    const SubPoint moon = SubPointOf(MoonPlace(t), t);
    ShadeNightSide(app.memoryDC, view, app.mapSize, sun, app.showTwilight);
    DrawMoonSymbol(app.memoryDC, view.ToPixels(BodyMapPoint(moon), app.mapSize));
    DrawSunSymbol(app.memoryDC, view.ToPixels(BodyMapPoint(sun), app.mapSize));
}

// The map into memoryDC as the current choices show it: by day and night from the kept night
// picture while its minute lasts, else the map base with the night drawn anew and kept.
MapDataResult DrawMapByDayAndNight() {
    if (!app.showNight) return DrawMapBase();
    NightPicture& night = displayState.night;
    const int64_t minute = ProgramNightMinute();
    if (KeptFits(night.picture) && night.minute == minute && night.twilight == app.showTwilight) {
        BitBlt(app.memoryDC, 0, 0, app.mapSize.cx, app.mapSize.cy, night.picture.dc, 0, 0, SRCCOPY);
        return MapDataResult{};
    }
    const MapDataResult drawn = DrawMapBase();
    DrawNight(minute);
    if (drawn.Whole()) {
        KeepPicture(night.picture);
        night.minute = minute;
        night.twilight = app.showTwilight;
    } else {
        night.picture.valid = false;
    }
    return drawn;
}

// Every shown satellite's range circle but the selected one's, which the Range Circle option
// draws.
void DrawFootprints() {
    for (int index = 0; index < app.shownCount; ++index)
        if (app.shownSats[index] != app.selectedSat)
            DrawRangeCircle(app.memoryDC, app.shownSats[index]);
}

// What a rebuild of the picture gave: whether an orbit track was drawn, and the map data.
struct MapRebuild {
    bool trackDrawn = false;
    MapDataResult mapData;
};

// Draws the picture anew into memoryDC; memoryDC's drawing state is as it was afterwards.
MapRebuild RebuildMapPicture() {
    const SavedDc saved(app.memoryDC);
    SelectObject(app.memoryDC, GetStockObject(NULL_BRUSH));
    SelectObject(app.memoryDC, GetStockObject(BLACK_PEN));
    SetROP2(app.memoryDC, R2_COPYPEN);
    MapRebuild rebuild;
    rebuild.mapData = DrawMapByDayAndNight();
    const MapView view = MapViewFor(app.mapChoice);
    SetMapMapping(app.memoryDC);
    if (app.drawOrbit) {
        rebuild.trackDrawn = DrawOrbitTrack(app.memoryDC, app.selectedSat);
        if (rebuild.trackDrawn)
            displayState.orbitEndPoint = view.ToPixels(displayState.orbitEndPoint, app.mapSize);
    }
    if (app.showFootprints) DrawFootprints();
    if (app.showRangeCircle) DrawRangeCircle(app.memoryDC, app.selectedSat);
    displayState.stationPoint = view.ToPixels(StationMapPoint(), app.mapSize);
    return rebuild;
}

void DrawTrackLabel(HDC dc) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d %02d:%02d", displayState.orbitEndTime.day,
                  displayState.orbitEndTime.month + 1, displayState.orbitEndTime.hour,
                  displayState.orbitEndTime.minute);
    const int length = static_cast<int>(std::strlen(text));
    const int width = LOWORD(GetTextExtent(app.memoryDC, text, length));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    TextOut(dc, displayState.orbitEndPoint.x - width / 2, displayState.orbitEndPoint.y, text,
            length);
}

void PaintMapMessage(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const MapDataResult mapData = PaintMap(dc, &paint.rcPaint);
    EndPaint(window, &paint);
    app.mapResized = false;
    app.mapDirty = false;
    ReportMapData(mapData);
}

} // namespace

void ReleaseMapBase() {
    ReleaseKept(displayState.mapBase);
    ReleaseKept(displayState.night.picture);
    displayState.night = NightPicture{};
}

bool MapPictureMoves() {
    if (app.showRangeCircle || app.showFootprints) return true;
    return app.showNight && (!KeptFits(displayState.night.picture) ||
                             displayState.night.minute != ProgramNightMinute());
}

void ReportMapData(const MapDataResult& result) {
    for (int i = 0; i < result.count; ++i) {
        const MapDataResult::Failure& failure = result.failures[i];
        MessageBox(app.mainWindow, failure.name, MapDataFaultCaption(failure.fault),
                   MB_ICONEXCLAMATION);
    }
}

MapDataResult PaintMap(HDC dc, const RECT* rect) {
    const BusyCursor busy;
    SelectObject(dc, app.textFont);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    MapRebuild rebuild;
    if (app.mapBitmap == 0) {
        PatBlt(dc, 0, 0, app.mapSize.cx, app.mapSize.cy, WHITENESS);
    } else if (!app.mapResized && !app.mapDirty && !MapPictureMoves()) {
        BitBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               app.memoryDC, rect->left, rect->top, SRCCOPY);
    } else {
        rebuild = RebuildMapPicture();
        BitBlt(dc, 0, 0, app.mapSize.cx, app.mapSize.cy, app.memoryDC, 0, 0, SRCCOPY);
    }
    DrawStation(dc, displayState.stationPoint);
    if (app.drawOrbit && rebuild.trackDrawn) DrawTrackLabel(dc);
    return rebuild.mapData;
}

LRESULT MAPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintMapMessage(window); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_SAT_SHOWN_CHANGED: return SyncSatIcons() ? 1 : 0;
    case WM_SAT_SELECT_SHOWN: SelectSat(SatIcon(static_cast<SatId>(lParam))); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
