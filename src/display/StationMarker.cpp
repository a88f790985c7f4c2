// The station marker: a diamond 9 pixels across around the station's point and the station's
// name to its right, drawn on the map window (never into the map picture) on every paint.
#include <cstring>

#include "display/Overlays.h"
#include "model/Observer.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/gdi/ScopedDc.h"

namespace {

constexpr int kDiamondHalf = 4; // pixels from the centre to each corner of the diamond
constexpr int kNameGap = 5;     // pixels from the centre to the start of the name

// The text colour with its blue complemented: blue on the usual black.
COLORREF StationColour() {
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    return RGB(GetRValue(text), GetGValue(text), 255 - GetBValue(text));
}

// A pixel coordinate held to the 16 bits of a POINT; a station that far off the window is
// not seen either way.
int16_t PixelCoordinate(int value) {
    if (value < INT16_MIN) return INT16_MIN;
    if (value > INT16_MAX) return INT16_MAX;
    return static_cast<int16_t>(value);
}

POINT Offset(POINT point, int dx, int dy) {
    return POINT{PixelCoordinate(point.x + dx), PixelCoordinate(point.y + dy)};
}

void DrawDiamond(HDC dc, POINT point, COLORREF colour) {
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    if (pen == 0) return;
    {
        const ScopedSelect selected(dc, pen);
        const POINT corners[] = {
            Offset(point, 0, -kDiamondHalf), Offset(point, -kDiamondHalf, 0),
            Offset(point, 0, kDiamondHalf),  Offset(point, kDiamondHalf, 0),
            Offset(point, 0, -kDiamondHalf),
        };
        Polyline(dc, corners, 5);
    }
    DeleteObject(pen);
}

void DrawStationName(HDC dc, POINT point, COLORREF colour) {
    SetTextColor(dc, colour);
    const int height = app.textFontMetrics.tmHeight;
    const int length = static_cast<int>(strnlen(station.name, sizeof station.name));
    TextOut(dc, point.x + kNameGap, point.y - height / 2, station.name, length);
}

} // namespace

void DrawStation(HDC dc, POINT point) {
    // The caller's text colour and pen are its own again afterwards.
    const SavedDc saved(dc);
    const COLORREF colour = StationColour();
    DrawDiamond(dc, point, colour);
    DrawStationName(dc, point, colour);
}
