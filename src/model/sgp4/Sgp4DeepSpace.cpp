// The deep-space terms of SDP4 for orbits of 225 minutes or more, after "Revisiting
// Spacetrack Report #3" (AIAA 2006-6753), its sections on the deep-space common terms, the
// lunar-solar periodics, the deep-space initialisation and the resonance integrator.
//
// Start reading at DeepSpaceInit. The Moon and the Sun add secular rates and long-period terms
// to the elements; orbits near 24 hours (the synchronous resonance) and 12-hour orbits of
// eccentricity 0.5 or more feel resonance with the Earth's tesseral harmonics, integrated in
// steps of 720 minutes from the epoch.
#include <cmath>

#include "model/sgp4/Sgp4Terms.h"

namespace {

// The Sun's and Moon's orbits: eccentricities, their perturbation constants, and the
// inclination of the ecliptic with the Sun's argument of perigee as sines and cosines.
constexpr double zes = 0.01675;
constexpr double zel = 0.05490;
constexpr double c1ss = 2.9864797e-6;
constexpr double c1l = 4.7968065e-7;
constexpr double zsinis = 0.39785416;
constexpr double zcosis = 0.91744867;
constexpr double zcosgs = 0.1945905;
constexpr double zsings = -0.98088458;
constexpr double zns = 1.19459e-5;   // rad/min, the Sun's mean motion
constexpr double znl = 1.5835218e-4; // rad/min, the Moon's mean motion
// The Earth's rotation rate, rad/min.
constexpr double rptim = 4.37526908801129966e-3;
// Resonance: the tesseral harmonics' coefficients and phases.
constexpr double q22 = 1.7891679e-6;
constexpr double q31 = 2.1460748e-6;
constexpr double q33 = 2.2123015e-7;
constexpr double root22 = 1.7891679e-6;
constexpr double root44 = 7.3636953e-9;
constexpr double root54 = 2.1765803e-9;
constexpr double root32 = 3.7393792e-7;
constexpr double root52 = 1.1428639e-7;
constexpr double fasx2 = 0.13130908;
constexpr double fasx4 = 2.8843198;
constexpr double fasx6 = 0.37448087;
constexpr double g22 = 5.7686396;
constexpr double g32 = 0.95240898;
constexpr double g44 = 1.8014998;
constexpr double g52 = 1.0508330;
constexpr double g54 = 4.4108898;
// The integrator's step, min, and half its square.
constexpr double kStep = 720.0;
constexpr double kHalfStepSquared = 259200.0;
// Below 3 degrees from 0 or 180 of inclination the node's rate by the Sun and Moon is left
// out, since it is divided by sin i.
constexpr double kSmallInclination = 5.2359877e-2; // rad

// The intermediate values of the common terms of one body, the Sun or the Moon.
struct BodyTerms {
    double s1, s2, s3, s4, s5, s6, s7;
    double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// The intermediate values of the common terms.
struct CommonTerms {
    double snodm, cnodm, sinim, cosim, sinomm, cosomm, day, em, emsq, gam, rtemsq, nm;
    BodyTerms sun, moon;
};

// The periodic coefficients of one body from its terms and the eccentricity of its orbit.
Sgp4Periodics PeriodicsOf(const BodyTerms& b, double emsq, double eccentricity) {
    Sgp4Periodics p;
    p.e2 = 2.0 * b.s1 * b.s6;
    p.e3 = 2.0 * b.s1 * b.s7;
    p.i2 = 2.0 * b.s2 * b.z12;
    p.i3 = 2.0 * b.s2 * (b.z13 - b.z11);
    p.l2 = -2.0 * b.s3 * b.z2;
    p.l3 = -2.0 * b.s3 * (b.z3 - b.z1);
    p.l4 = -2.0 * b.s3 * (-21.0 - 9.0 * emsq) * eccentricity;
    p.gh2 = 2.0 * b.s4 * b.z32;
    p.gh3 = 2.0 * b.s4 * (b.z33 - b.z31);
    p.gh4 = -18.0 * b.s4 * eccentricity;
    p.h2 = -2.0 * b.s2 * b.z22;
    p.h3 = -2.0 * b.s2 * (b.z23 - b.z21);
    return p;
}

// The deep-space common terms: the geometry of the Sun's and the Moon's orbits against the
// satellite's at the epoch, and the periodic coefficients from them.
void ComputeCommonTerms(Sgp4Record* rec, double epoch, double ep, double argpp, double inclp,
                        double nodep, double np, CommonTerms* c) {
    c->nm = np;
    c->em = ep;
    c->snodm = std::sin(nodep);
    c->cnodm = std::cos(nodep);
    c->sinomm = std::sin(argpp);
    c->cosomm = std::cos(argpp);
    c->sinim = std::sin(inclp);
    c->cosim = std::cos(inclp);
    c->emsq = c->em * c->em;
    double betasq = 1.0 - c->emsq;
    c->rtemsq = std::sqrt(betasq);

    // The Moon's node and the angle of its orbit at the epoch (days from 1900-01-00 12:00).
    c->day = epoch + 18261.5;
    double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * c->day, kSgp4TwoPi);
    double stem = std::sin(xnodce);
    double ctem = std::cos(xnodce);
    double zcosil = 0.91375164 - 0.03568096 * ctem;
    double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    double zsinhl = 0.089683511 * stem / zsinil;
    double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    c->gam = 5.8351514 + 0.0019443680 * c->day;
    double zx = zsinis * stem / zsinil;
    double zy = zcoshl * ctem + zcosis * zsinhl * stem;
    zx = std::atan2(zx, zy);
    zx = c->gam + zx - xnodce;
    double zcosgl = std::cos(zx);
    double zsingl = std::sin(zx);

    // The Sun first, then the Moon, by the same terms.
    double zcosg = zcosgs;
    double zsing = zsings;
    double zcosi = zcosis;
    double zsini = zsinis;
    double zcosh = c->cnodm;
    double zsinh = c->snodm;
    double cc = c1ss;
    double xnoi = 1.0 / c->nm;
    for (int body = 0; body < 2; ++body) {
        BodyTerms& t = body == 0 ? c->sun : c->moon;
        double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
        double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
        double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
        double a8 = zsing * zsini;
        double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
        double a10 = zcosg * zsini;
        double a2 = c->cosim * a7 + c->sinim * a8;
        double a4 = c->cosim * a9 + c->sinim * a10;
        double a5 = -c->sinim * a7 + c->cosim * a8;
        double a6 = -c->sinim * a9 + c->cosim * a10;

        double x1 = a1 * c->cosomm + a2 * c->sinomm;
        double x2 = a3 * c->cosomm + a4 * c->sinomm;
        double x3 = -a1 * c->sinomm + a2 * c->cosomm;
        double x4 = -a3 * c->sinomm + a4 * c->cosomm;
        double x5 = a5 * c->sinomm;
        double x6 = a6 * c->sinomm;
        double x7 = a5 * c->cosomm;
        double x8 = a6 * c->cosomm;

        t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
        t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
        t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
        t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * c->emsq;
        t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * c->emsq;
        t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * c->emsq;
        t.z11 = -6.0 * a1 * a5 + c->emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
        t.z12 = -6.0 * (a1 * a6 + a3 * a5) +
                c->emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
        t.z13 = -6.0 * a3 * a6 + c->emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
        t.z21 = 6.0 * a2 * a5 + c->emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
        t.z22 = 6.0 * (a4 * a5 + a2 * a6) +
                c->emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
        t.z23 = 6.0 * a4 * a6 + c->emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
        t.z1 = t.z1 + t.z1 + betasq * t.z31;
        t.z2 = t.z2 + t.z2 + betasq * t.z32;
        t.z3 = t.z3 + t.z3 + betasq * t.z33;
        t.s3 = cc * xnoi;
        t.s2 = -0.5 * t.s3 / c->rtemsq;
        t.s4 = t.s3 * c->rtemsq;
        t.s1 = -15.0 * c->em * t.s4;
        t.s5 = x1 * x3 + x2 * x4;
        t.s6 = x2 * x3 + x1 * x4;
        t.s7 = x2 * x4 - x1 * x3;

        if (body == 0) {
            zcosg = zcosgl;
            zsing = zsingl;
            zcosi = zcosil;
            zsini = zsinil;
            zcosh = zcoshl * c->cnodm + zsinhl * c->snodm;
            zsinh = c->snodm * zcoshl - c->cnodm * zsinhl;
            cc = c1l;
        }
    }

    rec->zmol = std::fmod(4.7199672 + 0.22997150 * c->day - c->gam, kSgp4TwoPi);
    rec->zmos = std::fmod(6.2565837 + 0.017201977 * c->day, kSgp4TwoPi);

    // The periodic coefficients, the Sun's and the Moon's.
    rec->sun = PeriodicsOf(c->sun, c->emsq, zes);
    rec->moon = PeriodicsOf(c->moon, c->emsq, zel);
}

// The secular rates by the Sun and the Moon.
void ComputeSecularRates(Sgp4Record* rec, const CommonTerms& c, double inclm) {
    double ses = c.sun.s1 * zns * c.sun.s5;
    double sis = c.sun.s2 * zns * (c.sun.z11 + c.sun.z13);
    double sls = -zns * c.sun.s3 * (c.sun.z1 + c.sun.z3 - 14.0 - 6.0 * c.emsq);
    double sghs = c.sun.s4 * zns * (c.sun.z31 + c.sun.z33 - 6.0);
    double shs = -zns * c.sun.s2 * (c.sun.z21 + c.sun.z23);
    bool nearEquator = inclm < kSmallInclination || inclm > kSgp4Pi - kSmallInclination;
    if (nearEquator) shs = 0.0;
    if (c.sinim != 0.0) shs = shs / c.sinim;
    double sgs = sghs - c.cosim * shs;

    rec->dedt = ses + c.moon.s1 * znl * c.moon.s5;
    rec->didt = sis + c.moon.s2 * znl * (c.moon.z11 + c.moon.z13);
    rec->dmdt = sls - znl * c.moon.s3 * (c.moon.z1 + c.moon.z3 - 14.0 - 6.0 * c.emsq);
    double sghl = c.moon.s4 * znl * (c.moon.z31 + c.moon.z33 - 6.0);
    double shll = -znl * c.moon.s2 * (c.moon.z21 + c.moon.z23);
    if (nearEquator) shll = 0.0;
    rec->domdt = sgs + sghl;
    rec->dnodt = shs;
    if (c.sinim != 0.0) {
        rec->domdt = rec->domdt - c.cosim / c.sinim * shll;
        rec->dnodt = rec->dnodt + shll / c.sinim;
    }
}

// The coefficients of the 12-hour resonance, which depend on the eccentricity by fitted
// polynomials.
void InitHalfDayResonance(Sgp4Record* rec, const CommonTerms& c, double eccsq, double aonv,
                          double theta) {
    const double em = rec->elements.eccentricity;
    const double emsq = eccsq;
    const double cosim = c.cosim;
    const double sinim = c.sinim;
    double cosisq = cosim * cosim;
    double eoc = em * emsq;
    double g201 = -0.306 - (em - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520, g521, g532, g533;
    if (em <= 0.65) {
        g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
        g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
        g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
        g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
        g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
        g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
        g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
        g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
        if (em > 0.715) {
            g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
        } else {
            g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
        }
    }
    if (em < 0.7) {
        g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
        g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
        g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
        g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }
    double sini2 = sinim * sinim;
    double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
    double f221 = 1.5 * sini2;
    double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
    double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
    double f441 = 35.0 * sini2 * f220;
    double f442 = 39.3750 * sini2 * sini2;
    double f522 = 9.84375 * sinim *
                  (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                   0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
    double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                           6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
    double f542 =
        29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
    double f543 =
        29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
    double xno2 = c.nm * c.nm;
    double ainv2 = aonv * aonv;
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * root22;
    rec->d2201 = temp * f220 * g201;
    rec->d2211 = temp * f221 * g211;
    temp1 = temp1 * aonv;
    temp = temp1 * root32;
    rec->d3210 = temp * f321 * g310;
    rec->d3222 = temp * f322 * g322;
    temp1 = temp1 * aonv;
    temp = 2.0 * temp1 * root44;
    rec->d4410 = temp * f441 * g410;
    rec->d4422 = temp * f442 * g422;
    temp1 = temp1 * aonv;
    temp = temp1 * root52;
    rec->d5220 = temp * f522 * g520;
    rec->d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * root54;
    rec->d5421 = temp * f542 * g521;
    rec->d5433 = temp * f543 * g533;
    const Sgp4Elements& e = rec->elements;
    rec->xlamo = std::fmod(e.meanAnomaly + e.raOfNode + e.raOfNode - theta - theta, kSgp4TwoPi);
    rec->xfact =
        rec->mdot + rec->dmdt + 2.0 * (rec->nodedot + rec->dnodt - rptim) - rec->meanMotion;
}

// The coefficients of the synchronous (24-hour) resonance.
void InitDayResonance(Sgp4Record* rec, const CommonTerms& c, double aonv, double theta,
                      double xpidot) {
    const double emsq = c.emsq;
    const double cosim = c.cosim;
    const double sinim = c.sinim;
    double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
    double g310 = 1.0 + 2.0 * emsq;
    double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
    double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
    double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
    double f330 = 1.0 + cosim;
    f330 = 1.875 * f330 * f330 * f330;
    double del1 = 3.0 * c.nm * c.nm * aonv * aonv;
    rec->del2 = 2.0 * del1 * f220 * g200 * q22;
    rec->del3 = 3.0 * del1 * f330 * g300 * q33 * aonv;
    rec->del1 = del1 * f311 * g310 * q31 * aonv;
    const Sgp4Elements& e = rec->elements;
    rec->xlamo = std::fmod(e.meanAnomaly + e.raOfNode + e.argOfPerigee - theta, kSgp4TwoPi);
    rec->xfact = rec->mdot + xpidot - rptim + rec->dmdt + rec->domdt + rec->dnodt - rec->meanMotion;
}

// The rates of the resonant mean longitude xli and mean motion xni at the integrator's last
// step, and the rate of the latter's rate.
void ResonanceRates(const Sgp4Record* rec, double* xldot, double* xndt, double* xnddt) {
    double xli = rec->xli;
    if (rec->resonance != 2) {
        *xndt = rec->del1 * std::sin(xli - fasx2) + rec->del2 * std::sin(2.0 * (xli - fasx4)) +
                rec->del3 * std::sin(3.0 * (xli - fasx6));
        *xldot = rec->xni + rec->xfact;
        *xnddt = rec->del1 * std::cos(xli - fasx2) +
                 2.0 * rec->del2 * std::cos(2.0 * (xli - fasx4)) +
                 3.0 * rec->del3 * std::cos(3.0 * (xli - fasx6));
        *xnddt *= *xldot;
        return;
    }
    double xomi = rec->elements.argOfPerigee + rec->argpdot * rec->atime;
    double x2omi = xomi + xomi;
    double x2li = xli + xli;
    *xndt = rec->d2201 * std::sin(x2omi + xli - g22) + rec->d2211 * std::sin(xli - g22) +
            rec->d3210 * std::sin(xomi + xli - g32) + rec->d3222 * std::sin(-xomi + xli - g32) +
            rec->d4410 * std::sin(x2omi + x2li - g44) + rec->d4422 * std::sin(x2li - g44) +
            rec->d5220 * std::sin(xomi + xli - g52) + rec->d5232 * std::sin(-xomi + xli - g52) +
            rec->d5421 * std::sin(xomi + x2li - g54) + rec->d5433 * std::sin(-xomi + x2li - g54);
    *xldot = rec->xni + rec->xfact;
    *xnddt = rec->d2201 * std::cos(x2omi + xli - g22) + rec->d2211 * std::cos(xli - g22) +
             rec->d3210 * std::cos(xomi + xli - g32) + rec->d3222 * std::cos(-xomi + xli - g32) +
             rec->d5220 * std::cos(xomi + xli - g52) + rec->d5232 * std::cos(-xomi + xli - g52) +
             2.0 * (rec->d4410 * std::cos(x2omi + x2li - g44) + rec->d4422 * std::cos(x2li - g44) +
                    rec->d5421 * std::cos(xomi + x2li - g54) +
                    rec->d5433 * std::cos(-xomi + x2li - g54));
    *xnddt *= *xldot;
}

// What one body's periodic terms add to the elements at its mean anomaly `zm`.
struct BodyOffsets {
    double e, i, l, gh, h;
};

BodyOffsets OffsetsOf(const Sgp4Periodics& p, double zm, double eccentricity) {
    double zf = zm + 2.0 * eccentricity * std::sin(zm);
    double sinzf = std::sin(zf);
    double f2 = 0.5 * sinzf * sinzf - 0.25;
    double f3 = -0.5 * sinzf * std::cos(zf);
    return {p.e2 * f2 + p.e3 * f3, p.i2 * f2 + p.i3 * f3, p.l2 * f2 + p.l3 * f3 + p.l4 * sinzf,
            p.gh2 * f2 + p.gh3 * f3 + p.gh4 * sinzf, p.h2 * f2 + p.h3 * f3};
}

} // namespace

void DeepSpaceInit(Sgp4Record* rec, const Sgp4InitTerms* terms) {
    const Sgp4Elements& e = rec->elements;
    CommonTerms c = {};
    ComputeCommonTerms(rec, rec->epochDays1950, e.eccentricity, e.argOfPerigee, e.inclination,
                       e.raOfNode, rec->meanMotion, &c);

    const double nm = c.nm;
    const double em = c.em;
    if (nm < 0.0052359877 && nm > 0.0034906585) rec->resonance = 1;      // 0.8 to 1.2 rev/day
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) rec->resonance = 2; // 1.9 to 2.1 rev/day

    ComputeSecularRates(rec, c, e.inclination);

    if (rec->resonance == 0) return;
    double theta = std::fmod(rec->gsto, kSgp4TwoPi);
    double aonv = std::pow(nm / Sgp4Ke(), kSgp4TwoThirds);
    if (rec->resonance == 2) {
        InitHalfDayResonance(rec, c, terms->eccsq, aonv, theta);
    } else {
        InitDayResonance(rec, c, aonv, theta, terms->xpidot);
    }
    rec->xli = rec->xlamo;
    rec->xni = rec->meanMotion;
    rec->atime = 0.0;
}

void DeepSpaceSecular(Sgp4Record* rec, double t, double* em, double* argpm, double* inclm,
                      double* mm, double* nodem, double* nm) {
    double theta = std::fmod(rec->gsto + t * rptim, kSgp4TwoPi);
    *em += rec->dedt * t;
    *inclm += rec->didt * t;
    *argpm += rec->domdt * t;
    *nodem += rec->dnodt * t;
    *mm += rec->dmdt * t;
    if (rec->resonance == 0) return;

    // Integrate from the kept step when t lies beyond it on the same side of the epoch, else
    // from the epoch; the steps fall on the same multiples of 720 min either way.
    if (rec->atime == 0.0 || t * rec->atime <= 0.0 || std::fabs(t) < std::fabs(rec->atime)) {
        rec->atime = 0.0;
        rec->xni = rec->meanMotion;
        rec->xli = rec->xlamo;
    }
    double delt = t > 0.0 ? kStep : -kStep;
    double xldot = 0.0;
    double xndt = 0.0;
    double xnddt = 0.0;
    double ft = 0.0;
    for (;;) {
        ResonanceRates(rec, &xldot, &xndt, &xnddt);
        if (std::fabs(t - rec->atime) < kStep) {
            ft = t - rec->atime;
            break;
        }
        rec->xli += xldot * delt + xndt * kHalfStepSquared;
        rec->xni += xndt * delt + xnddt * kHalfStepSquared;
        rec->atime += delt;
    }
    double n = rec->xni + xndt * ft + xnddt * ft * ft * 0.5;
    double xl = rec->xli + xldot * ft + xndt * ft * ft * 0.5;
    if (rec->resonance != 1) {
        *mm = xl - 2.0 * *nodem + 2.0 * theta;
    } else {
        *mm = xl - *nodem - *argpm + theta;
    }
    *nm = rec->meanMotion + (n - rec->meanMotion);
}

void DeepSpacePeriodic(const Sgp4Record* rec, double t, double* ep, double* inclp, double* nodep,
                       double* argpp, double* mp) {
    // The Sun's terms, then the Moon's, at their mean anomalies at t.
    BodyOffsets sun = OffsetsOf(rec->sun, rec->zmos + zns * t, zes);
    BodyOffsets moon = OffsetsOf(rec->moon, rec->zmol + znl * t, zel);
    double pe = sun.e + moon.e - rec->peo;
    double pinc = sun.i + moon.i - rec->pinco;
    double pl = sun.l + moon.l - rec->plo;
    double pgh = sun.gh + moon.gh - rec->pgho;
    double ph = sun.h + moon.h - rec->pho;

    *inclp += pinc;
    *ep += pe;
    double sinip = std::sin(*inclp);
    double cosip = std::cos(*inclp);
    if (*inclp >= 0.2) {
        ph /= sinip;
        pgh -= cosip * ph;
        *argpp += pgh;
        *nodep += ph;
        *mp += pl;
        return;
    }
    // Near zero inclination the node and perigee are ill defined: apply the terms to the
    // components of the inclination vector instead (Lyddane's modification).
    double sinop = std::sin(*nodep);
    double cosop = std::cos(*nodep);
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    double dalf = ph * cosop + pinc * cosip * sinop;
    double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp += dalf;
    betdp += dbet;
    *nodep = std::fmod(*nodep, kSgp4TwoPi);
    double xls = *mp + *argpp + cosip * *nodep;
    double dls = pl + pgh - pinc * *nodep * sinip;
    xls += dls;
    double xnoh = *nodep;
    *nodep = std::atan2(alfdp, betdp);
    if (std::fabs(xnoh - *nodep) > kSgp4Pi) {
        *nodep += *nodep < xnoh ? kSgp4TwoPi : -kSgp4TwoPi;
    }
    *mp += pl;
    *argpp = xls - *mp - cosip * *nodep;
}
