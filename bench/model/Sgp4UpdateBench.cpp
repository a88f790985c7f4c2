// One SGP4 update as the tracker runs it for a shown satellite on a tick, through the
// propagator seam: propagation to the time, the Earth-fixed position with its geodetic point
// for the map, the look angles and the Doppler shift from the range rate at the station. It sits in
// the same run as BM_SatUpdate (the tracker's own model, SatUpdateBench.cpp), so the figures
// compare; the time moves on by 5 s per update.
//
// BM_Sgp4Update takes a low orbit (near-Earth SGP4 with drag), BM_Sdp4Update a 12-hour
// Molniya orbit (deep space with the resonance integrator, a step of 720 min from the last).
#include <benchmark/benchmark.h>

#include "model/Observer.h"
#include "model/SatPosition.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

// A low satellite like the one of BM_SatUpdate, and a Molniya.
const char* const kLowLine1 =
    "1 43017U 17073E   26139.91866711 -.00000036  00000-0  11606-4 0  9991";
const char* const kLowLine2 =
    "2 43017  97.6914 110.4120 0010544 145.5430 214.6474 14.84563812  8286";
const char* const kMolniyaLine1 =
    "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813";
const char* const kMolniyaLine2 =
    "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656";

void RunUpdates(benchmark::State& bench, const char* line1, const char* line2) {
    TwoLineElements set;
    ParseTwoLines(line1, 69, line2, 69, &set, nullptr);
    Sgp4Elements elements;
    Sgp4ElementsOfTwoLineSet(&set, &elements);
    SatRecord record = {};
    record.elements.maxPhase = kDefaultMaxPhase;
    record.elements.meanMotion = set.meanMotion;
    record.elements.epochRev = set.revolutionNumber;
    record.elements.epochTime = elements.epochDay * 86400;
    UseSgp4(&record, &elements);
    Station home = {"HOME", 45.25, 10.5, 120};
    SetStation(&home);
    int32_t t = record.elements.epochTime + 3 * 86400;
    for (auto _ : bench) {
        ComputeRecordView(&record, t);
        benchmark::DoNotOptimize(record.state);
        t += 5;
    }
    bench.SetItemsProcessed(bench.iterations());
    SetStation(nullptr);
}

void BM_Sgp4Update(benchmark::State& bench) {
    RunUpdates(bench, kLowLine1, kLowLine2);
}
BENCHMARK(BM_Sgp4Update);

void BM_Sdp4Update(benchmark::State& bench) {
    RunUpdates(bench, kMolniyaLine1, kMolniyaLine2);
}
BENCHMARK(BM_Sdp4Update);

} // namespace
