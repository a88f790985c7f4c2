// Sunlight on a satellite. The state gives the satellite's place over the turning Earth, and the
// sub-solar point the Sun's, so both are put into one Earth-fixed frame: the shadow's geometry
// does not change with the frame, only the two places must share it.
#include "model/Sunlight.h"

#include <cmath>

#include "model/Propagation.h"

namespace {

// The point at `latitude`, `longitude` (deg) and `radius` (km) from the centre, km.
void EarthFixed(double latitude, double longitude, double radius, double out[3]) {
    const double phi = latitude * kDegToRad;
    const double lambda = longitude * kDegToRad;
    out[0] = radius * std::cos(phi) * std::cos(lambda);
    out[1] = radius * std::cos(phi) * std::sin(lambda);
    out[2] = radius * std::sin(phi);
}

} // namespace

SunOverEarth SunOverEarthAt(double t) {
    const BodyPlace sun = SunPlace(t);
    return SunOverEarth{SubPointOf(sun, t), sun.distance};
}

double StateSunlitFraction(const SatState& state, const SunOverEarth& sun) {
    if (!std::isfinite(state.latitude) || !std::isfinite(state.longitude) ||
        !std::isfinite(state.radius))
        return -1.0;
    double position[3];
    EarthFixed(state.latitude, state.longitude, state.radius, position);
    BodyPlace place{};
    place.distance = sun.distance;
    EarthFixed(sun.point.latitude, sun.point.longitude, sun.distance, place.position);
    return SunlitFraction(position, place);
}
