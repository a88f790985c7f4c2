#include "tracking/HamlibReply.h"
#include "tracking/RotatorPort.h"
#include "tracking/SimRotator.h"

#include <benchmark/benchmark.h>

namespace {

uint32_t benchNow = 0; // ms; moved on by hand

uint32_t BenchClock() {
    return benchNow;
}

// The longest scan: the azimuth stands at byte 255 (179 degrees), so all 256 bytes are tried.
// The clock stands still during the scan and jumps a minute on before it, which takes the
// axis back to 255 after the scan left it wherever the last run found it.
void BM_ReadBackScanSimWorstCase(benchmark::State& state) {
    UseRotator(OpenSimRotator(BenchClock));
    for (auto _ : state) {
        state.PauseTiming();
        MoveAzimuth(179);
        benchNow += 60000;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadAzimuth());
    }
    ShutdownRotator();
}
BENCHMARK(BM_ReadBackScanSimWorstCase);

void BM_StatusTextSim(benchmark::State& state) {
    UseRotator(OpenSimRotator(BenchClock));
    for (auto _ : state)
        benchmark::DoNotOptimize(AntennaStatusText());
    ShutdownRotator();
}
BENCHMARK(BM_StatusTextSim);

void BM_ParsePositionReply(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseHamlibAnswer("271.33\n-0.50\n", 2));
}
BENCHMARK(BM_ParsePositionReply);

} // namespace
