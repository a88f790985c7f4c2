// One satellite update as the tracker runs it for every shown satellite on every tick:
// ComputeSatPosition, then ComputeObserverView, for a typical low-orbit satellite seen from a
// mid-latitude station. The time moves on by 5 s per update, as in real time, so the Doppler
// sample is taken each time. Neither call allocates.
#include <benchmark/benchmark.h>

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
    return e;
}

void BM_SatUpdate(benchmark::State& bench) {
    Station home = {"HOME", 45.25, 10.5, 120};
    SetStation(&home);
    SatRecord record = {};
    record.elements = LowOrbitSatellite();
    int32_t t = record.elements.epochTime + 3 * 86400;
    for (auto _ : bench) {
        SetCurrentSat(&record.elements);
        ComputeSatPosition(&record.state, t);
        ComputeObserverView();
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
    }
    int32_t t = records[0].elements.epochTime + 3 * 86400;
    for (auto _ : bench) {
        for (SatRecord& record : records) {
            SetCurrentSat(&record.elements);
            ComputeSatPosition(&record.state, t);
            ComputeObserverView();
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
