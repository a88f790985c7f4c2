// The Sun's and the Moon's places from their mean motions and the largest periodic terms, and
// the Earth's shadow as a cone.
#include "model/SunMoon.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kJulianDay1970 = 2440587.5;
constexpr double kJulianDayJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kAstronomicalUnit = 149597870.7; // km
constexpr double kSunRadius = 696000.0;           // km
constexpr double kEarthRadius = 6378.137;         // km, the equator's: the shadow's edge

// The theories run on Terrestrial Time; the program's clock is UTC. The difference grew from
// 66 s in 2010 to 69 s in 2020 and has hardly moved since; 69 s keeps the Moon, which moves
// half a second of arc each second, within a few seconds of arc of its place over decades.
constexpr double kTerrestrialMinusUtc = 69.0;

// Julian centuries of Terrestrial Time since J2000 at `t` s since 1970 UTC.
double CenturiesOf(double t) {
    double julianDay = (t + kTerrestrialMinusUtc) / kSecondsPerDay + kJulianDay1970;
    return (julianDay - kJulianDayJ2000) / kDaysPerCentury;
}

// An angle in degrees reduced to 0 up to 360, in radians.
double Reduced(double degrees) {
    double turns = std::fmod(degrees, 360.0);
    if (turns < 0) turns += 360.0;
    return turns * kDegree;
}

// The longitude of the Moon's ascending node, which drives the main term of nutation, and the
// obliquity of the ecliptic with that term, both rad.
struct Nutation {
    double longitude; // rad, nutation in longitude
    double obliquity; // rad, the true obliquity
};
Nutation NutationAt(double centuries) {
    double node = Reduced(125.04452 - 1934.136261 * centuries);
    double sunLongitude = Reduced(280.4665 + 36000.7698 * centuries);
    double moonLongitude = Reduced(218.3165 + 481267.8813 * centuries);
    // Seconds of arc: the nodal term and the two half-monthly and half-yearly ones.
    double inLongitude = -17.20 * std::sin(node) - 1.32 * std::sin(2 * sunLongitude) -
                         0.23 * std::sin(2 * moonLongitude) + 0.21 * std::sin(2 * node);
    double inObliquity = 9.20 * std::cos(node) + 0.57 * std::cos(2 * sunLongitude) +
                         0.10 * std::cos(2 * moonLongitude) - 0.09 * std::cos(2 * node);
    double meanObliquity = 23.0 + 26.0 / 60.0 +
                           (21.448 - 46.8150 * centuries - 0.00059 * centuries * centuries +
                            0.001813 * centuries * centuries * centuries) /
                               3600.0;
    return {inLongitude / 3600.0 * kDegree, (meanObliquity + inObliquity / 3600.0) * kDegree};
}

// The place of a body at ecliptic `longitude` and `latitude` (rad, of the date) and `distance`
// (km): right ascension and declination on the true equator and equinox, the position in the
// satellites' frame, whose x axis is the mean equinox on the true equator (the true one less
// the nutation in right ascension, the equation of the equinoxes).
BodyPlace PlaceOfEcliptic(double longitude, double latitude, double distance,
                          const Nutation& nutation) {
    double obliquity = nutation.obliquity;
    double cosLat = std::cos(latitude);
    double x = cosLat * std::cos(longitude);
    double yEcliptic = cosLat * std::sin(longitude);
    double zEcliptic = std::sin(latitude);
    double y = yEcliptic * std::cos(obliquity) - zEcliptic * std::sin(obliquity);
    double z = yEcliptic * std::sin(obliquity) + zEcliptic * std::cos(obliquity);
    BodyPlace place{};
    double rightAscension = std::atan2(y, x);
    place.rightAscension = rightAscension < 0 ? rightAscension + 2 * kPi : rightAscension;
    place.declination = std::asin(z);
    place.distance = distance;
    double equinoxes = nutation.longitude * std::cos(obliquity);
    place.position[0] = (x * std::cos(equinoxes) + y * std::sin(equinoxes)) * distance;
    place.position[1] = (y * std::cos(equinoxes) - x * std::sin(equinoxes)) * distance;
    place.position[2] = z * distance;
    return place;
}

// One periodic term of the Moon: multiples of the mean elongation D, the Sun's mean anomaly M,
// the Moon's mean anomaly M' and its argument of latitude F, and the amplitudes in longitude
// (1e-6 deg) and distance (1e-3 km), or in latitude (1e-6 deg).
struct MoonTerm {
    signed char d, m, mPrime, f;
    double amplitude;
    double distanceAmplitude;
};

// The terms of the Moon's longitude and distance down to 0.002 deg, which together leave
// about ten seconds of arc.
constexpr MoonTerm kLongitudeTerms[] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},   {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},     {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},          {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},       {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},       {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},
};

// The terms of the Moon's latitude down to 0.002 deg.
constexpr MoonTerm kLatitudeTerms[] = {
    {0, 0, 0, 1, 5128122, 0}, {0, 0, 1, 1, 280602, 0},  {0, 0, 1, -1, 277693, 0},
    {2, 0, 0, -1, 173237, 0}, {2, 0, -1, 1, 55413, 0},  {2, 0, -1, -1, 46271, 0},
    {2, 0, 0, 1, 32573, 0},   {0, 0, 2, 1, 17198, 0},   {2, 0, 1, -1, 9266, 0},
    {0, 0, 2, -1, 8822, 0},   {2, -1, 0, -1, 8216, 0},  {2, 0, -2, -1, 4324, 0},
    {2, 0, 1, 1, 4200, 0},    {2, 1, 0, -1, -3359, 0},  {2, -1, -1, 1, 2463, 0},
    {2, -1, 0, 1, 2211, 0},   {2, -1, -1, -1, 2065, 0}, {0, 1, -1, -1, -1870, 0},
    {4, 0, -1, -1, 1828, 0},  {0, 1, 0, 1, -1794, 0},
};

} // namespace

BodyPlace SunPlace(double t) {
    double c = CenturiesOf(t);
    double meanLongitude = 280.46646 + 36000.76983 * c + 0.0003032 * c * c;
    double meanAnomaly = Reduced(357.52911 + 35999.05029 * c - 0.0001537 * c * c);
    double eccentricity = 0.016708634 - 0.000042037 * c - 0.0000001267 * c * c;
    double centre = (1.914602 - 0.004817 * c - 0.000014 * c * c) * std::sin(meanAnomaly) +
                    (0.019993 - 0.000101 * c) * std::sin(2 * meanAnomaly) +
                    0.000289 * std::sin(3 * meanAnomaly);
    double trueAnomaly = meanAnomaly + centre * kDegree;
    double distance = 1.000001018 * (1 - eccentricity * eccentricity) /
                      (1 + eccentricity * std::cos(trueAnomaly)) * kAstronomicalUnit;
    Nutation nutation = NutationAt(c);
    // Aberration: the Earth's motion shifts the Sun back by 20.5 seconds of arc.
    constexpr double kAberration = 20.4898 / 3600.0;
    // The Earth swings round the centre of mass it shares with the Moon, 4,700 km from its
    // own, which moves the Sun by up to 6.4 seconds of arc with the Moon's elongation.
    double elongation = Reduced(297.8501921 + 445267.1114034 * c);
    double lunarSwing = 6.40 / 3600.0 * std::sin(elongation);
    double apparent =
        Reduced(meanLongitude + centre - kAberration + lunarSwing) + nutation.longitude;
    return PlaceOfEcliptic(apparent, 0.0, distance, nutation);
}

BodyPlace MoonPlace(double t) {
    double c = CenturiesOf(t);
    double c2 = c * c;
    double c3 = c2 * c;
    double c4 = c3 * c;
    double meanLongitude =
        218.3164477 + 481267.88123421 * c - 0.0015786 * c2 + c3 / 538841.0 - c4 / 65194000.0;
    double elongation = Reduced(297.8501921 + 445267.1114034 * c - 0.0018819 * c2 + c3 / 545868.0 -
                                c4 / 113065000.0);
    double sunAnomaly = Reduced(357.5291092 + 35999.0502909 * c - 0.0001536 * c2 + c3 / 24490000.0);
    double moonAnomaly =
        Reduced(134.9633964 + 477198.8675055 * c + 0.0087414 * c2 + c3 / 69699.0 - c4 / 14712000.0);
    double argument = Reduced(93.2720950 + 483202.0175233 * c - 0.0036539 * c2 - c3 / 3526000.0 +
                              c4 / 863310000.0);
    // The Earth's orbit grows rounder: terms with the Sun's anomaly shrink with it.
    double eFactor = 1 - 0.002516 * c - 0.0000074 * c2;
    auto angleOf = [&](const MoonTerm& term) {
        return term.d * elongation + term.m * sunAnomaly + term.mPrime * moonAnomaly +
               term.f * argument;
    };
    auto sunFactor = [&](const MoonTerm& term) {
        int m = term.m < 0 ? -term.m : term.m;
        return m == 0 ? 1.0 : m == 1 ? eFactor : eFactor * eFactor;
    };
    double longitudeSum = 0;
    double distanceSum = 0;
    for (const MoonTerm& term : kLongitudeTerms) {
        double angle = angleOf(term);
        double factor = sunFactor(term);
        longitudeSum += term.amplitude * factor * std::sin(angle);
        distanceSum += term.distanceAmplitude * factor * std::cos(angle);
    }
    double latitudeSum = 0;
    for (const MoonTerm& term : kLatitudeTerms)
        latitudeSum += term.amplitude * sunFactor(term) * std::sin(angleOf(term));
    // Venus, Jupiter and the Earth's flattening.
    double a1 = Reduced(119.75 + 131.849 * c);
    double a2 = Reduced(53.09 + 479264.290 * c);
    double a3 = Reduced(313.45 + 481266.484 * c);
    double lPrime = Reduced(meanLongitude);
    longitudeSum += 3958 * std::sin(a1) + 1962 * std::sin(lPrime - argument) + 318 * std::sin(a2);
    latitudeSum += -2235 * std::sin(lPrime) + 382 * std::sin(a3) + 175 * std::sin(a1 - argument) +
                   175 * std::sin(a1 + argument) + 127 * std::sin(lPrime - moonAnomaly) -
                   115 * std::sin(lPrime + moonAnomaly);
    Nutation nutation = NutationAt(c);
    double longitude = Reduced(meanLongitude + longitudeSum / 1e6) + nutation.longitude;
    double latitude = latitudeSum / 1e6 * kDegree;
    double distance = 385000.56 + distanceSum / 1000.0;
    return PlaceOfEcliptic(longitude, latitude, distance, nutation);
}

SubPoint SubPointOf(const BodyPlace& place, double t) {
    double longitude =
        (std::atan2(place.position[1], place.position[0]) - MeanSiderealTimeAt(t)) / kDegree;
    longitude = std::fmod(longitude, 360.0);
    if (longitude > 180.0) longitude -= 360.0;
    if (longitude <= -180.0) longitude += 360.0;
    return {place.declination / kDegree, longitude};
}

LookAngles BodyLookAngles(const GroundSite* site, const BodyPlace& place, double t) {
    double fixed[3];
    double fixedVelocity[3];
    constexpr double kStill[3] = {0, 0, 0};
    TemeToEarthFixed(place.position, kStill, MeanSiderealTimeAt(t), fixed, fixedVelocity);
    LookAngles look{};
    LookAnglesOf(site, fixed, kStill, &look);
    look.rangeRate = 0;
    return look;
}

double SunElevationAt(double latitude, double longitude, SubPoint sun) {
    double phi = latitude * kDegree;
    double delta = sun.latitude * kDegree;
    double hourAngle = (longitude - sun.longitude) * kDegree;
    double sinElevation =
        std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle);
    if (sinElevation > 1) sinElevation = 1;
    if (sinElevation < -1) sinElevation = -1;
    return std::asin(sinElevation) / kDegree;
}

double SunlitFraction(const double position[3], const BodyPlace& sun) {
    double toSun[3] = {sun.position[0] - position[0], sun.position[1] - position[1],
                       sun.position[2] - position[2]};
    double sunDistance = std::sqrt(toSun[0] * toSun[0] + toSun[1] * toSun[1] + toSun[2] * toSun[2]);
    double earthDistance = std::sqrt(position[0] * position[0] + position[1] * position[1] +
                                     position[2] * position[2]);
    if (earthDistance <= kEarthRadius) return 0.0; // on or in the Earth: no sunlight
    // Apparent radii of the two discs and the angle between their centres, seen from the
    // satellite.
    double sunRadius = std::asin(kSunRadius / sunDistance);
    double earthRadius = std::asin(kEarthRadius / earthDistance);
    double cosApart = -(toSun[0] * position[0] + toSun[1] * position[1] + toSun[2] * position[2]) /
                      (sunDistance * earthDistance);
    if (cosApart > 1) cosApart = 1;
    if (cosApart < -1) cosApart = -1;
    double apart = std::acos(cosApart);
    if (apart >= sunRadius + earthRadius) return 1.0; // the discs do not touch
    if (apart <= earthRadius - sunRadius) return 0.0; // the Earth covers the Sun
    if (apart <= sunRadius - earthRadius)             // the Earth inside the Sun
        return 1.0 - (earthRadius * earthRadius) / (sunRadius * sunRadius);
    // The discs overlap: the area of the lens they share, as flat discs (both are small).
    double r1 = sunRadius;
    double r2 = earthRadius;
    double d = apart;
    double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
    double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
    double lens = r1 * r1 * (a1 - std::sin(2 * a1) / 2) + r2 * r2 * (a2 - std::sin(2 * a2) / 2);
    double covered = lens / (kPi * r1 * r1);
    if (covered < 0) covered = 0;
    if (covered > 1) covered = 1;
    return 1.0 - covered;
}
