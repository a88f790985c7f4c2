// The range circle: the edge of the area of the Earth from which the satellite is above the
// horizon, as 20 points around the sub-satellite point, drawn into the map picture in map
// units and broken at the 180 degree meridian.
//
// On the sphere of the Earth's radius, the horizon circle of a satellite at `radius` km from
// the centre lies at the angle rho = arccos(6378.16 / radius) from the sub-satellite point. Its
// points are found by azimuth: the latitude by the sine rule of the spherical triangle pole,
// sub-satellite point, circle point; the longitude offset from the cosine rule.
#include <cmath>

#include "display/Overlays.h"
#include "display/Projection.h"
#include "model/Propagation.h"
#include "state/SatRecords.h"
#include "win/Windows.h"

namespace {

constexpr double kFirstAzimuth = 0.1;                // rad, just east of north
constexpr double kLatitudeLimit = 1.569050997747778; // rad, 89.9 degrees
constexpr double kStraightOffset = 0.99999;          // cosine taken as no longitude offset

// `radians` in map units, as DegreesToMapUnits takes degrees.
bool RadiansToMapUnits(double radians, int16_t* units) {
    return DegreesToMapUnits(radians / kDegToRad, units);
}

// Whether the state has a horizon circle: a position, and a radius at or above the surface.
// Below it the arccosine's argument exceeds 1 and the circle is not defined.
bool HasHorizonCircle(const SatState& state) {
    return std::isfinite(state.latitude) && std::isfinite(state.longitude) &&
           std::isfinite(state.radius) && state.radius >= kEarthRadius;
}

} // namespace

bool FootprintPoints(SatState state, POINT* points, int count) {
    if (count < 1 || !HasHorizonCircle(state)) return false;
    const double step = kTwoPi / count;
    const double latitude0 = state.latitude * kDegToRad;
    const double longitude0 = state.longitude * kDegToRad;
    const double rho = std::acos(kEarthRadius / state.radius);
    double azimuth = kFirstAzimuth;
    for (int i = 0; i < count; ++i) {
        double latitude = std::asin(std::cos(azimuth) * std::cos(latitude0) * std::sin(rho) +
                                    std::sin(latitude0) * std::cos(rho));
        if (std::fabs(latitude) > kLatitudeLimit)
            latitude = latitude < 0 ? -kLatitudeLimit : kLatitudeLimit;
        const double c = (std::cos(rho) - std::sin(latitude) * std::sin(latitude0)) /
                         (std::cos(latitude) * std::cos(latitude0));
        double longitude = longitude0;
        if (!(std::fabs(c) > kStraightOffset)) {
            const double offset = std::acos(c);
            longitude = azimuth < kPi ? longitude0 + offset : longitude0 - offset;
        }
        if (longitude < -kPi)
            longitude += kTwoPi;
        else if (longitude > kPi)
            longitude -= kTwoPi;
        if (!RadiansToMapUnits(longitude, &points[i].x) ||
            !RadiansToMapUnits(latitude, &points[i].y))
            return false;
        azimuth += step;
    }
    return true;
}

void DrawRangeCircle(HDC dc, HWND satellite) {
    if (satellite == 0) return;
    const SatRecord* sat = LockSatRecord(satellite);
    if (sat == nullptr) return;
    POINT points[kRangeCirclePoints];
    const bool made = FootprintPoints(sat->state, points, kRangeCirclePoints);
    UnlockSatRecord(satellite);
    if (!made) return;

    CrossesDateLine(points[0].x);
    MoveTo(dc, points[0].x, points[0].y);
    for (int i = 1; i < kRangeCirclePoints; ++i) {
        if (CrossesDateLine(points[i].x))
            MoveTo(dc, points[i].x, points[i].y);
        else
            LineTo(dc, points[i].x, points[i].y);
    }
    if (!CrossesDateLine(points[0].x)) LineTo(dc, points[0].x, points[0].y);
}
