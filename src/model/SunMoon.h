// Where the Sun and the Moon stand, and whether a satellite is in the Earth's shadow.
//
// Low-precision theories that need no ephemeris file: the Sun to about 0.01 deg (its mean
// orbit with the equation of the centre, aberration and the main term of nutation), the Moon
// to a few hundredths of a degree (the largest terms of the lunar theory in longitude,
// latitude and distance). Good enough to shade the night side of a map, to say whether a
// satellite is sunlit, and to point an antenna at either body for a noise or echo test.
//
// Places are geocentric, in the equatorial frame of the date: the frame SGP4's TEME positions
// are given in to within the equation of the equinoxes (about a second of arc), so a
// satellite's position and the Sun's can be compared directly.
#pragma once

#include "model/sgp4/EarthFixed.h"

struct BodyPlace {
    double rightAscension; // rad, 0 to below 2 pi
    double declination;    // rad
    double distance;       // km from the Earth's centre
    double position[3];    // km, geocentric, equatorial frame of the date
};

// The Sun and the Moon at `t`, s since 1970 UTC.
BodyPlace SunPlace(double t);
BodyPlace MoonPlace(double t);

// The point of the Earth's surface with the body straight overhead, deg: latitude north
// positive, longitude east positive, above -180 and at most 180.
struct SubPoint {
    double latitude;
    double longitude;
};
SubPoint SubPointOf(const BodyPlace& place, double t);

// How `site` sees the body at `t`: azimuth, elevation (geometric, no refraction; parallax
// counted, which is about a degree for the Moon) and range. rangeRate is left 0.
LookAngles BodyLookAngles(const GroundSite* site, const BodyPlace& place, double t);

// The Sun's elevation, deg, seen from the ground point at `latitude` and `longitude` (deg)
// when it stands over `sun`: what the map's night side needs for every point, without the
// station's site (the Sun's parallax, 9 seconds of arc, is left out).
double SunElevationAt(double latitude, double longitude, SubPoint sun);

// The Sun's centre below the horizon by this much, deg, is sunset: its radius (16') and the
// refraction at the horizon (34').
constexpr double kSunsetElevation = -0.833;
// Down to this elevation, deg, is civil twilight; below it the sky is dark enough to see a
// sunlit satellite.
constexpr double kCivilTwilightElevation = -6.0;

// The share of the Sun's disc that a satellite at `position` (km, geocentric, the frame of
// SunPlace) sees past the Earth: 1 in full sunlight, 0 in the umbra, between in the
// penumbra. The shadow is the cone of the Sun's disc behind the Earth's sphere.
double SunlitFraction(const double position[3], const BodyPlace& sun);
