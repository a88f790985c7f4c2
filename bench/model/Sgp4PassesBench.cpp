// A week of passes of SGP4 satellites, as pelik-calc --passes and the Passes window find them,
// with the finder's cheaper views (the steps without the azimuth, the refinements with the
// elevation alone) and, beside it, with the whole view at every sample as before: the CPU
// time of each in one run, and how many views of each kind a pass takes. The satellites are
// the low orbit and the Molniya of Sgp4UpdateBench.cpp, each turned about the Earth's axis
// eight ways, seen from a mid-latitude station.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/SatPosition.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

constexpr int kTurns = 8;
constexpr double kWeek = 7 * 86400.0; // s

const char* const kLines[][2] = {
    {"1 43017U 17073E   26139.91866711 -.00000036  00000-0  11606-4 0  9991",
     "2 43017  97.6914 110.4120 0010544 145.5430 214.6474 14.84563812  8286"},
    {"1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
     "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656"},
};

std::vector<SatRecord> Satellites() {
    std::vector<SatRecord> sets;
    for (const auto& lines : kLines) {
        for (int turn = 0; turn < kTurns; ++turn) {
            TwoLineElements set;
            ParseTwoLines(lines[0], 69, lines[1], 69, &set, nullptr);
            set.raOfNode += 360.0 / kTurns * turn;
            Sgp4Elements elements;
            Sgp4ElementsOfTwoLineSet(&set, &elements);
            SatRecord record = {};
            record.elements.maxPhase = kDefaultMaxPhase;
            record.elements.meanMotion = set.meanMotion;
            record.elements.epochRev = set.revolutionNumber;
            record.elements.epochTime = elements.epochDay * 86400;
            UseSgp4(&record, &elements);
            sets.push_back(record);
        }
    }
    return sets;
}

// The source's views, counted.
struct Counted {
    PassSource inner;
    int64_t whole = 0;
    int64_t ground = 0;
    int64_t sight = 0;
};

bool CountWhole(void* context, double t, SatView* view) {
    Counted* c = static_cast<Counted*>(context);
    ++c->whole;
    return c->inner.view(c->inner.context, t, view);
}
bool CountGround(void* context, double t, SatView* view) {
    Counted* c = static_cast<Counted*>(context);
    ++c->ground;
    return c->inner.ground(c->inner.context, t, view);
}
bool CountSight(void* context, double t, SatView* view) {
    Counted* c = static_cast<Counted*>(context);
    ++c->sight;
    return c->inner.sight(c->inner.context, t, view);
}

void RunWeek(benchmark::State& state, bool cheap) {
    Station home = {"HOME", 49.1951, 16.6068, 237};
    SetStation(&home);
    const std::vector<SatRecord> sets = Satellites();
    auto context = std::make_unique<RecordPassContext>();
    std::vector<Pass> passes;
    Counted counted;
    for (auto _ : state) {
        passes.clear();
        for (const SatRecord& sat : sets) {
            const double start = sat.elements.epochTime + 86400;
            PassQuery query = {home.latitude, home.longitude, start, start + kWeek, 0};
            PassSource source;
            if (!MakeRecordPassSource(&sat, &query, context.get(), &source)) continue;
            if (!cheap) source.ground = source.sight = nullptr;
            counted.inner = source;
            source.context = &counted;
            source.view = CountWhole;
            if (source.ground != nullptr) source.ground = CountGround;
            if (source.sight != nullptr) source.sight = CountSight;
            FindPasses(&source, &query, &passes);
        }
        benchmark::DoNotOptimize(passes.data());
    }
    const double found =
        static_cast<double>(passes.size()) * static_cast<double>(state.iterations());
    state.counters["passes"] = static_cast<double>(passes.size());
    state.counters["whole/pass"] = static_cast<double>(counted.whole) / found;
    state.counters["ground/pass"] = static_cast<double>(counted.ground) / found;
    state.counters["sight/pass"] = static_cast<double>(counted.sight) / found;
    SetStation(nullptr);
}

void BM_Sgp4WeekOfPasses(benchmark::State& state) {
    RunWeek(state, true);
}
BENCHMARK(BM_Sgp4WeekOfPasses)->Unit(benchmark::kMillisecond);

void BM_Sgp4WeekOfPassesWholeViews(benchmark::State& state) {
    RunWeek(state, false);
}
BENCHMARK(BM_Sgp4WeekOfPassesWholeViews)->Unit(benchmark::kMillisecond);

} // namespace
