// From TEME to the Earth, and the view from a ground station. Start reading at
// TemeToEarthFixed.
#include "model/sgp4/EarthFixed.h"

#include <cmath>

#include "model/sgp4/Sgp4Terms.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kDays1970ToJ2000 = 10957.5;
// The Earth's rotation rate against the mean equinox, rad/s.
constexpr double kEarthRotation = 7.292115146706979e-5;
// WGS-84.
constexpr double kWgs84Radius = 6378.137; // km, equatorial
constexpr double kWgs84Flattening = 1.0 / 298.257223563;
constexpr double kWgs84E2 = kWgs84Flattening * (2.0 - kWgs84Flattening); // eccentricity squared
constexpr double kWgs84Polar = kWgs84Radius * (1.0 - kWgs84Flattening);  // km
constexpr double kMetresPerKm = 1000.0;
// The speed of light, km/s, as the tracker's own Doppler takes it.
constexpr double kLightSpeed = 299792.5;

double Dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

double MeanSiderealTime(double daysSinceJ2000) {
    double t = daysSinceJ2000 / 36525.0; // Julian centuries of UT1
    double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t +
                     (876600.0 * 3600.0 + 8640184.812866) * t + 67310.54841;
    // 240 s of sidereal time make a degree.
    double angle = Sgp4WrapAngle(seconds * kSgp4DegToRad / 240.0);
    return angle < 0 ? angle + kSgp4TwoPi : angle;
}

double MeanSiderealTimeAt(double seconds) {
    return MeanSiderealTime(seconds / kSecondsPerDay - kDays1970ToJ2000);
}

void TemeToEarthFixed(const double position[3], const double velocity[3], double gmst,
                      double fixedPosition[3], double fixedVelocity[3]) {
    double c = std::cos(gmst);
    double s = std::sin(gmst);
    double x = c * position[0] + s * position[1];
    double y = -s * position[0] + c * position[1];
    double vx = c * velocity[0] + s * velocity[1];
    double vy = -s * velocity[0] + c * velocity[1];
    fixedPosition[0] = x;
    fixedPosition[1] = y;
    fixedPosition[2] = position[2];
    // Less the motion of the Earth-fixed frame: the rotation rate crossed with the position.
    fixedVelocity[0] = vx + kEarthRotation * y;
    fixedVelocity[1] = vy - kEarthRotation * x;
    fixedVelocity[2] = velocity[2];
}

void GeodeticOfEarthFixed(const double position[3], GeodeticPoint* point) {
    constexpr double a = kWgs84Radius;
    constexpr double b = kWgs84Polar;
    constexpr double e2 = kWgs84E2;
    constexpr double ep2 = (a * a - b * b) / (b * b); // second eccentricity squared
    double x = position[0];
    double y = position[1];
    double z = position[2];
    double p = std::sqrt(x * x + y * y); // km from the axis
    // Bowring's formula: the latitude from the reduced latitude beta, whose tangent starts as
    // (a z) / (b p) and is then taken from the latitude found, tan beta = (b / a) tan phi. The
    // second round leaves less than 1e-13 degrees from the ground to far beyond the
    // geostationary orbit. The tangents are kept as fractions, so no angle is taken but the
    // last.
    double sinBetaPart = a * z;
    double cosBetaPart = b * p;
    double num = 0;
    double den = 0;
    for (int round = 0; round < 2; ++round) {
        double norm = std::sqrt(sinBetaPart * sinBetaPart + cosBetaPart * cosBetaPart);
        double sinBeta = sinBetaPart / norm;
        double cosBeta = cosBetaPart / norm;
        num = z + ep2 * b * sinBeta * sinBeta * sinBeta;
        den = p - e2 * a * cosBeta * cosBeta * cosBeta;
        sinBetaPart = b * num;
        cosBetaPart = a * den;
    }
    double norm = std::sqrt(num * num + den * den);
    double sinPhi = num / norm;
    double cosPhi = den / norm;
    point->latitude = std::atan2(num, den);
    point->longitude = std::atan2(y, x);
    // The distance along the normal: p cos phi + z sin phi less the ellipsoid's a^2 / N.
    point->height = p * cosPhi + z * sinPhi - a * std::sqrt(1.0 - e2 * sinPhi * sinPhi);
}

void GroundSiteAt(double latitude, double longitude, double height, GroundSite* site) {
    double phi = latitude * kSgp4DegToRad;
    double lambda = longitude * kSgp4DegToRad;
    double sinPhi = std::sin(phi);
    double cosPhi = std::cos(phi);
    double sinLambda = std::sin(lambda);
    double cosLambda = std::cos(lambda);
    double h = height / kMetresPerKm;
    double n = kWgs84Radius / std::sqrt(1.0 - kWgs84E2 * sinPhi * sinPhi); // prime vertical
    site->position[0] = (n + h) * cosPhi * cosLambda;
    site->position[1] = (n + h) * cosPhi * sinLambda;
    site->position[2] = (n * (1.0 - kWgs84E2) + h) * sinPhi;
    site->east[0] = -sinLambda;
    site->east[1] = cosLambda;
    site->east[2] = 0.0;
    site->north[0] = -sinPhi * cosLambda;
    site->north[1] = -sinPhi * sinLambda;
    site->north[2] = cosPhi;
    site->up[0] = cosPhi * cosLambda;
    site->up[1] = cosPhi * sinLambda;
    site->up[2] = sinPhi;
}

void LookAnglesOf(const GroundSite* site, const double position[3], const double velocity[3],
                  LookAngles* look) {
    double rho[3] = {position[0] - site->position[0], position[1] - site->position[1],
                     position[2] - site->position[2]};
    double east = Dot(rho, site->east);
    double north = Dot(rho, site->north);
    double up = Dot(rho, site->up);
    double range = std::sqrt(Dot(rho, rho));
    double azimuth = std::atan2(east, north);
    look->azimuth = azimuth < 0 ? azimuth + kSgp4TwoPi : azimuth;
    look->elevation = std::atan2(up, std::sqrt(east * east + north * north));
    look->range = range;
    // The station stands still in the Earth-fixed frame.
    look->rangeRate = range > 0 ? Dot(rho, velocity) / range : 0.0;
}

void ElevationOf(const GroundSite* site, const double position[3], double* elevation,
                 double* range) {
    double rho[3] = {position[0] - site->position[0], position[1] - site->position[1],
                     position[2] - site->position[2]};
    double east = Dot(rho, site->east);
    double north = Dot(rho, site->north);
    double up = Dot(rho, site->up);
    *range = std::sqrt(Dot(rho, rho));
    *elevation = std::atan2(up, std::sqrt(east * east + north * north));
}

double DopplerOfRangeRate(double frequency, double rangeRate) {
    // MHz times a fraction of the speed of light, in kHz.
    return -frequency * rangeRate / kLightSpeed * kMetresPerKm;
}
