// The initialisation of SGP4/SDP4: from the mean elements of a set to the constants of the
// propagation, after "Revisiting Spacetrack Report #3" (AIAA 2006-6753), its sections on the
// initialisation and on SGP4. Start reading at Sgp4Init, a step per function in the paper's
// order; the deep-space part is in Sgp4DeepSpace.cpp.
#include <cmath>

#include "model/sgp4/EarthFixed.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/Sgp4Terms.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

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

// What the steps of the initialisation share, at the epoch.
struct EpochTerms {
    double ecco, eccsq, omeosq, rteosq; // eccentricity, its square, 1 - e^2 and its root
    double cosio, cosio2, sinio;        // of the inclination
    double con42;                       // 1 - 5 cos^2 i
    double ao;                          // earth radii, Brouwer's semi-major axis
    double posq;                        // earth radii^2, the semi-latus rectum squared
    double rp;                          // earth radii, perigee from the centre
    double sfour, qzms24;               // the density function's s and (q0 - s)^4
    double tsi, etasq, eeta, psisq, coef, coef1;
};

// Brouwer's mean motion and semi-major axis from Kozai's mean motion of the set.
void RecoverBrouwerElements(Sgp4Record* r, EpochTerms* e) {
    const double ke = Sgp4Ke();
    const Sgp4Elements& el = r->elements;
    e->ecco = el.eccentricity;
    e->eccsq = e->ecco * e->ecco;
    e->omeosq = 1.0 - e->eccsq;
    e->rteosq = std::sqrt(e->omeosq);
    e->cosio = std::cos(el.inclination);
    e->cosio2 = e->cosio * e->cosio;
    double ak = std::pow(ke / el.meanMotion, kSgp4TwoThirds);
    double d1 = 0.75 * kSgp4J2 * (3.0 * e->cosio2 - 1.0) / (e->rteosq * e->omeosq);
    double del = d1 / (ak * ak);
    double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    r->meanMotion = el.meanMotion / (1.0 + del);
    e->ao = std::pow(ke / r->meanMotion, kSgp4TwoThirds);
    r->semiMajorAxis = e->ao;
    e->sinio = std::sin(el.inclination);
    r->sinio = e->sinio;
    r->cosio = e->cosio;
    double po = e->ao * e->omeosq;
    e->con42 = 1.0 - 5.0 * e->cosio2;
    r->con41 = -e->con42 - e->cosio2 - e->cosio2;
    e->posq = po * po;
    e->rp = e->ao * (1.0 - e->ecco);
}

// The atmosphere's density function, lowered for perigees below 156 km.
void SetDensityTerms(Sgp4Record* r, EpochTerms* e) {
    r->simpleDrag = e->rp < kSimpleDragPerigee / kSgp4EarthRadius + 1.0;
    e->sfour = kDensityS / kSgp4EarthRadius + 1.0;
    e->qzms24 = std::pow((kDensityQ0 - kDensityS) / kSgp4EarthRadius, 4.0);
    double perigee = (e->rp - 1.0) * kSgp4EarthRadius; // km above the surface
    if (perigee < kLowPerigee) {
        double s = perigee < kVeryLowPerigee ? 20.0 : perigee - kDensityS;
        e->qzms24 = std::pow((kDensityQ0 - s) / kSgp4EarthRadius, 4.0);
        e->sfour = s / kSgp4EarthRadius + 1.0;
    }
}

// The drag coefficients C1 to C5 and what follows from them.
void SetDragTerms(Sgp4Record* r, EpochTerms* e) {
    const Sgp4Elements& el = r->elements;
    const double no = r->meanMotion;
    const double ao = e->ao;
    const double ecco = e->ecco;
    e->tsi = 1.0 / (ao - e->sfour);
    r->eta = ao * ecco * e->tsi;
    e->etasq = r->eta * r->eta;
    e->eeta = ecco * r->eta;
    e->psisq = std::fabs(1.0 - e->etasq);
    e->coef = e->qzms24 * std::pow(e->tsi, 4.0);
    e->coef1 = e->coef / std::pow(e->psisq, 3.5);
    const double tsi = e->tsi;
    const double etasq = e->etasq;
    const double eeta = e->eeta;
    const double psisq = e->psisq;
    double cc2 = e->coef1 * no *
                 (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                  0.375 * kSgp4J2 * tsi / psisq * r->con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    r->cc1 = el.bstar * cc2;
    double cc3 = 0.0;
    if (ecco > kSmallEccentricity) {
        cc3 = -2.0 * e->coef * tsi * kSgp4J3OverJ2 * no * e->sinio / ecco;
    }
    r->x1mth2 = 1.0 - e->cosio2;
    r->cc4 = 2.0 * no * e->coef1 * ao * e->omeosq *
             (r->eta * (2.0 + 0.5 * etasq) + ecco * (0.5 + 2.0 * etasq) -
              kSgp4J2 * tsi / (ao * psisq) *
                  (-3.0 * r->con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                   0.75 * r->x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) *
                       std::cos(2.0 * el.argOfPerigee)));
    r->cc5 = 2.0 * e->coef1 * ao * e->omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    r->omgcof = el.bstar * cc3 * std::cos(el.argOfPerigee);
    if (ecco > kSmallEccentricity) r->xmcof = -kSgp4TwoThirds * e->coef * el.bstar / eeta;
    r->t2cof = 1.5 * r->cc1;
}

// The secular rates of mean anomaly, perigee and node by J2 and J4, and the node's by drag.
// Returns the rate of the longitude of perigee, rad/min.
double SetSecularRates(Sgp4Record* r, const EpochTerms& e) {
    const double no = r->meanMotion;
    double pinvsq = 1.0 / e.posq;
    double cosio2 = e.cosio2;
    double cosio4 = cosio2 * cosio2;
    double temp1 = 1.5 * kSgp4J2 * pinvsq * no;
    double temp2 = 0.5 * temp1 * kSgp4J2 * pinvsq;
    double temp3 = -0.46875 * kSgp4J4 * pinvsq * pinvsq * no;
    r->mdot = no + 0.5 * temp1 * e.rteosq * r->con41 +
              0.0625 * temp2 * e.rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    r->argpdot = -0.5 * temp1 * e.con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
                 temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    double xhdot1 = -temp1 * e.cosio;
    r->nodedot =
        xhdot1 +
        (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * e.cosio;
    r->nodecf = 3.5 * e.omeosq * xhdot1 * r->cc1;
    return r->argpdot + r->nodedot;
}

// The long-period coefficients by J3, and the epoch's values the drag terms start from.
void SetLongPeriodTerms(Sgp4Record* r, const EpochTerms& e) {
    double divisor = std::fabs(e.cosio + 1.0) > kSmallDivisor ? 1.0 + e.cosio : kSmallDivisor;
    r->xlcof = -0.25 * kSgp4J3OverJ2 * e.sinio * (3.0 + 5.0 * e.cosio) / divisor;
    r->aycof = -0.5 * kSgp4J3OverJ2 * e.sinio;
    double delmo = 1.0 + r->eta * std::cos(r->elements.meanAnomaly);
    r->delmo = delmo * delmo * delmo;
    r->sinmao = std::sin(r->elements.meanAnomaly);
    r->x7thm1 = 7.0 * e.cosio2 - 1.0;
}

// The drag terms in t^3 to t^5, for perigees of 220 km and more near the Earth.
void SetHigherDragTerms(Sgp4Record* r, const EpochTerms& e) {
    double cc1sq = r->cc1 * r->cc1;
    r->d2 = 4.0 * e.ao * e.tsi * cc1sq;
    double temp = r->d2 * e.tsi * r->cc1 / 3.0;
    r->d3 = (17.0 * e.ao + e.sfour) * temp;
    r->d4 = 0.5 * temp * e.ao * e.tsi * (221.0 * e.ao + 31.0 * e.sfour) * r->cc1;
    r->t3cof = r->d2 + 2.0 * cc1sq;
    r->t4cof = 0.25 * (3.0 * r->d3 + r->cc1 * (12.0 * r->d2 + 10.0 * cc1sq));
    r->t5cof = 0.2 * (3.0 * r->d4 + 12.0 * r->cc1 * r->d3 + 6.0 * r->d2 * r->d2 +
                      15.0 * cc1sq * (2.0 * r->d2 + cc1sq));
}

} // namespace

void Sgp4ElementsOfTwoLineSet(const TwoLineElements* set, Sgp4Elements* elements) {
    double wholeDay = std::floor(set->epochDay);
    elements->epochDay = DaysBeforeYear(set->epochYear) + static_cast<int32_t>(wholeDay) - 1;
    elements->epochFraction = set->epochDay - wholeDay;
    elements->bstar = set->bstar;
    elements->inclination = set->inclination * kSgp4DegToRad;
    elements->raOfNode = set->raOfNode * kSgp4DegToRad;
    elements->eccentricity = set->eccentricity;
    elements->argOfPerigee = set->argOfPerigee * kSgp4DegToRad;
    elements->meanAnomaly = set->meanAnomaly * kSgp4DegToRad;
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
    // Elements the equations cannot start from at all (the reader refuses them already).
    if (!(elements->meanMotion > 0) || !std::isfinite(elements->meanMotion)) {
        return r.initResult = SGP4_MEAN_MOTION;
    }
    const double ecco = elements->eccentricity;
    if (!(ecco >= 0 && ecco < 1.0)) return r.initResult = SGP4_ECCENTRICITY;

    r.epochDays1950 = elements->epochDay + kDays1950To1970 + elements->epochFraction;
    r.gsto = MeanSiderealTime(elements->epochDay - kDays1970ToJ2000 + elements->epochFraction);
    EpochTerms e;
    RecoverBrouwerElements(&r, &e);
    SetDensityTerms(&r, &e);
    SetDragTerms(&r, &e);
    double xpidot = SetSecularRates(&r, e);
    SetLongPeriodTerms(&r, e);
    if (kSgp4TwoPi / r.meanMotion >= kDeepSpacePeriod) {
        r.deepSpace = true;
        r.simpleDrag = true;
        Sgp4InitTerms terms = {e.cosio, e.sinio, e.eccsq, xpidot};
        DeepSpaceInit(record, &terms);
    }
    if (!r.simpleDrag) SetHigherDragTerms(&r, e);

    double position[3];
    double velocity[3];
    r.initResult = SGP4_OK;
    r.initResult = Sgp4Propagate(record, 0.0, position, velocity);
    return r.initResult;
}
