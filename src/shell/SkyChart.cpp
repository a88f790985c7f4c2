// The sky chart: the projection of a direction into the circle, and the drawing of the chart
// and a pass's track in black on white.
#include "shell/SkyChart.h"

#include <cmath>
#include <cstring>

#include "win/Windows.h"

namespace {

// Turns directions into pixels around the middle of an area and draws with them. DrawSkyChart
// clears the area, draws the grid, the horizon and the letters, then hands a non-null track to
// DrawTrack, which places its points through SkyChartPoint. Grid, letters and track take their
// middle from Centre and their size from SkyChartRadius, so they agree as long as they are given
// the same area. Nothing is kept between calls; the device context carries the selected pen, brush
// and background mode from step to step.
constexpr double kDegToRadian = 0.017453292519943295;
constexpr int kEdge = 14;         // pixels between the horizon circle and the area's edge,
                                  // room for the direction letters
constexpr int kCircleSteps = 72;  // segments of a drawn circle
constexpr int kMarkHalf = 3;      // pixels, half the side of the AOS and LOS marks
constexpr int kPresentRadius = 4; // pixels, of the present place
// A longer track is cut at this count, not thinned; the LOS mark then sits on the last point kept.
constexpr int kMaxTrackPoints = 256;

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

POINT Centre(const RECT* area) {
    return POINT{static_cast<int16_t>((area->left + area->right) / 2),
                 static_cast<int16_t>((area->top + area->bottom) / 2)};
}

void DrawCircle(HDC dc, POINT centre, int radius) {
    POINT points[kCircleSteps + 1];
    // The last step repeats the first angle, which closes the line. Pixel y grows downwards, so
    // the cosine is subtracted: step 0 is the top, step 18 of 72 the right.
    for (int i = 0; i <= kCircleSteps; ++i) {
        double angle = 2 * 3.141592653589793 * i / kCircleSteps;
        points[i] = POINT{static_cast<int16_t>(centre.x + Round(radius * std::sin(angle))),
                          static_cast<int16_t>(centre.y - Round(radius * std::cos(angle)))};
    }
    Polyline(dc, points, kCircleSteps + 1);
}

void DrawDisc(HDC dc, POINT centre, int radius) {
    // Rings one pixel apart fill the disc, in the pen in force. The loop stops at radius 1, so the
    // centre pixel is set on its own.
    for (int r = radius; r > 0; --r)
        DrawCircle(dc, centre, r);
    SetPixel(dc, centre.x, centre.y, RGB(0, 0, 0));
}

void DrawLetters(HDC dc, const RECT* area) {
    POINT c = Centre(area);
    int radius = SkyChartRadius(area);
    DWORD extent = GetTextExtent(dc, "N", 1);
    int w = LOWORD(extent);
    int h = HIWORD(extent);
    // In a 200 by 200 area the centre is 100 and the radius 86, so N starts at y = 13 - h: a
    // letter up to 13 pixels high stays inside.
    TextOut(dc, c.x - w / 2, c.y - radius - h - 1, "N", 1);
    TextOut(dc, c.x - w / 2, c.y + radius + 2, "S", 1);
    TextOut(dc, c.x + radius + 3, c.y - h / 2, "E", 1);
    TextOut(dc, c.x - radius - w - 2, c.y - h / 2, "W", 1);
}

// A label beside `at`, moved inside the area where it would leave it.
void DrawLabel(HDC dc, const RECT* area, POINT at, const char* text) {
    if (text == nullptr) return;
    int length = static_cast<int>(std::strlen(text));
    DWORD extent = GetTextExtent(dc, text, length);
    int x = at.x + kMarkHalf + 2;
    int y = at.y - HIWORD(extent) / 2;
    // Flipping to the left of the mark comes before the left edge is enforced, so a text too wide
    // for either side starts at that edge.
    if (x + LOWORD(extent) > area->right) x = at.x - kMarkHalf - 2 - LOWORD(extent);
    if (x < area->left) x = area->left;
    if (y < area->top) y = area->top;
    if (y + HIWORD(extent) > area->bottom) y = area->bottom - HIWORD(extent);
    TextOut(dc, x, y, text, length);
}

void DrawTrack(HDC dc, const RECT* area, const SkyTrack& track) {
    if (track.count <= 0) return;
    POINT points[kMaxTrackPoints];
    int count = track.count < kMaxTrackPoints ? track.count : kMaxTrackPoints;
    for (int i = 0; i < count; ++i)
        points[i] = SkyChartPoint(area, track.azimuth[i], track.elevation[i]);
    Polyline(dc, points, count);
    POINT aos = points[0];
    POINT los = points[count - 1];
    // The null brush leaves the track visible inside the AOS square. Only this first call returns
    // the caller's brush, which is put back below.
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Rectangle leaves out its right and bottom edges; the added 1 makes the square 7 pixels wide,
    // centred on the point.
    Rectangle(dc, aos.x - kMarkHalf, aos.y - kMarkHalf, aos.x + kMarkHalf + 1,
              aos.y + kMarkHalf + 1);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, los.x - kMarkHalf, los.y - kMarkHalf, los.x + kMarkHalf + 1,
              los.y + kMarkHalf + 1);
    SelectObject(dc, brush);
    DrawLabel(dc, area, aos, track.aosLabel);
    DrawLabel(dc, area, los, track.losLabel);
    if (track.hasPresent) {
        DrawDisc(dc, SkyChartPoint(area, track.presentAzimuth, track.presentElevation),
                 kPresentRadius);
    }
}

} // namespace

int SkyChartRadius(const RECT* area) {
    int width = area->right - area->left;
    int height = area->bottom - area->top;
    // A 300 by 200 area gives 200 / 2 - 14 = 86. Areas too small for the margin still get a radius
    // of 1.
    int radius = (width < height ? width : height) / 2 - kEdge;
    return radius > 1 ? radius : 1;
}

POINT SkyChartPoint(const RECT* area, double azimuth, double elevation) {
    POINT c = Centre(area);
    double held = elevation < 0 ? 0 : (elevation > 90 ? 90 : elevation);
    // Linear in elevation: with a radius of 90, 30 degrees lies 60 pixels out and the zenith at 0.
    // Directions below the horizon fall on the circle.
    double r = SkyChartRadius(area) * (90 - held) / 90;
    double a = azimuth * kDegToRadian;
    return POINT{static_cast<int16_t>(c.x + Round(r * std::sin(a))),
                 static_cast<int16_t>(c.y - Round(r * std::cos(a)))};
}

void DrawSkyChart(HDC dc, const RECT* area, const SkyTrack* track) {
    FillRect(dc, area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    POINT c = Centre(area);
    int radius = SkyChartRadius(area);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ pen = SelectObject(dc, dotted);
    DrawCircle(dc, c, radius * 2 / 3); // 30 degrees above the horizon
    DrawCircle(dc, c, radius / 3);     // 60 degrees
    MoveTo(dc, c.x - radius, c.y);
    // LineTo leaves out its end pixel, hence the added 1.
    LineTo(dc, c.x + radius + 1, c.y);
    MoveTo(dc, c.x, c.y - radius);
    LineTo(dc, c.x, c.y + radius + 1);
    // The dotted pen must be out of the device context before it is deleted. The horizon and the
    // track are then drawn solid.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(dotted);
    DrawCircle(dc, c, radius);
    DrawLetters(dc, area);
    if (track != nullptr) DrawTrack(dc, area, *track);
    SelectObject(dc, pen);
}
