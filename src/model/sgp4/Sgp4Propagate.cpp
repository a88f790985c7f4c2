// The propagation of SGP4/SDP4: from the constants of a set to position and velocity at a
// time, after "Revisiting Spacetrack Report #3" (AIAA 2006-6753), its section on SGP4.
//
// Start reading at Sgp4Propagate: the secular effects of gravity and drag, the deep-space
// secular and periodic terms where they apply, the long-period periodics, Kepler's equation,
// the short-period periodics, and the orientation of the orbit.
#include <cmath>

#include "model/sgp4/Sgp4.h"
#include "model/sgp4/Sgp4Terms.h"

namespace {

// Kepler's equation is solved to this many radians, in at most this many steps, each step
// kept within 0.95 rad.
constexpr double kKeplerTolerance = 1.0e-12;
constexpr int kKeplerSteps = 10;
constexpr double kKeplerStepLimit = 0.95;
// The eccentricity is held at or above this, the equations dividing by it.
constexpr double kLeastEccentricity = 1.0e-6;
// The mean eccentricity may fall this far below 0 by drag before the set fails.
constexpr double kEccentricityUndershoot = -0.001;
constexpr double kSmallDivisor = 1.5e-12;

} // namespace

Sgp4Result Sgp4Propagate(Sgp4Record* record, double minutes, double position[3],
                         double velocity[3]) {
    Sgp4Record& r = *record;
    if (r.initResult != SGP4_OK) return r.initResult;
    // The resonance integrator steps towards the time; it must be one.
    if (!std::isfinite(minutes)) return SGP4_NOT_A_TIME;
    const Sgp4Elements& el = r.elements;
    const double ke = Sgp4Ke();
    const double t = minutes;

    // Secular effects of gravity and drag.
    double xmdf = el.meanAnomaly + r.mdot * t;
    double argpdf = el.argOfPerigee + r.argpdot * t;
    double nodedf = el.raOfNode + r.nodedot * t;
    double argpm = argpdf;
    double mm = xmdf;
    double t2 = t * t;
    double nodem = nodedf + r.nodecf * t2;
    double tempa = 1.0 - r.cc1 * t;
    double tempe = el.bstar * r.cc4 * t;
    double templ = r.t2cof * t2;
    if (!r.simpleDrag) {
        double delomg = r.omgcof * t;
        double delmtemp = 1.0 + r.eta * std::cos(xmdf);
        double delm = r.xmcof * (delmtemp * delmtemp * delmtemp - r.delmo);
        double temp = delomg + delm;
        mm = xmdf + temp;
        argpm = argpdf - temp;
        double t3 = t2 * t;
        double t4 = t3 * t;
        tempa = tempa - r.d2 * t2 - r.d3 * t3 - r.d4 * t4;
        tempe = tempe + el.bstar * r.cc5 * (std::sin(mm) - r.sinmao);
        templ = templ + r.t3cof * t3 + t4 * (r.t4cof + t * r.t5cof);
    }
    double nm = r.meanMotion;
    double em = el.eccentricity;
    double inclm = el.inclination;
    if (r.deepSpace) DeepSpaceSecular(record, t, &em, &argpm, &inclm, &mm, &nodem, &nm);
    if (nm <= 0.0) return SGP4_MEAN_MOTION;

    // Near the Earth nm is the epoch's mean motion, whose axis the initialisation has.
    double axis = r.deepSpace ? std::pow(ke / nm, kSgp4TwoThirds) : r.semiMajorAxis;
    double am = axis * tempa * tempa;
    nm = ke / (am * std::sqrt(am));
    em -= tempe;
    if (!(em < 1.0) || em < kEccentricityUndershoot) return SGP4_ECCENTRICITY;
    if (em < kLeastEccentricity) em = kLeastEccentricity;
    mm += r.meanMotion * templ;
    double xlm = mm + argpm + nodem;
    nodem = Sgp4WrapAngle(nodem);
    argpm = Sgp4WrapAngle(argpm);
    xlm = Sgp4WrapAngle(xlm);
    mm = Sgp4WrapAngle(xlm - argpm - nodem);

    // The lunar and solar periodics.
    double ep = em;
    double xincp = inclm;
    double argpp = argpm;
    double nodep = nodem;
    double mp = mm;
    double sinip = r.sinio; // of inclm, the epoch's inclination near the Earth
    double cosip = r.cosio;
    double aycof = r.aycof;
    double xlcof = r.xlcof;
    double con41 = r.con41;
    double x1mth2 = r.x1mth2;
    double x7thm1 = r.x7thm1;
    if (r.deepSpace) {
        DeepSpacePeriodic(record, t, &ep, &xincp, &nodep, &argpp, &mp);
        if (xincp < 0.0) {
            xincp = -xincp;
            nodep += kSgp4Pi;
            argpp -= kSgp4Pi;
        }
        if (ep < 0.0 || ep > 1.0) return SGP4_PERTURBED_ECCENTRICITY;
        sinip = std::sin(xincp);
        cosip = std::cos(xincp);
        aycof = -0.5 * kSgp4J3OverJ2 * sinip;
        double divisor = std::fabs(cosip + 1.0) > kSmallDivisor ? 1.0 + cosip : kSmallDivisor;
        xlcof = -0.25 * kSgp4J3OverJ2 * sinip * (3.0 + 5.0 * cosip) / divisor;
        double cosisq = cosip * cosip;
        con41 = 3.0 * cosisq - 1.0;
        x1mth2 = 1.0 - cosisq;
        x7thm1 = 7.0 * cosisq - 1.0;
    }

    // Long-period periodics.
    double axnl = ep * std::cos(argpp);
    double temp = 1.0 / (am * (1.0 - ep * ep));
    double aynl = ep * std::sin(argpp) + temp * aycof;
    double xl = mp + argpp + nodep + temp * xlcof * axnl;

    // Kepler's equation for the eccentric longitude.
    double u = Sgp4WrapAngle(xl - nodep);
    double eo1 = u;
    double sineo1 = 0.0;
    double coseo1 = 0.0;
    double tem5 = 9999.9;
    for (int step = 0; std::fabs(tem5) >= kKeplerTolerance && step < kKeplerSteps; ++step) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= kKeplerStepLimit) {
            tem5 = tem5 > 0.0 ? kKeplerStepLimit : -kKeplerStepLimit;
        }
        eo1 += tem5;
    }

    // Short-period preliminary quantities.
    double ecose = axnl * coseo1 + aynl * sineo1;
    double esine = axnl * sineo1 - aynl * coseo1;
    double el2 = axnl * axnl + aynl * aynl;
    double pl = am * (1.0 - el2);
    if (pl < 0.0) return SGP4_SEMI_LATUS_RECTUM;
    double rl = am * (1.0 - ecose);
    double rdotl = std::sqrt(am) * esine / rl;
    double rvdotl = std::sqrt(pl) / rl;
    double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    double su = std::atan2(sinu, cosu);
    double sin2u = (cosu + cosu) * sinu;
    double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    double temp1 = 0.5 * kSgp4J2 * temp;
    double temp2 = temp1 * temp;

    // Short-period periodics.
    double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    su -= 0.25 * temp2 * x7thm1 * sin2u;
    double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    double xinc = xincp + 1.5 * temp2 * cosip * sinip * cos2u;
    double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / ke;
    double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / ke;

    // The orbit's orientation: unit vectors towards the satellite (u) and along its motion (v).
    double sinsu = std::sin(su);
    double cossu = std::cos(su);
    double snod = std::sin(xnode);
    double cnod = std::cos(xnode);
    double sini = std::sin(xinc);
    double cosi = std::cos(xinc);
    double xmx = -snod * cosi;
    double xmy = cnod * cosi;
    double ux = xmx * sinsu + cnod * cossu;
    double uy = xmy * sinsu + snod * cossu;
    double uz = sini * sinsu;
    double vx = xmx * cossu - cnod * sinsu;
    double vy = xmy * cossu - snod * sinsu;
    double vz = sini * cossu;

    if (mrt < 1.0) return SGP4_DECAYED;
    const double kmPerSecond = kSgp4EarthRadius * ke / 60.0;
    position[0] = mrt * ux * kSgp4EarthRadius;
    position[1] = mrt * uy * kSgp4EarthRadius;
    position[2] = mrt * uz * kSgp4EarthRadius;
    velocity[0] = (mvt * ux + rvdot * vx) * kmPerSecond;
    velocity[1] = (mvt * uy + rvdot * vy) * kmPerSecond;
    velocity[2] = (mvt * uz + rvdot * vz) * kmPerSecond;
    return SGP4_OK;
}
