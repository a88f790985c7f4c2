// One satellite update as the tracker runs it for every shown satellite on every tick:
// ComputeSatPosition, then ComputeObserverView, for a typical low-orbit satellite seen from a
// mid-latitude station. The time moves on by 5 s per update, as in real time, so the Doppler
// sample is taken each time. Neither call allocates.
//
// BM_PlainTranscription is the yardstick beside them: the same update written out step by step
// as the formulas read, nothing kept between updates, every sine and root taken where the
// formula names it. This machine's speed varies from run to run, so the figure to read is the
// ratio of BM_SatUpdate to BM_PlainTranscription within one run. When this was written it was
// about 0.7 (560 against 810 ns per update on a busy machine). The two run about as many
// instructions (callgrind: some 1640 against 1580 per update); the program's update saves
// long calls of the mathematics library, which follow one another in its chain of steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatRecord.h"

namespace {

ElementSet LowOrbitSatellite() {
    ElementSet e = {};
    e.epochRev = 5432;
    e.epochTime = 1777809600; // 3 May 2026 12:00:00 UTC
    e.inclination = 98.7 * kDegToRad;
    e.raOfNode = 10.5 * kDegToRad;
    e.eccentricity = 0.0012;
    e.argOfPerigee = 90.0 * kDegToRad;
    e.meanAnomaly = 270.0 * kDegToRad;
    e.meanMotion = 14.2;
    e.decayRate = 1e-5;
    e.maxPhase = kDefaultMaxPhase;
    InitOrbitConstants(&e);
    return e;
}

// The propagation and the observer view as the formulas read, for the yardstick.
void PlainUpdate(const ElementSet& el, const Station& st, SatState* s, int32_t t) {
    constexpr double pi = 3.141592654;
    constexpr double twoPi = 6.283185308;
    constexpr double halfPi = 1.570796327;
    constexpr double rad = 0.017453292522222223;

    // Orbit propagation.
    double D = static_cast<double>(int64_t{t} - el.epochTime) / 86400;
    double i = el.inclination;
    double e = el.eccentricity;
    double ne = el.meanMotion;
    double a0 = 331.25 * std::exp(2.0 / 3.0 * std::log(1440 / ne));
    double q = std::pow(6378.16 / a0, 3.5);
    double nodeRate = 9.95 * q * std::cos(i) / ((1 - e * e) * (1 - e * e)) * rad;
    double perigeeRate =
        4.97 * q * (5 * std::cos(i) * std::cos(i) - 1) / ((1 - e * e) * (1 - e * e)) * rad;
    double N0 = el.epochRev + el.meanAnomaly / twoPi;
    double n = ne + el.decayRate * D;
    double a = 331.25 * std::exp(2.0 / 3.0 * std::log(1440 / n));
    double N = (ne + el.decayRate * D / 2) * D + N0;
    s->orbitNumber = static_cast<int32_t>(N);
    double f = N - s->orbitNumber;
    double M = f * twoPi;
    s->phase = static_cast<int16_t>(static_cast<uint16_t>(el.maxPhase * f));
    double E = M;
    double delta;
    do {
        delta = (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        E = E - delta;
    } while (std::fabs(delta) >= 1e-6);
    double v;
    if (std::fabs(E - pi) < 1e-6) {
        v = pi;
    } else {
        v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
        if (v < 0) v += twoPi;
    }
    s->radius = a * (1 - e * e) / (1 + e * std::cos(v));
    double w = el.argOfPerigee + perigeeRate * D;
    double u = w + v;
    double p = std::asin(std::sin(i) * std::sin(u));
    double node = el.raOfNode - nodeRate * D;
    double sAngle = std::acos(std::cos(u) / std::cos(p));
    if (!((i > halfPi && p < 0) || (i < halfPi && p > 0))) sAngle = -sAngle;
    double ra = node + sAngle;
    double gst = twoPi * (static_cast<double>(t) / 86400 * 1.0027379093 + 0.27601916);
    double l = std::fmod(ra - gst, twoPi);
    if (l > pi) l -= twoPi;
    if (l <= -pi) l += twoPi;
    s->latitude = p / rad;
    s->longitude = l / rad;

    // Observer geometry and radio.
    double ps = st.latitude;
    double ls = st.longitude;
    double pd = s->latitude;
    double ld = s->longitude;
    double r = s->radius;
    double cosC = std::cos((ls - ld) * rad) * std::cos(ps * rad) * std::cos(pd * rad) +
                  std::sin(ps * rad) * std::sin(pd * rad);
    double sinC = std::sqrt(1 - cosC * cosC);
    double A =
        std::acos((std::sin(pd * rad) - std::sin(ps * rad) * cosC) / std::cos(ps * rad) / sinC);
    double d = (ls - ld) * rad;
    if (d < -pi) d += twoPi;
    if (d > pi) d -= twoPi;
    if (d > 0) A = twoPi - A;
    double R = 6378.16 * (0.9983235540653814 +
                          0.0016764459346186086 * std::cos(ps * 0.034906585044444445)) +
               st.height / 1000;
    double elevation = std::atan((r * cosC - R) / (r * sinC));
    s->range = std::sqrt(r * r - 2 * r * R * cosC + R * R);
    double T = t;
    if (s->lastSampleTime != T) {
        if (s->lastSampleTime == 0) {
            s->doppler = 0;
        } else {
            double rate = (s->lastSampleRange - s->range) * 1000 / (T - s->lastSampleTime);
            s->doppler = receiveFrequency * rate * 3.3356404846685625e-06;
        }
        s->lastSampleTime = T;
        s->lastSampleRange = s->range;
    }
    s->azimuth = A / rad;
    s->elevation = elevation / rad;
}

void BM_PlainTranscription(benchmark::State& bench) {
    Station home = {"HOME", 45.25, 10.5, 120};
    SatRecord record = {};
    record.elements = LowOrbitSatellite();
    int32_t t = record.elements.epochTime + 3 * 86400;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record.elements);
        benchmark::DoNotOptimize(home);
        PlainUpdate(record.elements, home, &record.state, t);
        benchmark::DoNotOptimize(record.state);
        t += 5;
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_PlainTranscription);

void BM_SatUpdate(benchmark::State& bench) {
    Station home = {"HOME", 45.25, 10.5, 120};
    SetStation(&home);
    SatRecord record = {};
    record.elements = LowOrbitSatellite();
    int32_t t = record.elements.epochTime + 3 * 86400;
    for (auto _ : bench) {
        LatitudeTerms latitude;
        ComputeSatPositionAt(record.elements, t, &record.state, &latitude);
        ComputeObserverView(record.elements, t, &record.state, &latitude);
        benchmark::DoNotOptimize(record.state);
        t += 5;
    }
    bench.SetItemsProcessed(bench.iterations());
    SetStation(nullptr);
}
BENCHMARK(BM_SatUpdate);

// A whole tick: the 50 satellites a set can hold, each of its own orbit, updated in turn. The
// items are satellite updates, so the time per item compares with BM_SatUpdate.
void BM_TickOfFiftySatellites(benchmark::State& bench) {
    constexpr int kSatellites = 50;
    Station home = {"HOME", 45.25, 10.5, 120};
    SetStation(&home);
    SatRecord records[kSatellites] = {};
    for (int i = 0; i < kSatellites; ++i) {
        records[i].elements = LowOrbitSatellite();
        records[i].elements.meanMotion = 12.0 + 0.07 * i;
        records[i].elements.inclination = (50.0 + 1.1 * i) * kDegToRad;
        records[i].elements.eccentricity = 0.0005 * (i % 7);
        InitOrbitConstants(&records[i].elements);
    }
    int32_t t = records[0].elements.epochTime + 3 * 86400;
    for (auto _ : bench) {
        for (SatRecord& record : records) {
            LatitudeTerms latitude;
            ComputeSatPositionAt(record.elements, t, &record.state, &latitude);
            ComputeObserverView(record.elements, t, &record.state, &latitude);
            benchmark::DoNotOptimize(record.state);
        }
        t += 5;
    }
    bench.SetItemsProcessed(bench.iterations() * kSatellites);
    SetStation(nullptr);
}
BENCHMARK(BM_TickOfFiftySatellites);

} // namespace

BENCHMARK_MAIN();
