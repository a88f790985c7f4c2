// The initialisation of SGP4/SDP4: from the mean elements of a set to the constants of the
// propagation, after "Revisiting Spacetrack Report #3" (AIAA 2006-6753), its sections on the
// initialisation and on SGP4. Start reading at Sgp4Init; the deep-space part is in
// Sgp4DeepSpace.cpp.
#include <cmath>

#include "model/sgp4/EarthFixed.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/Sgp4Terms.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

constexpr double kDegToRad = kSgp4Pi / 180.0;
constexpr double kMinutesPerDay = 1440.0;
// The density function's reference heights: s (78 km) and q0 (120 km) above the surface.
constexpr double kDensityS = 78.0;   // km
constexpr double kDensityQ0 = 120.0; // km
// Below these perigee heights the drag terms change: 220 km leaves the terms of t^3 and on
// out, 156 km and 98 km lower s.
constexpr double kSimpleDragPerigee = 220.0; // km
constexpr double kLowPerigee = 156.0;        // km
constexpr double kVeryLowPerigee = 98.0;     // km
// Below this eccentricity the terms divided by it are left out.
constexpr double kSmallEccentricity = 1.0e-4;
// The divisor 1 + cos i kept away from zero near 180 degrees of inclination.
constexpr double kSmallDivisor = 1.5e-12;
// Days from 1949-12-31 00:00 to 1970-01-01 00:00, and from 1970-01-01 00:00 to 2000-01-01 12:00.
constexpr double kDays1950To1970 = 7306.0;
constexpr double kDays1970ToJ2000 = 10957.5;

int32_t DaysBeforeYear(int32_t year) {
    int32_t days = 0;
    for (int32_t y = 1970; y < year; ++y)
        days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    for (int32_t y = year; y < 1970; ++y)
        days -= (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    return days;
}

} // namespace

void Sgp4ElementsOfTwoLineSet(const TwoLineElements* set, Sgp4Elements* elements) {
    double wholeDay = std::floor(set->epochDay);
    elements->epochDay = DaysBeforeYear(set->epochYear) + static_cast<int32_t>(wholeDay) - 1;
    elements->epochFraction = set->epochDay - wholeDay;
    elements->bstar = set->bstar;
    elements->inclination = set->inclination * kDegToRad;
    elements->raOfNode = set->raOfNode * kDegToRad;
    elements->eccentricity = set->eccentricity;
    elements->argOfPerigee = set->argOfPerigee * kDegToRad;
    elements->meanAnomaly = set->meanAnomaly * kDegToRad;
    elements->meanMotion = set->meanMotion * kSgp4TwoPi / kMinutesPerDay;
}

double Sgp4MinutesSinceEpoch(const Sgp4Record* record, double seconds) {
    double fromEpochDay = seconds - record->elements.epochDay * 86400.0;
    return (fromEpochDay - record->elements.epochFraction * 86400.0) / 60.0;
}

Sgp4Result Sgp4Init(Sgp4Record* record, const Sgp4Elements* elements) {
    *record = {};
    Sgp4Record& r = *record;
    r.elements = *elements;
    const double ke = Sgp4Ke();
    const double ecco = elements->eccentricity;
    const double inclo = elements->inclination;
    const double argpo = elements->argOfPerigee;
    // Elements the equations cannot start from at all (the reader refuses them already).
    if (!(elements->meanMotion > 0) || !std::isfinite(elements->meanMotion)) {
        return r.initResult = SGP4_MEAN_MOTION;
    }
    if (!(ecco >= 0 && ecco < 1.0)) return r.initResult = SGP4_ECCENTRICITY;

    r.epochDays1950 = elements->epochDay + kDays1950To1970 + elements->epochFraction;
    r.gsto = MeanSiderealTime(elements->epochDay - kDays1970ToJ2000 + elements->epochFraction);

    // Brouwer's mean motion and semi-major axis from Kozai's mean motion.
    double eccsq = ecco * ecco;
    double omeosq = 1.0 - eccsq;
    double rteosq = std::sqrt(omeosq);
    double cosio = std::cos(inclo);
    double cosio2 = cosio * cosio;
    double ak = std::pow(ke / elements->meanMotion, kSgp4TwoThirds);
    double d1 = 0.75 * kSgp4J2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    double no = elements->meanMotion / (1.0 + del);
    r.meanMotion = no;
    double ao = std::pow(ke / no, kSgp4TwoThirds);
    r.semiMajorAxis = ao;
    double sinio = std::sin(inclo);
    r.sinio = sinio;
    r.cosio = cosio;
    double po = ao * omeosq;
    double con42 = 1.0 - 5.0 * cosio2;
    r.con41 = -con42 - cosio2 - cosio2;
    double posq = po * po;
    double rp = ao * (1.0 - ecco);

    r.simpleDrag = rp < kSimpleDragPerigee / kSgp4EarthRadius + 1.0;
    double sfour = kDensityS / kSgp4EarthRadius + 1.0;
    double qzms24 = std::pow((kDensityQ0 - kDensityS) / kSgp4EarthRadius, 4.0);
    double perigee = (rp - 1.0) * kSgp4EarthRadius; // km above the surface
    if (perigee < kLowPerigee) {
        double s = perigee < kVeryLowPerigee ? 20.0 : perigee - kDensityS;
        qzms24 = std::pow((kDensityQ0 - s) / kSgp4EarthRadius, 4.0);
        sfour = s / kSgp4EarthRadius + 1.0;
    }
    double pinvsq = 1.0 / posq;
    double tsi = 1.0 / (ao - sfour);
    r.eta = ao * ecco * tsi;
    double etasq = r.eta * r.eta;
    double eeta = ecco * r.eta;
    double psisq = std::fabs(1.0 - etasq);
    double coef = qzms24 * std::pow(tsi, 4.0);
    double coef1 = coef / std::pow(psisq, 3.5);
    double cc2 = coef1 * no *
                 (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                  0.375 * kSgp4J2 * tsi / psisq * r.con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    r.cc1 = elements->bstar * cc2;
    double cc3 = 0.0;
    if (ecco > kSmallEccentricity) {
        cc3 = -2.0 * coef * tsi * kSgp4J3OverJ2 * no * sinio / ecco;
    }
    r.x1mth2 = 1.0 - cosio2;
    r.cc4 = 2.0 * no * coef1 * ao * omeosq *
            (r.eta * (2.0 + 0.5 * etasq) + ecco * (0.5 + 2.0 * etasq) -
             kSgp4J2 * tsi / (ao * psisq) *
                 (-3.0 * r.con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                  0.75 * r.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * argpo)));
    r.cc5 = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    double cosio4 = cosio2 * cosio2;
    double temp1 = 1.5 * kSgp4J2 * pinvsq * no;
    double temp2 = 0.5 * temp1 * kSgp4J2 * pinvsq;
    double temp3 = -0.46875 * kSgp4J4 * pinvsq * pinvsq * no;
    r.mdot = no + 0.5 * temp1 * rteosq * r.con41 +
             0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    r.argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
                temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    double xhdot1 = -temp1 * cosio;
    r.nodedot =
        xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    double xpidot = r.argpdot + r.nodedot;
    r.omgcof = elements->bstar * cc3 * std::cos(argpo);
    if (ecco > kSmallEccentricity) r.xmcof = -kSgp4TwoThirds * coef * elements->bstar / eeta;
    r.nodecf = 3.5 * omeosq * xhdot1 * r.cc1;
    r.t2cof = 1.5 * r.cc1;
    double divisor = std::fabs(cosio + 1.0) > kSmallDivisor ? 1.0 + cosio : kSmallDivisor;
    r.xlcof = -0.25 * kSgp4J3OverJ2 * sinio * (3.0 + 5.0 * cosio) / divisor;
    r.aycof = -0.5 * kSgp4J3OverJ2 * sinio;
    double delmo = 1.0 + r.eta * std::cos(elements->meanAnomaly);
    r.delmo = delmo * delmo * delmo;
    r.sinmao = std::sin(elements->meanAnomaly);
    r.x7thm1 = 7.0 * cosio2 - 1.0;

    if (kSgp4TwoPi / no >= kDeepSpacePeriod) {
        r.deepSpace = true;
        r.simpleDrag = true;
        Sgp4InitTerms terms = {cosio, sinio, eccsq, xpidot};
        DeepSpaceInit(record, &terms);
    }
    if (!r.simpleDrag) {
        double cc1sq = r.cc1 * r.cc1;
        r.d2 = 4.0 * ao * tsi * cc1sq;
        double temp = r.d2 * tsi * r.cc1 / 3.0;
        r.d3 = (17.0 * ao + sfour) * temp;
        r.d4 = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * r.cc1;
        r.t3cof = r.d2 + 2.0 * cc1sq;
        r.t4cof = 0.25 * (3.0 * r.d3 + r.cc1 * (12.0 * r.d2 + 10.0 * cc1sq));
        r.t5cof = 0.2 * (3.0 * r.d4 + 12.0 * r.cc1 * r.d3 + 6.0 * r.d2 * r.d2 +
                         15.0 * cc1sq * (2.0 * r.d2 + cc1sq));
    }

    double position[3];
    double velocity[3];
    r.initResult = SGP4_OK;
    r.initResult = Sgp4Propagate(record, 0.0, position, velocity);
    return r.initResult;
}
