// The sky chart: the projection of a direction into the circle, and the drawing of the chart
// and a pass's track in black on white.
#include "shell/SkyChart.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "win/Windows.h"

namespace {

constexpr double kDegToRadian = 0.017453292519943295;
constexpr int kEdge = 14;         // pixels between the horizon circle and the area's edge,
                                  // room for the direction letters
constexpr int kCircleSteps = 72;  // segments of a drawn circle
constexpr int kMarkHalf = 3;      // pixels, half the side of the AOS and LOS marks
constexpr int kPresentRadius = 4; // pixels, of the present place
// A track of up to 256 points is drawn whole. The limit lets DrawTrack keep its points in a fixed
// array on the stack.
constexpr int kMaxTrackPoints = 256;

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

POINT Centre(const RECT* area) {
    return POINT{static_cast<int16_t>((area->left + area->right) / 2),
                 static_cast<int16_t>((area->top + area->bottom) / 2)};
}

// Goes clockwise from the top in steps of 5 degrees. Polyline doesn't close a figure, so there is
// one point more than segments, and the last falls on the first.
void DrawCircle(HDC dc, POINT centre, int radius) {
    POINT points[kCircleSteps + 1];
    for (int i = 0; i <= kCircleSteps; ++i) {
        double angle = 2 * 3.141592653589793 * i / kCircleSteps;
        points[i] = POINT{static_cast<int16_t>(centre.x + Round(radius * std::sin(angle))),
                          static_cast<int16_t>(centre.y - Round(radius * std::cos(angle)))};
    }
    Polyline(dc, points, kCircleSteps + 1);
}

// Fills by drawing rings inward with the dc's current pen, down to radius 1. The centre pixel is
// set by itself because the loop stops before radius 0.
void DrawDisc(HDC dc, POINT centre, int radius) {
    for (int r = radius; r > 0; --r)
        DrawCircle(dc, centre, r);
    SetPixel(dc, centre.x, centre.y, RGB(0, 0, 0));
}

// SkyChartLetterBoxes reads sizes and writes boxes by these indexes, so the order N, S, E, W must
// stay the same in both.
constexpr const char* kLetters[4] = {"N", "S", "E", "W"};
// With 5 pixels, a label in the nearest ring just touches its own mark's box, which spans -4 to +5
// about the mark, and touching doesn't count as overlap.
constexpr int kLabelGap = kMarkHalf + 2; // pixels between a mark's centre and its label
constexpr int kLabelReaches = 4;         // rings of places tried, each a text height farther

// Holds a value at the ends of the 16-bit range, so that a box far outside the area can't wrap
// round and seem to lie inside it.
int16_t Coordinate(int value) {
    return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN
                                                  : (value > INT16_MAX ? INT16_MAX : value));
}

RECT Box(int left, int top, int width, int height) {
    return RECT{Coordinate(left), Coordinate(top), Coordinate(left + width),
                Coordinate(top + height)};
}

// Right and bottom edges are exclusive, so boxes that only share an edge don't overlap.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& box, const RECT* area) {
    return box.left >= area->left && box.top >= area->top && box.right <= area->right &&
           box.bottom <= area->bottom;
}

// The extent comes packed, width in the low word and height in the high word, and holds for the
// font now selected in `dc`.
SIZE TextSize(HDC dc, const char* text) {
    const DWORD extent = GetTextExtent(dc, text, static_cast<int>(std::strlen(text)));
    return SIZE{static_cast<int16_t>(LOWORD(extent)), static_cast<int16_t>(HIWORD(extent))};
}

// The drawn square is 7 pixels wide. This box is 9, which leaves one free pixel on each side.
RECT MarkBox(POINT at) {
    return Box(at.x - kMarkHalf - 1, at.y - kMarkHalf - 1, 2 * kMarkHalf + 3, 2 * kMarkHalf + 3);
}

// The places tried for a label of `size` beside `at`, nearest first: right, left, above,
// below and the four corners, then the same a text height farther out each ring.
std::vector<RECT> LabelPlaces(POINT at, SIZE size) {
    static constexpr int kDirections[8][2] = {{1, 0},  {-1, 0}, {0, -1},  {0, 1},
                                              {1, -1}, {1, 1},  {-1, -1}, {-1, 1}};
    std::vector<RECT> places;
    for (int reach = 0; reach < kLabelReaches; ++reach) {
        // For text 16 pixels high the gaps of the four rings are 5, 21, 37 and 53 pixels.
        const int gap = kLabelGap + reach * size.cy;
        for (const auto& d : kDirections) {
            // A positive direction starts the box at the gap, a negative one ends it there, and
            // zero centres it on the mark. As y grows downward, -1 in the second place means
            // above.
            int left =
                d[0] > 0 ? at.x + gap : (d[0] < 0 ? at.x - gap - size.cx : at.x - size.cx / 2);
            int top =
                d[1] > 0 ? at.y + gap : (d[1] < 0 ? at.y - gap - size.cy : at.y - size.cy / 2);
            places.push_back(Box(left, top, size.cx, size.cy));
        }
    }
    return places;
}

// Tests a label against both marks, not only its own, so neither label can cover the other pass
// end.
bool Clear(const RECT& box, const RECT* area, const RECT letterBoxes[4], POINT aos, POINT los,
           const RECT* present) {
    if (!Inside(box, area) || Overlap(box, MarkBox(aos)) || Overlap(box, MarkBox(los)))
        return false;
    if (present != nullptr && Overlap(box, *present)) return false;
    for (int i = 0; i < 4; ++i) {
        if (Overlap(box, letterBoxes[i])) return false;
    }
    return true;
}

void DrawLetters(HDC dc, const RECT* area) {
    SIZE sizes[4];
    for (int i = 0; i < 4; ++i)
        sizes[i] = TextSize(dc, kLetters[i]);
    RECT boxes[4];
    SkyChartLetterBoxes(area, sizes, boxes);
    for (int i = 0; i < 4; ++i)
        TextOut(dc, boxes[i].left, boxes[i].top, kLetters[i], 1);
}

void DrawLabel(HDC dc, const RECT& box, const char* text) {
    if (text == nullptr) return;
    TextOut(dc, box.left, box.top, text, static_cast<int>(std::strlen(text)));
}

void DrawTrack(HDC dc, const RECT* area, const SkyTrack& track) {
    // An empty track has no first or last point to mark, and points[count - 1] would lie before
    // the array.
    if (track.count <= 0) return;
    POINT points[kMaxTrackPoints];
    int count = track.count < kMaxTrackPoints ? track.count : kMaxTrackPoints;
    for (int i = 0; i < count; ++i)
        points[i] = SkyChartPoint(area, track.azimuth[i], track.elevation[i]);
    Polyline(dc, points, count);
    POINT aos = points[0];
    POINT los = points[count - 1];
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Rectangle leaves out its right and bottom edges, so the + 1 makes the square reach 3 pixels
    // to both sides of the point.
    Rectangle(dc, aos.x - kMarkHalf, aos.y - kMarkHalf, aos.x + kMarkHalf + 1,
              aos.y + kMarkHalf + 1);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, los.x - kMarkHalf, los.y - kMarkHalf, los.x + kMarkHalf + 1,
              los.y + kMarkHalf + 1);
    SelectObject(dc, brush);
    // The letters are measured again with the same font as in DrawLetters, so these boxes are the
    // ones the letters were drawn in.
    SIZE letters[4];
    for (int i = 0; i < 4; ++i)
        letters[i] = TextSize(dc, kLetters[i]);
    RECT letterBoxes[4];
    SkyChartLetterBoxes(area, letters, letterBoxes);
    const POINT present = SkyChartPoint(area, track.presentAzimuth, track.presentElevation);
    const RECT presentBox = Box(present.x - kPresentRadius - 1, present.y - kPresentRadius - 1,
                                2 * kPresentRadius + 3, 2 * kPresentRadius + 3);
    // A missing label takes part in the placing with an empty size, and DrawLabel then skips it.
    const SIZE none = {0, 0};
    const SkyLabelBoxes labels = PlaceSkyLabels(
        area, letterBoxes, aos, track.aosLabel != nullptr ? TextSize(dc, track.aosLabel) : none,
        los, track.losLabel != nullptr ? TextSize(dc, track.losLabel) : none,
        track.hasPresent ? &presentBox : nullptr);
    DrawLabel(dc, labels.aos, track.aosLabel);
    DrawLabel(dc, labels.los, track.losLabel);
    // Drawn last, so the disc lies over the track and the marks.
    if (track.hasPresent) DrawDisc(dc, present, kPresentRadius);
}

} // namespace

// An area of 200 by 160 gives 80 - 14 = 66. A tiny area still gives 1, so the radius is never zero
// or negative.
int SkyChartRadius(const RECT* area) {
    int width = area->right - area->left;
    int height = area->bottom - area->top;
    int radius = (width < height ? width : height) / 2 - kEdge;
    return radius > 1 ? radius : 1;
}

// The distance from the centre falls evenly with elevation: at radius 66, elevation 30 gives 66 *
// 60 / 90 = 44, and azimuth 90 puts that point 44 pixels right of the centre. A place below the
// horizon is drawn on the circle.
POINT SkyChartPoint(const RECT* area, double azimuth, double elevation) {
    POINT c = Centre(area);
    double held = elevation < 0 ? 0 : (elevation > 90 ? 90 : elevation);
    double r = SkyChartRadius(area) * (90 - held) / 90;
    double a = azimuth * kDegToRadian;
    return POINT{static_cast<int16_t>(c.x + Round(r * std::sin(a))),
                 static_cast<int16_t>(c.y - Round(r * std::cos(a)))};
}

void SkyChartLetterBoxes(const RECT* area, const SIZE letters[4], RECT boxes[4]) {
    const POINT c = Centre(area);
    const int radius = SkyChartRadius(area);
    const SIZE& n = letters[0];
    const SIZE& s = letters[1];
    const SIZE& e = letters[2];
    const SIZE& w = letters[3];
    // The offsets leave one free pixel row between the circle and N or S, and two free columns
    // beside E and W.
    boxes[0] = Box(c.x - n.cx / 2, c.y - radius - n.cy - 1, n.cx, n.cy);
    boxes[1] = Box(c.x - s.cx / 2, c.y + radius + 2, s.cx, s.cy);
    boxes[2] = Box(c.x + radius + 3, c.y - e.cy / 2, e.cx, e.cy);
    boxes[3] = Box(c.x - radius - w.cx - 2, c.y - w.cy / 2, w.cx, w.cy);
}

SkyLabelBoxes PlaceSkyLabels(const RECT* area, const RECT letterBoxes[4], POINT aos, SIZE aosText,
                             POINT los, SIZE losText, const RECT* present) {
    const std::vector<RECT> aosPlaces = LabelPlaces(aos, aosText);
    const std::vector<RECT> losPlaces = LabelPlaces(los, losText);
    // The AOS label has first choice: for each of its clear places, nearest first, all LOS places
    // are tried, and the first pair that fits is taken. At most 32 * 32 pairs are tested.
    for (const RECT& a : aosPlaces) {
        if (!Clear(a, area, letterBoxes, aos, los, present)) continue;
        for (const RECT& l : losPlaces) {
            if (Clear(l, area, letterBoxes, aos, los, present) && !Overlap(a, l)) return {a, l};
        }
    }
    return {aosPlaces.front(), losPlaces.front()};
}

void DrawSkyChart(HDC dc, const RECT* area, const SkyTrack* track) {
    FillRect(dc, area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Keeps the text and the gaps of the dotted pen from painting a background over lines already
    // drawn.
    SetBkMode(dc, TRANSPARENT);
    POINT c = Centre(area);
    int radius = SkyChartRadius(area);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ pen = SelectObject(dc, dotted);
    // Multiplying before dividing keeps the whole-number radius close to the one SkyChartPoint
    // uses for 30 degrees: both give 44 at radius 66.
    DrawCircle(dc, c, radius * 2 / 3); // 30 degrees above the horizon
    DrawCircle(dc, c, radius / 3);     // 60 degrees
    MoveTo(dc, c.x - radius, c.y);
    LineTo(dc, c.x + radius + 1, c.y);
    MoveTo(dc, c.x, c.y - radius);
    LineTo(dc, c.x, c.y + radius + 1);
    // The dotted pen must be out of the dc before it is deleted. The black pen then serves the
    // horizon, the track and the marks, until the caller's pen is put back at the end.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(dotted);
    DrawCircle(dc, c, radius);
    DrawLetters(dc, area);
    if (track != nullptr) DrawTrack(dc, area, *track);
    SelectObject(dc, pen);
}
