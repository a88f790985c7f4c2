// Whether a satellite can be seen: sunlit while the station is dark. The places are set
// against the Sun's own place at the moment, so that each row shows the geometry it is about.
#include <gtest/gtest.h>

#include <cmath>

#include "model/Observer.h"
#include "model/SunMoon.h"
#include "shell/PassVisibility.h"

namespace {

constexpr double kT = 1797724800;     // 2026-12-20 00:00 UTC
constexpr double kEquator = 6378.137; // km, the Earth's radius

double Wrap(double longitude) {
    while (longitude > 180)
        longitude -= 360;
    while (longitude <= -180)
        longitude += 360;
    return longitude;
}

} // namespace

TEST(PassVisibility, SunlitAboveADarkStationOnly) {
    const SubPoint sun = SubPointOf(SunPlace(kT), kT);
    // The station on the equator 110 degrees of longitude from the Sun: 20 degrees below
    // the horizon, dark.
    const double dark = Wrap(sun.longitude + 110);
    const struct {
        double stationLongitude; // deg
        double latitude;         // deg, of the point beneath the satellite
        double longitude;        // deg
        double height;           // km
        bool visible;
        const char* why;
    } rows[] = {
        {dark, 0, dark, 800, true, "overhead at 800 km, clear of the shadow: a 'Vis' pass"},
        {dark, -sun.latitude, Wrap(sun.longitude + 180), 800, false,
         "behind the Earth from the Sun: in its shadow"},
        {dark, -sun.latitude, Wrap(sun.longitude + 180), 30000, false,
         "high, but still in the shadow, which reaches far past the Moon"},
        {dark, -60, dark, 800, true, "far south, in the light of the southern summer"},
        {dark, 60, dark, 800, false, "as far north: in the polar night's shadow"},
        {sun.longitude, sun.latitude, sun.longitude, 800, false, "the station in daylight"},
        {Wrap(sun.longitude + 93), 0, Wrap(sun.longitude + 93), 800, false,
         "the Sun 3 degrees below the horizon: civil twilight, too bright"},
    };
    for (const auto& row : rows) {
        Station here = {};
        here.latitude = 0;
        here.longitude = row.stationLongitude;
        SetStation(&here);
        SatView view = {};
        view.latitude = row.latitude;
        view.longitude = row.longitude;
        view.radius = kEquator + row.height;
        EXPECT_EQ(VisibleAt(view, kT), row.visible) << row.why;
    }
    SetStation(nullptr);
}
