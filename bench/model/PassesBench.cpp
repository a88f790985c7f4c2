// Seven days of passes for 50 low satellites seen from a mid-latitude station, as the Passes
// window computes a week for every shown satellite: BM_WeekOfPasses with the pass finder, and
// beside it BM_WeekScannedEverySecond, which only samples the elevation of the same 50
// satellites once a second (a brute-force scan before any refinement of its crossings). Read
// the ratio of the two within one run: when this was written it was about 1/150 (68 ms
// against 10.2 s on a busy machine).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/Propagation.h"

namespace {

constexpr int kSatellites = 50;
constexpr int32_t kStart = 1797724800; // 20 Dec 2026 00:00:00 UTC
constexpr double kWeek = 7 * 86400.0;  // s

// Fifty low orbits, 400 to 1400 km, of every inclination from 45 to 110 degrees, their nodes
// and anomalies spread round the orbit, placed by the tracker's own model.
std::vector<SatRecord> LowSatellites() {
    std::vector<SatRecord> sets;
    for (int i = 0; i < kSatellites; ++i) {
        ElementSet e = {};
        e.epochRev = 1000 + i;
        e.epochTime = kStart - 86400 * (i % 5);
        e.inclination = (45 + 65.0 * i / (kSatellites - 1)) * kDegToRad;
        e.raOfNode = 7.3 * i * kDegToRad;
        e.eccentricity = 0.0005 + 0.0001 * (i % 10);
        e.argOfPerigee = 33.0 * i * kDegToRad;
        e.meanAnomaly = 71.0 * i * kDegToRad;
        e.meanMotion = 13.0 + 2.6 * (i % 11) / 10; // rev/day
        e.decayRate = 1e-6 * (i % 4);
        e.maxPhase = kDefaultMaxPhase;
        InitOrbitConstants(&e); // as the element reader leaves every set it reads
        SatRecord sat = {};
        sat.elements = e;
        sat.model = SAT_MODEL_KEPLER;
        sets.push_back(sat);
    }
    return sets;
}

void UseStation() {
    static Station hilltop = {"HILLTOP", 49.1951, 16.6068, 237};
    station = hilltop;
    SetStation(&station);
}

void BM_WeekOfPasses(benchmark::State& state) {
    UseStation();
    std::vector<SatRecord> sets = LowSatellites();
    std::vector<Pass> passes;
    for (auto _ : state) {
        passes.clear();
        for (const SatRecord& sat : sets)
            FindRecordPasses(&sat, kStart, kStart + kWeek, 0, &passes);
        benchmark::DoNotOptimize(passes.data());
    }
    state.counters["passes"] = static_cast<double>(passes.size());
}
BENCHMARK(BM_WeekOfPasses)->Unit(benchmark::kMillisecond);

void BM_WeekScannedEverySecond(benchmark::State& state) {
    UseStation();
    std::vector<SatRecord> sets = LowSatellites();
    static RecordPassContext context; // a record is large
    for (auto _ : state) {
        int above = 0;
        for (const SatRecord& sat : sets) {
            context.copy = sat;
            SatView view;
            for (double t = kStart; t <= kStart + kWeek; t += 1) {
                if (RecordSatView(&context, t, &view) && view.elevation >= 0) ++above;
            }
        }
        benchmark::DoNotOptimize(above);
    }
}
BENCHMARK(BM_WeekScannedEverySecond)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
