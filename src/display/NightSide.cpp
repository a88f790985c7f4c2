// The night side. The Sun over the sub-solar point (latitude d, longitude l) stands at the
// elevation h seen from latitude p, longitude q where
//     sin h = sin p sin d + cos p cos d cos(q - l),
// so along a row of the map (p fixed) the Sun is below h0 where cos(q - l) is below
//     C = (sin h0 - sin p sin d) / (cos p cos d):
// nowhere when C is -1 or less, everywhere when it is above 1, else on the span of half-width
// 180 - arccos C degrees around the antisolar longitude l + 180.
#include "display/NightSide.h"

#include <algorithm>
#include <cmath>

#include "win/Windows.h"
#include "win/gdi/ScopedDc.h"

namespace {

constexpr double kDegree = 0.017453292519943295; // rad
constexpr double kFullTurn = 360.0;              // deg
constexpr DWORD kPatternAnd = 0x00A000C9;        // P & D: the pattern's black over the picture

// 8 x 8 brush patterns, a byte a row (1 white) padded to 16 bits. The night's dashes of two
// pixels on every other row cross the sea's checkerboard, so that the sea at night is darker
// than by day; the twilight's dots are a quarter of them, on the same places.
constexpr uint8_t kNightRows[16] = {0x33, 0, 0xFF, 0, 0x33, 0, 0xFF, 0,
                                    0x33, 0, 0xFF, 0, 0x33, 0, 0xFF, 0};
constexpr uint8_t kTwilightRows[16] = {0x77, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0,
                                       0x77, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};

// A brush of one of the patterns, deleted with the owner.
class PatternBrush {
  public:
    explicit PatternBrush(const uint8_t* rows) {
        const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
        brush_ = bitmap != 0 ? CreatePatternBrush(bitmap) : HBRUSH{};
        if (bitmap != 0) DeleteObject(bitmap);
    }
    ~PatternBrush() {
        if (brush_ != 0) DeleteObject(brush_);
    }
    PatternBrush(const PatternBrush&) = delete;
    PatternBrush& operator=(const PatternBrush&) = delete;
    HBRUSH get() const { return brush_; }

  private:
    HBRUSH brush_ = 0;
};

// The first pixel column whose centre lies at or east of `longitude` (deg), in `view` across
// `width` pixels; may lie outside the window.
double ColumnOf(double longitude, const MapView& view, int width) {
    return std::ceil((longitude * kMapUnitsPerDegree - view.originX) * width / view.extentX - 0.5);
}

// ANDs the current brush over the pixels of row `y` from longitude `from` to `to` (deg) and
// their copies a turn east and west, within the window and the world's frame: the world map's
// margins beyond 180 degrees stay as the map draws them.
void ShadeRowSpan(HDC dc, const MapView& view, SIZE mapSize, int y, double from, double to) {
    const double west = std::max(0.0, ColumnOf(-180.0, view, mapSize.cx));
    const double east =
        std::min(static_cast<double>(mapSize.cx), ColumnOf(180.0, view, mapSize.cx));
    for (int turn = -1; turn <= 1; ++turn) {
        double left = ColumnOf(from + turn * kFullTurn, view, mapSize.cx);
        double right = ColumnOf(to + turn * kFullTurn, view, mapSize.cx);
        if (left < west) left = west;
        if (right > east) right = east;
        if (right <= left) continue;
        const int x = static_cast<int>(left);
        PatBlt(dc, x, y, static_cast<int>(right) - x, 1, kPatternAnd);
    }
}

// Shades with the current brush every row's part where the Sun is below `elevation`.
void ShadeBelow(HDC dc, const MapView& view, SIZE mapSize, SubPoint sun, double elevation) {
    for (int y = 0; y < mapSize.cy; ++y) {
        const double units = view.originY - (y + 0.5) * view.extentY / mapSize.cy;
        const double latitude = units / kMapUnitsPerDegree;
        if (std::fabs(latitude) > 90.0) continue;
        double from = 0;
        double to = 0;
        if (NightSpan(latitude, sun, elevation, &from, &to) == 0) continue;
        ShadeRowSpan(dc, view, mapSize, y, from, to);
    }
}

// The rows of a disc of `radius` around `point` filled with `rop`; `share` of each row from
// its left end only (1 the whole row).
void FillDisc(HDC dc, POINT point, int radius, double share, DWORD rop) {
    for (int dy = -radius; dy <= radius; ++dy) {
        const double half = std::sqrt(static_cast<double>(radius * radius - dy * dy));
        const int left = static_cast<int>(std::lround(point.x - half));
        const int right = static_cast<int>(std::lround(point.x + half)) + 1;
        const int width = static_cast<int>(std::lround((right - left) * share));
        if (width > 0) PatBlt(dc, left, point.y + dy, width, 1, rop);
    }
}

void DrawRing(HDC dc, POINT point, int radius) {
    constexpr int kSides = 16;
    POINT ring[kSides + 1];
    for (int i = 0; i <= kSides; ++i) {
        const double angle = i * 2.0 * 3.141592653589793 / kSides;
        ring[i].x = static_cast<int16_t>(std::lround(point.x + radius * std::cos(angle)));
        ring[i].y = static_cast<int16_t>(std::lround(point.y + radius * std::sin(angle)));
    }
    const ScopedSelect pen(dc, GetStockObject(BLACK_PEN));
    Polyline(dc, ring, kSides + 1);
}

} // namespace

int64_t NightMinute(int64_t t) {
    return t >= 0 ? t / 60 : -((-t + 59) / 60);
}

int NightSpan(double latitude, SubPoint sun, double elevation, double* from, double* to) {
    const double p = latitude * kDegree;
    const double d = sun.latitude * kDegree;
    const double across = std::cos(p) * std::cos(d);
    const double level = std::sin(elevation * kDegree) - std::sin(p) * std::sin(d);
    if (!(across > 1e-12)) {
        if (level > 0) {
            *from = -180.0;
            *to = 180.0;
            return 1;
        }
        return 0;
    }
    const double c = level / across;
    if (c <= -1.0) return 0;
    if (c > 1.0) {
        *from = -180.0;
        *to = 180.0;
        return 1;
    }
    const double half = 180.0 - std::acos(c) / kDegree;
    const double middle = sun.longitude + 180.0;
    *from = middle - half;
    *to = middle + half;
    return 2;
}

void ShadeNightSide(HDC dc, const MapView& view, SIZE mapSize, SubPoint sun, bool twilight) {
    if (mapSize.cx <= 0 || mapSize.cy <= 0 || view.extentX == 0 || view.extentY == 0) return;
    const PatternBrush night(kNightRows);
    if (night.get() == 0) return;
    if (twilight) {
        const PatternBrush dusk(kTwilightRows);
        if (dusk.get() != 0) {
            const ScopedSelect brush(dc, dusk.get());
            ShadeBelow(dc, view, mapSize, sun, kSunsetElevation);
        }
        const ScopedSelect brush(dc, night.get());
        ShadeBelow(dc, view, mapSize, sun, kCivilTwilightElevation);
        return;
    }
    const ScopedSelect brush(dc, night.get());
    ShadeBelow(dc, view, mapSize, sun, kSunsetElevation);
}

void DrawSunSymbol(HDC dc, POINT point) {
    FillDisc(dc, point, kBodySymbolRadius, 1.0, WHITENESS);
    DrawRing(dc, point, kBodySymbolRadius);
    PatBlt(dc, point.x - 1, point.y - 1, 3, 3, BLACKNESS);
}

void DrawMoonSymbol(HDC dc, POINT point) {
    FillDisc(dc, point, kBodySymbolRadius, 1.0, WHITENESS);
    FillDisc(dc, point, kBodySymbolRadius, 0.4, BLACKNESS);
    DrawRing(dc, point, kBodySymbolRadius);
}
