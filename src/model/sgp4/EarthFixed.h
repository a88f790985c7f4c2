// Where a position in the TEME frame of SGP4 lies on and above the Earth, and how a ground
// station sees it.
//
// The frame turns with the Greenwich mean sidereal time of the IAU 1982 formula, UT1 taken
// as UTC and the pole taken as fixed (polar motion is below 15 m on the ground, and the
// element sets are fitted without it). Latitudes and heights are geodetic on the WGS-84
// ellipsoid, the station's as well.
#pragma once

// Greenwich mean sidereal time, rad from 0 to below 2 pi, at `daysSinceJ2000` days of UT1 from
// 2000-01-01 12:00.
double MeanSiderealTime(double daysSinceJ2000);

// The same at `seconds` since 1970 UTC.
double MeanSiderealTimeAt(double seconds);

// Position (km) and velocity (km/s) in the Earth-fixed frame from those in TEME at the
// sidereal time `gmst` (rad). The velocity is that seen from the turning Earth.
void TemeToEarthFixed(const double position[3], const double velocity[3], double gmst,
                      double fixedPosition[3], double fixedVelocity[3]);

struct GeodeticPoint {
    double latitude;  // rad, north positive
    double longitude; // rad, east positive, -pi to pi
    double height;    // km above the WGS-84 ellipsoid
};

// The geodetic point of an Earth-fixed position (km) other than the Earth's centre.
void GeodeticOfEarthFixed(const double position[3], GeodeticPoint* point);

// A ground station: its Earth-fixed position and its local east, north and up, worked out
// once for all the satellites it looks at.
struct GroundSite {
    double position[3]; // km, Earth-fixed
    double east[3];     // unit vector
    double north[3];    // unit vector
    double up[3];       // unit vector
};

// The site at a geodetic latitude and longitude (deg) and a height (m above the ellipsoid).
void GroundSiteAt(double latitude, double longitude, double height, GroundSite* site);

struct LookAngles {
    double azimuth;   // rad, 0 to below 2 pi from north through east; 0 straight overhead
    double elevation; // rad above the station's horizon plane
    double range;     // km
    double rangeRate; // km/s, positive while the satellite moves away
};

// How `site` sees a satellite at an Earth-fixed position (km) and velocity (km/s).
void LookAnglesOf(const GroundSite* site, const double position[3], const double velocity[3],
                  LookAngles* look);

// The elevation (rad) and range (km) alone of LookAnglesOf, the same to the last bit, for a
// search that needs nothing else.
void ElevationOf(const GroundSite* site, const double position[3], double* elevation,
                 double* range);

// The Doppler shift, kHz, of a signal at `frequency` MHz from a satellite at `rangeRate`
// km/s: positive while it approaches, as the tracker shows it.
double DopplerOfRangeRate(double frequency, double rangeRate);
